/*
 * Holds the part of a parse that does not depend on how the document is read: it keeps the
 * location, opens the file and turns failures into one error record. The function load stores the
 * path and hands over to the derived reader's doParse, which can call back into openDocument,
 * guardParse and the record functions. Each record function sets inError and writes all five
 * fields of the record, so nothing of an earlier problem is left mixed in.
 */
#include "runtime/XMIParser.h"

#include "runtime/HeldValueCopies.h"

#include <new>

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "runtime/DOMTreeErrorReporter.h"
#include "runtime/ImportInterface.h"
#include "runtime/xmltext/DocumentFile.h"
#include "runtime/xmltext/XercesSetup.h"
#include "runtime/xmltext/XmlText.h"

XMIParser::XMIParser() : heldValueCopies_(std::make_unique<HeldValueCopies>()) {}
// Defined here, where HeldValueCopies is a complete type; the unique_ptr member needs that to
// delete it.
XMIParser::~XMIParser() = default;

bool XMIParser::load(const char* location) {
    // Dropping the old location first makes a failure recorded below name "XMI" as its source, not
    // the path of an earlier load.
    clearLocation();
    if (!location) {
        recordFailure("No document was named");
        return false;
    }
    try {
        location_ = location;
        folder_ = xmltext::folderOf(location);
    } catch (...) {
        // The path may already be stored when working out the folder throws; clearing both keeps
        // them from describing different documents.
        clearLocation();
        recordFailure("Out of memory");
        return false;
    }
    return doParse();
}

bool XMIParser::openDocument(xmltext::DocumentFile& file) {
    file = xmltext::DocumentFile(getURL());
    if (file.isOpen()) return true;
    recordFailure("Cannot read the document: " + file.error());
    return false;
}

xmltext::ParseLimits XMIParser::limitsFor(uint64_t documentBytes) {
    return xmltext::ParseLimits::forDocument(documentBytes, getImportNestingLimit());
}

void XMIParser::clearLocation() {
    location_.reset();
    folder_.clear();
}

void XMIParser::recordProblems(const DOMTreeErrorReporter& reporter) {
    inError_ = true;
    error_.SetErrorCode(reporter.severity());
    error_.SetLineNumber(reporter.line());
    error_.SetLinePos(reporter.column());
    error_.SetReason(reporter.message().c_str());
    // A problem without a system id of its own is the document's.
    error_.SetSrcText(reporter.systemId().empty() ? systemId() : reporter.systemId().c_str());
}

void XMIParser::recordFrameError(const char* reason) {
    inError_ = true;
    error_.SetErrorCode(XMIParseError::Error);
    error_.SetLineNumber(0);
    error_.SetLinePos(0);
    error_.SetReason(reason);
    error_.SetSrcText("Unknown");
}

void XMIParser::recordFailure(const std::string& message) {
    inError_ = true;
    error_.SetErrorCode(XMIParseError::FatalError);
    error_.SetLineNumber(0);
    error_.SetLinePos(0);
    error_.SetReason(message.c_str());
    error_.SetSrcText(systemId());
}

void XMIParser::recordRefusal(const std::string& reason, int64_t line, int64_t column) {
    inError_ = true;
    error_.SetErrorCode(XMIParseError::FatalError);
    error_.SetLineNumber(clampPosition(line));
    error_.SetLinePos(clampPosition(column));
    error_.SetReason(reason.c_str());
    error_.SetSrcText(systemId());
}

// Narrows a 64-bit position to the record's 32 bits: 3000000000 becomes 2147483647, and -1 becomes
// 0.
int32_t XMIParser::clampPosition(int64_t position) {
    return position > INT32_MAX ? INT32_MAX : position < 0 ? 0 : static_cast<int32_t>(position);
}

bool XMIParser::guardParse(const std::function<void()>& step, DOMTreeErrorReporter* reporter) {
    using xmltext::toNarrow;
    try {
        try {
            step();
            return true;
        } catch (const xmltext::ParseRefusal& refusal) {
            if (reporter) {
                reporter->refuse(refusal.what(), systemId(), clampPosition(refusal.line()),
                                 clampPosition(refusal.column()));
                recordProblems(*reporter);
            } else {
                recordRefusal(refusal.what(), refusal.line(), refusal.column());
            }
        } catch (const xercesc::OutOfMemoryException& e) {
            recordFailure(toNarrow(e.getMessage()));
        } catch (const xercesc::XMLException& e) {
            recordFailure(toNarrow(e.getMessage()));
        } catch (const xercesc::SAXException& e) {
            recordFailure(toNarrow(e.getMessage()));
        } catch (const xercesc::DOMException& e) {
            recordFailure(toNarrow(e.getMessage()));
        } catch (const std::bad_alloc&) {
            // Must stand before the std::exception handler, which would otherwise catch it as its
            // base class.
            recordFailure("Out of memory");
        } catch (const std::exception& e) {
            recordFailure(e.what());
        } catch (...) {
            recordFailure("The XML parser failed");
        }
    } catch (...) {
        // The handlers above build strings and can run out of memory themselves. The empty message
        // needs no allocation to build, and the setters of the error record swallow their own
        // failures, so the parse still ends with code 2.
        recordFailure(std::string());
    }
    return false;
}
