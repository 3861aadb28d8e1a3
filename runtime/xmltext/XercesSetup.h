#pragma once

// The one place where the XML parser is started and configured. Every parse of the
// system goes through these settings, so that a document can make the parser open no
// file or URL of its own.

#include <memory>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class XercesDOMParser;
class SAXParser;
XERCES_CPP_NAMESPACE_END

namespace xmltext {

// Starts the parser's platform once per process (never terminated while the libraries
// are loaded). False when it cannot start.
bool initializeXerces();

// Settings that live as long as the parser they are applied to.
class SafeParsing {
public:
    // documentFolder: the folder of the document being read ("" for memory input);
    // with validation, only a bare DTD file name in that folder is ever opened.
    SafeParsing(bool validate, std::string documentFolder);
    ~SafeParsing();
    SafeParsing(const SafeParsing&) = delete;
    SafeParsing& operator=(const SafeParsing&) = delete;

    void apply(xercesc::XercesDOMParser& parser);
    void apply(xercesc::SAXParser& parser);

private:
    template <typename Parser>
    void applyCommon(Parser& parser);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The encoding to force on an input source whose bytes disagree with the encoding that
// their XML declaration names: "ISO-8859-1" for narrow bytes declared as a 16- or 32-bit
// encoding, "UTF-16LE" or "UTF-16BE" for 16-bit text (whatever it declares). Empty when
// the declaration can be trusted. Only the first bytes of the document are looked at.
std::u16string trueEncoding(const unsigned char* bytes, size_t length);
// The same for the first bytes of a file; empty when it cannot be read.
std::u16string trueEncodingOfFile(const char* path);

// The folder part of a path (up to and without its last "/" or "\"), "" when none.
std::string folderOf(const char* path);

}  // namespace xmltext
