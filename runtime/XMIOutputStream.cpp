#include "runtime/XMIOutputStream.h"

#include <sys/mman.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <streambuf>
#include <string>

#include "runtime/HugeRange.h"
#include "runtime/xmltext/LineBuffer.h"
#include "runtime/xmltext/XmlText.h"

namespace {

// The memory a memory text lives in. Each page of a text should be faulted in once, as a
// copy into fresh memory faults it: a fault costs more than writing the page. So a small
// text lives on the heap; from mappedFrom it has a mapping of its own, which grows by moving
// its pages (mremap), not by copying its bytes into pages faulted anew, and whose pages are
// faulted in a step at a time just ahead of the writing (zel::populate); from hugeFrom it
// is copied once into a mapping aligned to and asked for huge pages, whose pages move as it
// grows and stay huge. A huge page's one fault costs about as much as 60 small ones (it
// clears 2 MB), so a text takes them once it has passed a quarter of a MB.
class TextMemory {
public:
    TextMemory() = default;
    TextMemory(const TextMemory&) = delete;
    TextMemory& operator=(const TextMemory&) = delete;
    ~TextMemory() { release(); }

    char* data() const { return data_; }
    size_t capacity() const { return capacity_; }
    // The first bytes of the capacity that are ready to be written without a fault each.
    size_t ready() const { return ready_; }

    // At least bytes ready (at most the capacity); where the system cannot fault them in
    // ahead, they fault in as they are written.
    void prepare(size_t bytes) {
        while (ready_ < bytes && ready_ < capacity_)
            ready_ = static_cast<size_t>(zel::populateNext(data_ + ready_, data_ + capacity_) - data_);
    }

    // At least capacity bytes, the first used of them kept; false (nothing changed) when
    // the memory cannot be had.
    bool grow(size_t capacity, size_t used) {
        char* grown = nullptr;
        Kind kind = kind_;
        size_t ready = ready_;
        if (capacity < mappedFrom) {
            grown = static_cast<char*>(std::realloc(data_, capacity));
            ready = capacity;
        } else if (capacity < hugeFrom) {
            capacity = (capacity + smallPage - 1) & ~(smallPage - 1);
            if (kind_ == Kind::heap) {
                grown = plainRange(capacity);
                ready = grown ? prepared(grown, capacity, used) : 0;
                grown = copied(grown, used);
            } else {
                grown = remapped(capacity);
            }
            kind = Kind::mapped;
        } else {
            capacity = (capacity + hugePage - 1) & ~(hugePage - 1);
            grown = kind_ == Kind::huge ? movedTo(zel::alignedRange(capacity, PROT_NONE), capacity)
                                         : copied(zel::hugeRange(capacity), used);
            kind = Kind::huge;
            ready = capacity;
        }
        if (!grown) return false;
        data_ = grown;
        capacity_ = capacity;
        ready_ = ready;
        kind_ = kind;
        return true;
    }

private:
    enum class Kind { heap, mapped, huge };
    static constexpr size_t smallPage = 4096;
    static constexpr size_t hugePage = zel::kHugePage;
    static constexpr size_t mappedFrom = size_t{64} << 10;
    static constexpr size_t hugeFrom = size_t{512} << 10;

    // A new range's first steps made ready for the bytes copied into it; how many are ready.
    static size_t prepared(char* range, size_t capacity, size_t used) {
        const size_t bytes = std::min(capacity, (used + zel::kPopulateStep) & ~(zel::kPopulateStep - 1));
        zel::populate(range, bytes);
        return bytes;
    }

    static char* plainRange(size_t size) {
        void* range = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        return range == MAP_FAILED ? nullptr : static_cast<char*>(range);
    }

    // The text so far copied into a new range, its old memory given back.
    char* copied(char* range, size_t used) {
        if (!range) return nullptr;
        if (used) std::memcpy(range, data_, used);
        release();
        return range;
    }

    // The mapping's pages moved to a larger range where the system finds room.
    char* remapped(size_t capacity) {
        void* grown = ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
        return grown == MAP_FAILED ? nullptr : static_cast<char*>(grown);
    }

    // The huge mapping's pages moved to a larger aligned range, which keeps them huge.
    char* movedTo(char* target, size_t capacity) {
        if (!target) return nullptr;
        void* grown = ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE | MREMAP_FIXED, target);
        if (grown == MAP_FAILED) {
            ::munmap(target, capacity);
            return nullptr;
        }
        ::madvise(grown, capacity, MADV_HUGEPAGE);
        return static_cast<char*>(grown);
    }

    void release() {
        if (kind_ == Kind::heap) std::free(data_);
        else if (data_) ::munmap(data_, capacity_);
    }

    char* data_ = nullptr;
    size_t capacity_ = 0;
    size_t ready_ = 0;
    Kind kind_ = Kind::heap;
};

}  // namespace

// A growable text written through the put area, which doubles when full, so that a writer
// copies straight into it. Once frozen it refuses every write, so the text handed out stays put.
class XMIMemoryText : public std::streambuf {
public:
    XMIMemoryText() = default;
    XMIMemoryText(const XMIMemoryText&) = delete;
    XMIMemoryText& operator=(const XMIMemoryText&) = delete;

    // The text so far, NUL-terminated in the byte the put area keeps spare.
    const char* text() {
        if (!memory_.data()) return "";
        if (!frozen_) *pptr() = '\0';
        return memory_.data();
    }
    void freeze() {
        if (frozen_) return;
        text();
        frozen_ = true;
        setp(nullptr, nullptr);
    }
    bool frozen() const { return frozen_; }

protected:
    int_type overflow(int_type c) override {
        if (frozen_) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        if (!reserve(1)) return traits_type::eof();
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }

    // What fits is copied here; the rest of the work is out of line, so that a short write
    // costs little more than its copy.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (n <= 0) return 0;
        const size_t size = static_cast<size_t>(n);
        if (size > static_cast<size_t>(epptr() - pptr()) || n > INT_MAX) return putGrowing(s, size);
        // Most writes are a line or less.
        if (size <= 32) xmltext::copyShort(pptr(), s, size);
        else if (size <= 64) xmltext::moveOverlapping<32>(pptr(), s, size);
        else std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(n));
        return n;
    }

private:
    [[gnu::noinline]] std::streamsize putGrowing(const char* s, size_t size) {
        if (size > static_cast<size_t>(epptr() - pptr()) && (frozen_ || !reserve(size))) return 0;
        std::memcpy(pptr(), s, size);
        advance(size);
        return static_cast<std::streamsize>(size);
    }

    // Room for more bytes after the text. The put area ends one byte before the ready part
    // of the buffer does, so that the writing stops there to make more of it ready.
    bool reserve(size_t more) {
        const size_t used = static_cast<size_t>(pptr() - pbase());
        if (memory_.data() && static_cast<size_t>(epptr() - pptr()) >= more) return true;
        if (!memory_.data() || memory_.capacity() - used <= more) {
            size_t capacity = memory_.capacity() ? memory_.capacity() : 4096;
            while (capacity - used <= more) {
                if (capacity > SIZE_MAX / 2) return false;
                capacity *= 2;
            }
            if (!memory_.grow(capacity, used)) return false;
        }
        memory_.prepare(used + more + 1);
        setp(memory_.data(), memory_.data() + memory_.ready() - 1);
        advance(used);
        return true;
    }
    // pbump takes an int: a text beyond 2 GB moves in steps.
    void advance(size_t n) {
        while (n > 0) {
            const int step = n > INT_MAX ? INT_MAX : static_cast<int>(n);
            pbump(step);
            n -= static_cast<size_t>(step);
        }
    }

    TextMemory memory_;
    bool frozen_ = false;
};

XMIOutputStream::XMIOutputStream() : std::ostream(nullptr) {}

XMIOutputStream::~XMIOutputStream() {
    if (file_) file_->close();
}

XMIOutputStream* XMIOutputStream::openFile(const char* path) {
    if (!path) return nullptr;
    std::unique_ptr<XMIOutputStream> stream(new (std::nothrow) XMIOutputStream);
    if (!stream) return nullptr;
    try {
        stream->file_ = std::make_unique<std::filebuf>();
    } catch (...) {
        return nullptr;
    }
    if (!stream->file_->open(path, std::ios::out | std::ios::trunc)) return nullptr;
    stream->rdbuf(stream->file_.get());
    return stream.release();
}

XMIOutputStream* XMIOutputStream::openMemory() {
    std::unique_ptr<XMIOutputStream> stream(new (std::nothrow) XMIOutputStream);
    if (!stream) return nullptr;
    stream->memory_.reset(new (std::nothrow) XMIMemoryText);
    if (!stream->memory_) return nullptr;
    stream->rdbuf(stream->memory_.get());
    xmltext::markSilentSync(*stream);
    return stream.release();
}

void XMIOutputStream::markFailed() noexcept {
    try {
        setstate(std::ios::badbit);
    } catch (...) {
        // the state is set before the exception is thrown
    }
}

bool XMIOutputStream::closeFile() {
    if (!file_) return false;
    try {
        flush();
    } catch (...) {
        // a client asked this stream for exceptions; fail() tells the same
    }
    bool written = !fail();
    bool closed = file_->close() != nullptr;
    return written && closed;
}

const char* XMIOutputStream::freeze() {
    if (!memory_ || fail()) return nullptr;
    memory_->freeze();
    return memory_->text();
}

bool XMIOutputStream::isFrozen() const { return memory_ && memory_->frozen(); }

XMIOutputStream* OpenExternalizeFile(const char* path) { return XMIOutputStream::openFile(path); }

XMIOutputStream* OpenExternalizeMemA() { return XMIOutputStream::openMemory(); }

int16_t CloseExternalizeFile(XMIOutputStream* stream) {
    if (!stream || !stream->isFile()) return 0;
    bool ok = stream->closeFile();
    delete stream;
    return ok ? 1 : 0;
}

void CloseExternalizeMemA(XMIOutputStream* stream) {
    if (stream && stream->isMemory()) delete stream;
}
