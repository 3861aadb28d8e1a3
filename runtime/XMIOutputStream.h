#pragma once

#include <stdint.h>

#include "runtime/QuellanApi.h"
#include "runtime/QuellanHandles.h"

#ifdef __cplusplus
#include <memory>
#include <ostream>

class XMIMemoryText;  // internal

// The stream behind an export handle: a file, or a growable text in memory. It is an
// std::ostream, so model objects (and other libraries' writers) write onto it directly.
// A stream that failed (disk full, refused writes) stays failed; the ending functions tell.
class QUELLAN_API XMIOutputStream : public std::ostream {
public:
    // Null when the file cannot be opened for writing (an existing file is replaced).
    static XMIOutputStream* openFile(const char* path);
    static XMIOutputStream* openMemory();
    ~XMIOutputStream() override;
    XMIOutputStream(const XMIOutputStream&) = delete;
    XMIOutputStream& operator=(const XMIOutputStream&) = delete;

    // Runs a writer on the stream; an exception (memory ran out, a client's exception mask)
    // fails the stream instead of leaving the library.
    template <typename Write>
    void writeGuarded(Write write) noexcept {
        try {
            write(static_cast<std::ostream&>(*this));
        } catch (...) {
            markFailed();
        }
    }
    void markFailed() noexcept;

    bool isFile() const { return file_ != nullptr; }
    bool isMemory() const { return memory_ != nullptr; }

    // File: flushes and closes; true when everything written reached the file.
    bool closeFile();
    // Memory: refuses further writes and answers the text written (NUL-terminated, owned by
    // the stream), or null when the stream failed.
    const char* freeze();
    bool isFrozen() const;

private:
    XMIOutputStream();

    std::unique_ptr<std::filebuf> file_;
    std::unique_ptr<XMIMemoryText> memory_;
};
#endif

#ifdef __cplusplus
extern "C" {
#endif
QUELLAN_API XMIOutputStream* OpenExternalizeFile(const char* path);
QUELLAN_API XMIOutputStream* OpenExternalizeMemA(void);
// Each does nothing for null or for a stream of the other kind. CloseExternalizeFile
// answers 1 when the whole text reached the file, else 0.
QUELLAN_API int16_t CloseExternalizeFile(XMIOutputStream* stream);
QUELLAN_API void CloseExternalizeMemA(XMIOutputStream* stream);
#ifdef __cplusplus
}  // extern "C"
#endif
