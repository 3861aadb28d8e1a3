#include "runtime/XMIOutputStream.h"

#include <fstream>
#include <new>
#include <streambuf>
#include <string>

// A growable text; once frozen it refuses every write, so the text handed out stays put.
class XMIMemoryText : public std::streambuf {
public:
    const std::string& text() const { return text_; }
    void freeze() { frozen_ = true; }
    bool frozen() const { return frozen_; }

protected:
    int_type overflow(int_type c) override {
        if (frozen_) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        try {
            text_.push_back(traits_type::to_char_type(c));
        } catch (...) {
            return traits_type::eof();
        }
        return c;
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (frozen_) return 0;
        try {
            text_.append(s, static_cast<size_t>(n));
        } catch (...) {
            return 0;
        }
        return n;
    }

private:
    std::string text_;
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
    return memory_->text().c_str();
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
