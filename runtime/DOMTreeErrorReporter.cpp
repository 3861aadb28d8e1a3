/*
 * Collects what goes wrong during a read into counters, a worst severity and one kept message with
 * its position. Parser errors and the reader's own content errors fill that message only while the
 * problem count is zero, so each path stores first and counts last.
 */
#include "runtime/DOMTreeErrorReporter.h"

#include <xercesc/sax/SAXParseException.hpp>

#include "runtime/xmltext/XmlText.h"

namespace {
// A plain cast would turn a line number of 2147483648 negative; it becomes 2147483647.
int32_t clamp32(XMLFileLoc value) { return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value); }
}  // namespace

void DOMTreeErrorReporter::warning(const xercesc::SAXParseException&) {
    if (warnings_ < INT32_MAX) ++warnings_;
}

void DOMTreeErrorReporter::error(const xercesc::SAXParseException& problem) { record(problem, Error); }

void DOMTreeErrorReporter::fatalError(const xercesc::SAXParseException& problem) { record(problem, FatalError); }

// Clears nothing, so counts and the kept problem last as long as the reporter.
void DOMTreeErrorReporter::resetErrors() {}

void DOMTreeErrorReporter::record(const xercesc::SAXParseException& problem, Severity severity) {
    if (problems_ == 0) {
        try {
            message_ = xmltext::toNarrow(problem.getMessage());
            systemId_ = xmltext::toNarrow(problem.getSystemId());
        } catch (...) {
            // out of memory: the position and severity still tell
        }
        line_ = clamp32(problem.getLineNumber());
        column_ = clamp32(problem.getColumnNumber());
    }
    count(severity);
}

void DOMTreeErrorReporter::refuse(const std::string& message, const std::string& systemId, int32_t line,
                                  int32_t column) {
    // The refusal is why the read ended: it is named whatever was kept before it.
    message_ = message;
    systemId_ = systemId;
    line_ = line;
    column_ = column;
    // The count is now at least 1, so later errors cannot replace the refusal's text.
    count(FatalError);
}

void DOMTreeErrorReporter::contentError(const std::string& message, const std::string& systemId, XMLFileLoc line,
                                        XMLFileLoc column) {
    recordOwn(message, systemId, clamp32(line), clamp32(column), Error);
}

// Unlike in record, a failed text copy throws to the caller before the problem is counted.
void DOMTreeErrorReporter::recordOwn(const std::string& message, const std::string& systemId, int32_t line,
                                     int32_t column, Severity severity) {
    if (problems_ == 0) {
        message_ = message;
        systemId_ = systemId;
        line_ = line;
        column_ = column;
    }
    count(severity);
}

void DOMTreeErrorReporter::count(Severity severity) {
    if (problems_ < INT32_MAX) ++problems_;
    // An error followed by a fatal one leaves severity 2 beside the first error's message.
    if (severity > severity_) severity_ = severity;
}
