#pragma once

// Writing a document's objects as XMI and reading them back, through the export and import
// interface of the runtime, as any client does it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class RefTablePtr;
class XMIHeader;
class XMIOutputStream;
class XMIParser;

namespace sample {

class DocumentObjects;

// Called with the number of top-level objects done so far.
using Progress = std::function<void(size_t)>;

// The header of every document the example writes. Its timestamp is given, so that the same
// objects written at another time give the same text.
void fillHeader(XMIHeader& header, const char* timestamp);

// Writes the objects as one document into a file, in the naming form (0: package-path
// names, 1: "UML:" names with attribute lists). False when it did not all reach the file.
bool writeDocumentFile(const char* path, const DocumentObjects& objects, int32_t form, XMIHeader& header,
                       const Progress& progress = nullptr);

// A document written into memory; the export interface keeps its text until it is released.
class MemoryDocument {
public:
    MemoryDocument(const DocumentObjects& objects, int32_t form, XMIHeader& header, const Progress& progress = nullptr);
    ~MemoryDocument();
    MemoryDocument(const MemoryDocument&) = delete;
    MemoryDocument& operator=(const MemoryDocument&) = delete;

    // Null when the document could not be written.
    const char* text() const { return text_; }
    // Counted when asked, not while the document is written: the export hands out the text only.
    size_t size() const { return text_ ? std::char_traits<char>::length(text_) : 0; }

private:
    XMIOutputStream* stream_;
    const char* text_ = nullptr;
};

// The outcome of a read: whether the parse succeeded, and if not, why.
struct ReadResult {
    bool ok = false;
    std::string error;  // "line 3, column 7: reason"
};

// Reads with the DOM reader, item by item, into `into`. The table must be on top of the UML
// context's stack; the reader names it after the document.
ReadResult readDocumentFile(const char* path, RefTablePtr* table, DocumentObjects& into,
                            const Progress& progress = nullptr);
ReadResult readDocumentText(const char* text, RefTablePtr* table, DocumentObjects& into,
                            const Progress& progress = nullptr);
// Reads a file with the event-driven (SAX) reader, which builds every object while it
// parses and hands each top-level object to `into` (whose onAdd can report progress). The
// objects get the table on top of the UML context's stack.
ReadResult readDocumentFileSax(const char* path, DocumentObjects& into);

}  // namespace sample
