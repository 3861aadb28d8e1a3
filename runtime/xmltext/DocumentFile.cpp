#include "runtime/xmltext/DocumentFile.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/BinInputStream.hpp>

#include "runtime/xmltext/XercesSetup.h"

namespace xmltext {

using namespace xercesc;

namespace {

// Reads the descriptor it owns, from where it stands.
class FileStream : public BinInputStream {
public:
    explicit FileStream(int fd) : fd_(fd) {}
    ~FileStream() override { ::close(fd_); }

    XMLFilePos curPos() const override { return position_; }

    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override {
        for (;;) {
            ssize_t got = ::read(fd_, toFill, maxToRead);
            if (got >= 0) {
                position_ += static_cast<XMLFilePos>(got);
                return static_cast<XMLSize_t>(got);
            }
            if (errno != EINTR) return 0;  // an error (or nothing yet) ends the document, which the parser reports
        }
    }

    const XMLCh* getContentType() const override { return nullptr; }

private:
    int fd_;
    XMLFilePos position_ = 0;
};

// Hands its descriptor to the one stream the parser makes of it.
class FileInput : public InputSource {
public:
    FileInput(int fd, const XMLCh* systemId) : InputSource(systemId), fd_(fd) {}
    ~FileInput() override {
        if (fd_ >= 0) ::close(fd_);
    }

    BinInputStream* makeStream() const override {
        if (fd_ < 0) return nullptr;
        BinInputStream* stream = new (getMemoryManager()) FileStream(fd_);
        fd_ = -1;
        return stream;
    }

private:
    mutable int fd_;
};

}  // namespace

namespace {

// Why a file of that mode is not read; null for a regular file.
const char* refusalFor(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    return S_ISDIR(mode) ? "Is a directory" : "Not a regular file";
}

}  // namespace

DocumentFile::DocumentFile(const std::string& path) {
    // Looked at before it is opened: opening a FIFO or a device can block or act on it.
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) {
        error_ = std::strerror(errno);
        return;
    }
    if (const char* refusal = refusalFor(status.st_mode)) {
        error_ = refusal;
        return;
    }
    // Without waiting, should it have become something else since; the descriptor is then
    // looked at again, and that is the file read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return;
    }
    const char* refusal = ::fstat(fd, &status) != 0 ? std::strerror(errno) : refusalFor(status.st_mode);
    if (refusal) {
        error_ = refusal;
        ::close(fd);
        return;
    }
    // The descriptor stays non-blocking: a regular file reads as ever, and a pseudo-file that
    // would wait for data (a kernel log) ends instead.
    fd_ = fd;
    size_ = static_cast<uint64_t>(status.st_size);
}

DocumentFile::~DocumentFile() {
    if (fd_ >= 0) ::close(fd_);
}

DocumentFile::DocumentFile(DocumentFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), error_(std::move(other.error_)) {}

DocumentFile& DocumentFile::operator=(DocumentFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
        error_ = std::move(other.error_);
    }
    return *this;
}

size_t DocumentFile::peek(unsigned char* bytes, size_t length) const {
    if (fd_ < 0) return 0;
    ssize_t got;
    do {
        got = ::pread(fd_, bytes, length, 0);
    } while (got < 0 && errno == EINTR);
    return got > 0 ? static_cast<size_t>(got) : 0;
}

bool DocumentFile::readAll(std::string& bytes) const {
    bytes.clear();
    if (fd_ < 0) return false;
    bytes.resize(static_cast<size_t>(size_));
    size_t have = 0;
    for (;;) {
        if (have == bytes.size()) bytes.resize(have + (64 << 10));  // to meet the end, or what was added
        const ssize_t got = ::pread(fd_, &bytes[have], bytes.size() - have, static_cast<off_t>(have));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        have += static_cast<size_t>(got);
    }
    bytes.resize(have);
    return true;
}

std::unique_ptr<InputSource> DocumentFile::takeInput(const XMLCh* systemId) {
    if (fd_ < 0) return nullptr;
    unsigned char start[256];
    std::u16string encoding = trueEncoding(start, peek(start, sizeof start));
    auto input = std::make_unique<FileInput>(fd_, systemId);
    fd_ = -1;
    if (!encoding.empty()) input->setEncoding(encoding.c_str());
    return input;
}

}  // namespace xmltext
