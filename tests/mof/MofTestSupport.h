#pragma once

// Helpers of the MOF tests: the model libraries' helpers (tests/support/ModelTestSupport.h)
// for the MOF library.

#include <string>
#include <vector>

#include "mof/MofClasses.h"
#include "mof/MofEntry.h"
#include "tests/support/ModelTestSupport.h"

namespace moftest {

struct Mof {
    static ZEL_BaseObj* create(const char* name) { return MOFCreate(name); }
    static void destroy(ZEL_BaseObj* object) { MOFDestroy(object); }
    static ZEL_Context& context() { return MOFContext; }
};

using Owned = modeltest::Owned<Mof>;
using Document = modeltest::Document<Mof>;
using WithTable = modeltest::WithTable<Mof>;
using modeltest::afterFirstLine;
using modeltest::as;
using modeltest::KindCase;
using modeltest::written;

inline Owned create(const char* name) { return Owned(MOFCreate(name)); }
inline Owned readDom(const std::string& text, RefTablePtr* table = nullptr) {
    return modeltest::readDom<Mof>(text, table);
}
inline Owned readSax(const std::string& text, RefTablePtr* table = nullptr) {
    return modeltest::readSax<Mof>(text, table);
}
inline std::vector<Owned> readBoth(const std::string& text, RefTablePtr* table = nullptr) {
    return modeltest::readBoth<Mof>(text, table);
}
inline void expectKinds(const std::vector<KindCase>& cases) { modeltest::expectKinds<Mof>(cases); }

// The model element part of a new object: its values in naming form 0, its line of the
// attribute list in the others.
inline const std::string kEmptyNames0 =
    "  <Model.ModelElement.name></Model.ModelElement.name>\n"
    "  <Model.ModelElement.annotation></Model.ModelElement.annotation>\n";
inline const std::string kEmptyNames1 = "  name = '' annotation = '' \n";

// A flag or enumeration value read from one element, through the flat accessors: the DOM
// path reads into an object that holds `before`, the event-driven reader makes a new one.
struct ValueCase {
    const char* text;
    int32_t (*get)(ZEL_BaseObj*);
    void (*set)(ZEL_BaseObj*, int32_t);
    int32_t before;
    int32_t dom;
    int32_t sax;
};
// A flat getter of a flag or an enumeration, and a flat setter of a flag, as ValueCase takes them.
template <auto Get>
int32_t valueOf(ZEL_BaseObj* object) {
    return static_cast<int32_t>(Get(object));
}
template <auto Set>
void setFlag(ZEL_BaseObj* object, int32_t value) {
    Set(object, static_cast<int16_t>(value));
}
inline void expectValues(const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        testmodel::ParsedXml document(c.text);
        Owned dom = create(xmltext::tagName(document.root()).c_str());
        ASSERT_NE(dom, nullptr);
        c.set(dom.get(), c.before);
        ASSERT_EQ(c.get(dom.get()), c.before);
        ASSERT_TRUE(dom->internalize(document.root(), ""));
        EXPECT_EQ(c.get(dom.get()), c.dom);
        Owned sax = readSax(c.text);
        ASSERT_NE(sax, nullptr);
        EXPECT_EQ(c.get(sax.get()), c.sax);
    }
}

}  // namespace moftest
