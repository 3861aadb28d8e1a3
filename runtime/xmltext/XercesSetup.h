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
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The folder part of a path (up to and without its last "/" or "\"), "" when none.
std::string folderOf(const char* path);

}  // namespace xmltext
