#include "runtime/XMIParser.h"

#include "runtime/HeldValueCopies.h"

#include <new>

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "runtime/DOMTreeErrorReporter.h"
#include "runtime/xmltext/XercesSetup.h"
#include "runtime/xmltext/XmlText.h"

XMIParser::XMIParser() : heldValueCopies_(std::make_unique<HeldValueCopies>()) {}
XMIParser::~XMIParser() = default;

bool XMIParser::load(const char* location) {
    clearLocation();
    if (!location) {
        recordFailure("No document was named");
        return false;
    }
    try {
        location_ = location;
        folder_ = xmltext::folderOf(location);
    } catch (...) {
        clearLocation();
        recordFailure("Out of memory");
        return false;
    }
    return doParse();
}

std::unique_ptr<xercesc::InputSource> XMIParser::fileInput() const {
    auto input = std::make_unique<xercesc::LocalFileInputSource>(xmltext::toWide(getURL()).c_str());
    std::u16string encoding = xmltext::trueEncodingOfFile(getURL());
    if (!encoding.empty()) input->setEncoding(encoding.c_str());
    return input;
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
    // A document that could not be opened is reported without a system id: name it.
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

bool XMIParser::guardParse(const std::function<void()>& step) {
    using xmltext::toNarrow;
    try {
        try {
            step();
            return true;
        } catch (const xercesc::OutOfMemoryException& e) {
            recordFailure(toNarrow(e.getMessage()));
        } catch (const xercesc::XMLException& e) {
            recordFailure(toNarrow(e.getMessage()));
        } catch (const xercesc::SAXException& e) {
            recordFailure(toNarrow(e.getMessage()));
        } catch (const xercesc::DOMException& e) {
            recordFailure(toNarrow(e.getMessage()));
        } catch (const std::bad_alloc&) {
            recordFailure("Out of memory");
        } catch (const std::exception& e) {
            recordFailure(e.what());
        } catch (...) {
            recordFailure("The XML parser failed");
        }
    } catch (...) {
        recordFailure(std::string());
    }
    return false;
}
