#pragma once

// Test-only additions to the test model for the reader tests: a thing with a class-valued,
// a structure-valued and a substituted-base attribute, read by hand on the DOM path and
// through the store operations on the event-driven path; an owner that collects what a
// reader hands it; and a text that describes an object with everything read into it.

#include <memory>
#include <string>
#include <vector>

#include "bases/ZEL_StructBase.h"
#include "runtime/CORBA_Any.h"
#include "runtime/CORBA_TypeCode.h"
#include "runtime/ZEL_String.h"
#include "tests/runtime/TestModel.h"

namespace saxtest {

// A value object held by value ("Test.Label"): a text given as the attribute "text" or as
// the element "Test.Label.text".
class TestLabel : public ZEL_BaseObj {
public:
    TestLabel() { setClassType("TestLabel"); }
    const char* getText() const { return text_.get(); }
    bool internalize(const xercesc::DOMElement* element, const char* location) override;
    SubElementKind getSubElementKind(const XMLCh* name) override;
    bool storeValue(const XMLCh* name, const XMLCh* value, ZEL_SubstitutableBase* sub) override;

private:
    zel::OwnedText text_;
};

struct TestUnit : ZEL_StructBase {
    std::string name;
    void importData(const char16_t* value, const char16_t* name) override;
};

// A structure ("Test.Extent"): lower and upper as attributes or as elements of their own
// (for which it answers itself), and a nested structure "unit".
struct TestExtent : ZEL_StructBase {
    int32_t lower = 0;
    int32_t upper = 0;
    TestUnit unit;
    void importData(const char16_t* value, const char16_t* name) override;
    ZEL_StructBase* getFieldPtr(const char16_t* name, int32_t index) override;
};

// "Test.Rich" / "Test:Rich": a TestThing with "label" (class-valued), "extent" (structure-
// valued), and "title", "value" and "type" (a substituted string, any and type code).
class RichThing : public testmodel::TestThing {
public:
    RichThing() { setClassType("RichThing"); }
    TestLabel& getLabel() { return label_; }
    TestExtent& getExtent() { return extent_; }
    ZEL_String& getTitle() { return title_; }
    CORBA_Any& getValue() { return value_; }
    CORBA_TypeCode& getType() { return type_; }

    void setRefTable(RefTablePtr* table) override;
    SubElementKind getSubElementKind(const XMLCh* name) override;
    ZEL_BaseObj* getCVA_Ptr(const XMLCh* name) override;
    ZEL_SubstitutableBase* getCVA_SB_Ptr(const XMLCh* name) override;
    ZEL_StructBase* getCVA_Struct_Ptr(const XMLCh* name) override;
    bool storeContainedObject(const XMLCh* role, ZEL_BaseObj* object) override;
    bool storeCVA_SB_Attr(const XMLCh* name, ZEL_SubstitutableBase* value) override;

protected:
    bool internalizeContent(const xercesc::DOMElement* child, const char* location) override;

private:
    static std::string featureOf(const XMLCh* tag);  // "label", "extent", "title" ... or ""
    // The substituted-base member of a feature, or null.
    ZEL_SubstitutableBase* substituted(const std::string& feature);

    TestLabel label_;
    TestExtent extent_;
    ZEL_String title_;
    CORBA_Any value_;
    CORBA_TypeCode type_;
};

// Makes RichThing objects besides everything the test model makes.
class RichContext : public testmodel::TestContext {
public:
    ZEL_BaseObj* CreateObject(const char* name) override;
};

// An owner that keeps every object handed to it under its role and refuses every other.
class Collector : public ZEL_BaseObj {
public:
    explicit Collector(const char* role) : role_(role) {}
    bool storeContainedObject(const XMLCh* role, ZEL_BaseObj* object) override;
    std::vector<std::unique_ptr<ZEL_BaseObj>>& objects() { return objects_; }

private:
    std::string role_;
    std::vector<std::unique_ptr<ZEL_BaseObj>> objects_;
};

// One line per object and nested part: class, ids, extension id, name, reference, the rich
// values and, for a placeholder, its link.
std::string describe(ZEL_BaseObj* object, int depth = 0);

}  // namespace saxtest
