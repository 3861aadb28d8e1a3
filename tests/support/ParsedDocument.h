/*
 * The constructor does the whole parse, and later calls only read its outcome. A thrown exception,
 * the parser's error count and the handler's flag all end in one answer from ok(), so a test can
 * hand in bad text without catching anything itself. The root element belongs to the parser's
 * document, so it must not be used once this object is gone.
 */
#pragma once

// A document parsed from memory with the system's safe parser settings, for tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>

#include "runtime/xmltext/XercesSetup.h"

namespace testsupport {

class ParsedDocument {
public:
    explicit ParsedDocument(const std::string& text, bool validate = false, std::string folder = "")
        : safe_(validate, std::move(folder), xmltext::ParseLimits::forDocument(text.size(), 4096)) {
        EXPECT_TRUE(xmltext::initializeXerces());
        parser_ = std::make_unique<xmltext::GuardedDOMParser>(safe_);
        parser_->setErrorHandler(&errors_);
        xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "test");
        try {
            parser_->parse(input);
        } catch (...) {
            threw_ = true;
        }
    }
    bool ok() const { return !threw_ && parser_->getErrorCount() == 0 && !errors_.failed; }
    const xercesc::DOMElement* root() const {
        auto* doc = parser_->getDocument();
        return doc ? doc->getDocumentElement() : nullptr;
    }

private:
    struct Errors : xercesc::HandlerBase {
        bool failed = false;
        void error(const xercesc::SAXParseException&) override { failed = true; }
        void fatalError(const xercesc::SAXParseException&) override { failed = true; }
    };
    // The parser is built from safe_ and keeps the address of errors_, so it is declared after
    // both and destroyed before them.
    xmltext::SafeParsing safe_;
    Errors errors_;
    std::unique_ptr<xercesc::XercesDOMParser> parser_;
    bool threw_ = false;
};

}  // namespace testsupport
