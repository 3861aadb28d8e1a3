#pragma once

#include <cstdint>
#include <string>

#include <xercesc/sax/ErrorHandler.hpp>

// The error handler that both readers give the XML parser: it counts problems and warnings
// and keeps the message and position of the first problem with the worst severity seen, or
// those of the refusal that ended the read. Internal to the library.
class DOMTreeErrorReporter : public xercesc::ErrorHandler {
public:
    enum Severity : int32_t { None = 0, Error = 1, FatalError = 2 };

    void warning(const xercesc::SAXParseException& problem) override;
    void error(const xercesc::SAXParseException& problem) override;
    void fatalError(const xercesc::SAXParseException& problem) override;
    void resetErrors() override;
    // A fatal problem that the reader found itself (a refused document), which ends the read:
    // it takes the place of any problem kept before.
    void refuse(const std::string& message, const std::string& systemId, int32_t line, int32_t column);
    // A problem that the reader found itself and read on after (content it could not read),
    // at a position as the parser tells it.
    void contentError(const std::string& message, const std::string& systemId, XMLFileLoc line, XMLFileLoc column);

    int32_t problemCount() const { return problems_; }
    int32_t warningCount() const { return warnings_; }
    int32_t severity() const { return severity_; }
    // Of the first problem: narrow texts and positions clamped to 32 bits.
    const std::string& message() const { return message_; }
    const std::string& systemId() const { return systemId_; }
    int32_t line() const { return line_; }
    int32_t column() const { return column_; }

private:
    void record(const xercesc::SAXParseException& problem, Severity severity);
    void recordOwn(const std::string& message, const std::string& systemId, int32_t line, int32_t column,
                   Severity severity);
    void count(Severity severity);

    int32_t problems_ = 0;
    int32_t warnings_ = 0;
    int32_t severity_ = None;
    std::string message_;
    std::string systemId_;
    int32_t line_ = 0;
    int32_t column_ = 0;
};
