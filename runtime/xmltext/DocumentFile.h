#pragma once

// Every file a reader reads (a document, a validated document's DTD, the other document of
// a link) is opened here, and only when it is a regular file: a device, FIFO, socket or
// directory is refused before anything could block on it or read without end.

#include <cstdint>
#include <memory>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class InputSource;
XERCES_CPP_NAMESPACE_END

namespace xmltext {

// A regular file opened for reading, closed with this object.
class DocumentFile {
public:
    DocumentFile() = default;
    // Opens path when it is a regular file, looked at before it is opened; no read of it ever
    // waits.
    explicit DocumentFile(const std::string& path);
    ~DocumentFile();
    DocumentFile(DocumentFile&& other) noexcept;
    DocumentFile& operator=(DocumentFile&& other) noexcept;
    DocumentFile(const DocumentFile&) = delete;
    DocumentFile& operator=(const DocumentFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Why it is not open: "No such file or directory", "Not a regular file", ...
    const std::string& error() const { return error_; }
    uint64_t size() const { return size_; }
    // Up to length bytes from the start of the file, without moving the read position.
    size_t peek(unsigned char* bytes, size_t length) const;
    // The whole file, from its start to its end (past size() if it has grown since it was
    // opened), without moving the read position; false when a read fails.
    bool readAll(std::string& bytes) const;

    // An input source over the file that takes the file over; systemId names it in the
    // parser's messages. The file's true encoding is forced where its bytes and its
    // declaration disagree. Null when the file is not open.
    std::unique_ptr<xercesc::InputSource> takeInput(const XMLCh* systemId);

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    std::string error_;
};

}  // namespace xmltext
