#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/QuellanApi.h"
#include "runtime/XMIHeader.h"
#include "runtime/XMIParseError.h"

class DOMTreeErrorReporter;
class HeldValueCopies;

namespace xmltext {
class DocumentFile;
struct ParseLimits;
}  // namespace xmltext

// Base of the readers: the document's location, the validation flag, the outcome with its
// error record, the header record, and the extender name of the import.
class QUELLAN_API XMIParser {
public:
    XMIParser();
    virtual ~XMIParser();
    XMIParser(const XMIParser&) = delete;
    XMIParser& operator=(const XMIParser&) = delete;

    // Stores a copy of the path and parses the file; true when it parsed without error.
    bool load(const char* location);

    // The document's path as given; "" for a document read from memory.
    const char* getURL() const { return location_ ? location_->c_str() : ""; }
    // The document's folder ("" for memory input or a bare file name). Links and a validated
    // DTD resolve against it; no reader changes the process's current directory.
    const char* getFolder() const { return folder_.c_str(); }

    bool get_validateOnParse() const { return validateOnParse_; }
    void put_validateOnParse(bool validate) { validateOnParse_ = validate; }
    bool get_inError() const { return inError_; }
    void set_inError(bool inError) { inError_ = inError; }

    // Both owned by the reader.
    XMIHeader* getHeader() { return &header_; }
    XMIParseError* getErrorObject() { return &error_; }

    // The extender name that the extension items of this reader must carry; the import
    // interface copies the process-wide name in when the import begins.
    const char* getExtenderName() const { return extenderName_.c_str(); }
    void setExtenderName(const char* name) { extenderName_ = name ? name : ""; }

    // The values of the document that later elements name by reference (internal).
    HeldValueCopies& heldValueCopies() { return *heldValueCopies_; }

protected:
    bool hasLocation() const { return location_.has_value(); }
    // For memory input: no location, no folder.
    void clearLocation();
    // The system id under which the parser sees the document: its path, or "XMI" for memory.
    const char* systemId() const { return location_ ? location_->c_str() : "XMI"; }
    // Opens the document's file for the parse. A path that is not a readable regular file
    // (missing, a directory, a device, a FIFO) gets an error record and is never parsed.
    QUELLAN_INTERNAL bool openDocument(xmltext::DocumentFile& file);
    // What a parse of a document of that many bytes may use.
    QUELLAN_INTERNAL static xmltext::ParseLimits limitsFor(uint64_t documentBytes);

    // Each of these sets inError and fills the error record.
    // The first problem the XML parser reported, with the worst severity as code.
    void recordProblems(const DOMTreeErrorReporter& reporter);
    // The reader's own frame errors: code 1, source "Unknown", line and position 0.
    void recordFrameError(const char* reason);
    // A parse that could not run or was broken off: code 2 and the message.
    void recordFailure(const std::string& message);

    // Runs a step of the parse; any exception (of the XML parser, the DOM, memory) ends the
    // parse in error with code 2 and the exception's message. A document the parse refused
    // (too deep, too large) is recorded with where it stood, as a fatal problem of the
    // reporter when one is given, in place of any problem reported before it: the refusal is
    // why the read ended. False when it threw.
    bool guardParse(const std::function<void()>& step, DOMTreeErrorReporter* reporter = nullptr);
    // A fatal problem of the reader's own: code 2, the document's system id.
    void recordRefusal(const std::string& reason, int64_t line, int64_t column);

private:
    // Parses the document; true when it parsed without error.
    virtual bool doParse() = 0;
    static int32_t clampPosition(int64_t position);

    std::optional<std::string> location_;
    std::string folder_;
    bool validateOnParse_ = false;
    bool inError_ = false;
    XMIHeader header_;
    XMIParseError error_;
    std::string extenderName_;
    std::unique_ptr<HeldValueCopies> heldValueCopies_;
};
