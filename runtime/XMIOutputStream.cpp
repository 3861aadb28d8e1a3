#include "runtime/XMIOutputStream.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <streambuf>
#include <string>

// A growable text written through the put area, which doubles when full, so that a writer
// copies straight into it. Once frozen it refuses every write, so the text handed out stays put.
class XMIMemoryText : public std::streambuf {
public:
    XMIMemoryText() = default;
    XMIMemoryText(const XMIMemoryText&) = delete;
    XMIMemoryText& operator=(const XMIMemoryText&) = delete;
    ~XMIMemoryText() override { std::free(text_); }

    // The text so far, NUL-terminated in the byte the put area keeps spare.
    const char* text() {
        if (!text_) return "";
        if (!frozen_) *pptr() = '\0';
        return text_;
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
        std::memcpy(pptr(), s, size);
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

    // Room for more bytes after the text; the put area ends one byte before the buffer does.
    bool reserve(size_t more) {
        const size_t used = static_cast<size_t>(pptr() - pbase());
        if (text_ && static_cast<size_t>(epptr() - pptr()) >= more) return true;
        size_t capacity = capacity_ ? capacity_ : 4096;
        while (capacity - used <= more) {
            if (capacity > SIZE_MAX / 2) return false;
            capacity *= 2;
        }
        char* grown = static_cast<char*>(std::realloc(text_, capacity));
        if (!grown) return false;
        text_ = grown;
        capacity_ = capacity;
        setp(text_, text_ + capacity - 1);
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

    char* text_ = nullptr;
    size_t capacity_ = 0;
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
