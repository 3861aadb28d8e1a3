#pragma once

// A small model for tests only: a context that makes TestThing objects by name, and the
// class TestThing with a name, one single reference ("other") and one composition
// ("parts"), written and read by hand the way generated classes do it. TestSubThing
// derives from it, for type tests.

#include <memory>
#include <string>

#include "runtime/OwnedText.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_Context.h"
#include "runtime/ZEL_ObjectColl.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class XercesDOMParser;
XERCES_CPP_NAMESPACE_END

namespace xmltext {
class SafeParsing;
}

namespace testmodel {

// "Test.Thing"/"Test:Thing"/"TestThing", the same for SubThing, and "ZEL_BaseObj";
// null for any other name.
ZEL_BaseObj* createTestObject(const char* name);

class TestContext : public ZEL_Context {
public:
    TestContext() = default;
    ~TestContext() override = default;
    ZEL_BaseObj* CreateObject(const char* name) override { return createTestObject(name); }
};

class TestThing : public virtual ZEL_BaseObj {
public:
    TestThing();
    ~TestThing() override;

    // Counts every TestThing destroyed in the process.
    static int destroyed;

    const char* getName() const { return name_.get(); }
    void setName(const char* name) { name_.set(name); }
    // A plain id becomes "anid=" and the id, an "http:" text "pntr=" and the text.
    void setOther_ref(const char* reference);
    const char* getOther_ref() const { return other_.get(); }
    ZEL_BaseObj* getOther();
    ZEL_ObjectColl& getParts() { return parts_; }

    bool isA(const char* className) override;
    void setRefTable(RefTablePtr* table) override;
    void externalize(std::ostream& out, int32_t indent, int32_t form, RefTablePtr* table) override;
    bool internalize(const xercesc::DOMElement* element, const char* location) override;
    SubElementKind getSubElementKind(const XMLCh* name) override;
    bool storeContainedObject(const XMLCh* role, ZEL_BaseObj* object) override;
    bool storeValue(const XMLCh* name, const XMLCh* value, ZEL_SubstitutableBase* sub) override;
    bool storeReference(const XMLCh* role, const XMLCh* attributeName, const XMLCh* value) override;

protected:
    bool internalizeContent(const xercesc::DOMElement* child, const char* location) override;

private:
    // Which feature a tag names ("name", "other", "parts"), or "" for none.
    static std::string featureOf(const XMLCh* tag);

    zel::OwnedText name_;
    zel::OwnedText other_;
    ZEL_ObjectColl parts_;
};

class TestSubThing : public TestThing {
public:
    TestSubThing();
    bool isA(const char* className) override;
};

// An XML text parsed with the safe parser settings; root() is its document element.
class ParsedXml {
public:
    explicit ParsedXml(const std::string& text);
    ~ParsedXml();
    ParsedXml(const ParsedXml&) = delete;
    ParsedXml& operator=(const ParsedXml&) = delete;
    const xercesc::DOMElement* root() const;

private:
    std::unique_ptr<xmltext::SafeParsing> safe_;  // outlives the parser it configures
    std::unique_ptr<xercesc::XercesDOMParser> parser_;
};

}  // namespace testmodel
