#pragma once

// Helpers of the type-code tests: building small trees, their text and XMI forms, and
// documents parsed from memory with the system's safe parser settings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "runtime/xmltext/XmlText.h"
#include "tests/support/ParsedDocument.h"
#include "typecodes/Dallowe.h"
#include "typecodes/DalloweFlat.h"

namespace tctest {

using TcPtr = std::unique_ptr<CorbaTcBase>;

// ---- Building ---------------------------------------------------------------------------

template <typename T>
T* make(const char* name = nullptr, const char* id = nullptr) {
    T* tc = new T();
    tc->setTcName(name);
    tc->setTcId(id);
    return tc;
}

inline CorbaTcField* field(const char* name, CorbaTcBase* type) {
    CorbaTcField* f = make<CorbaTcField>(name);
    f->getFieldType().Add(type);
    return f;
}

inline CorbaTcUnionMbr* unionMember(const char* name, CorbaTcBase* type, const char* id = nullptr) {
    CorbaTcUnionMbr* m = make<CorbaTcUnionMbr>(name, id);
    m->getUnionType().Add(type);
    return m;
}

inline CorbaTcAlias* alias(const char* name, CorbaTcBase* type) {
    CorbaTcAlias* a = make<CorbaTcAlias>(name);
    a->getAliased().Add(type);
    return a;
}

inline CorbaTcSequence* sequence(CorbaTcBase* item, int32_t bound) {
    CorbaTcSequence* s = make<CorbaTcSequence>();
    s->setTcLength(bound);
    s->getItemType().Add(item);
    return s;
}

inline CorbaTcString* boundedString(int32_t bound) {
    CorbaTcString* s = make<CorbaTcString>();
    s->setTcLength(bound);
    return s;
}

inline CorbaTcStruct* structure(const char* name, std::initializer_list<CorbaTcBase*> members) {
    CorbaTcStruct* s = make<CorbaTcStruct>(name);
    for (CorbaTcBase* m : members) s->getMembers().Add(m);
    return s;
}

// A label of nullptr has no name.
inline CorbaTcEnum* enumeration(const char* name, std::initializer_list<const char*> labels) {
    CorbaTcEnum* e = make<CorbaTcEnum>(name);
    for (const char* label : labels) e->getLabels().Add(make<CorbaTcEnumLabel>(label));
    return e;
}

inline CorbaTcUnion* unionOf(const char* name, CorbaTcBase* discriminator,
                             std::initializer_list<CorbaTcBase*> members) {
    CorbaTcUnion* u = make<CorbaTcUnion>(name);
    u->getDiscriminator().Add(discriminator);
    for (CorbaTcBase* m : members) u->getMembers2().Add(m);
    return u;
}

// ---- Text and XMI forms -----------------------------------------------------------------

// toString, freed as its callers must; "<null>" when there is none.
inline std::string text(CorbaTcBase& tc) {
    char* t = tc.toString();
    std::string copy = t ? t : "<null>";
    std::free(t);
    return copy;
}

inline std::string written(CorbaTcBase& tc, int32_t indent = 0) {
    std::ostringstream out;
    tc.externalize(out, indent);
    return out.str();
}

// Counts destructions of the type codes that carry one (as tool data).
struct DestructionCounter : DalloweToolBase {
    explicit DestructionCounter(int& count) : count_(count) {}
    ~DestructionCounter() override { ++count_; }
    int& count_;
};

inline CorbaTcBase* counted(CorbaTcBase* tc, int& count) {
    tc->setToolPointerTC(new DestructionCounter(count));
    return tc;
}

// ---- Documents --------------------------------------------------------------------------

// Parsed from memory; a document that does not parse fails the test.
class XmlDocument : public testsupport::ParsedDocument {
public:
    explicit XmlDocument(const std::string& text) : ParsedDocument(text) { EXPECT_TRUE(ok()) << text; }
};

inline std::string document(const std::string& element) {
    return "<?xml version = '1.0' encoding = 'ISO-8859-1' ?>\n" + element;
}

// A type code made from the root element's tag that has read itself from it, as the
// runtime's type-code value does; null when it does not read.
inline TcPtr readBack(const std::string& element) {
    XmlDocument doc(document(element));
    if (!doc.root()) return nullptr;
    TcPtr tc(DalloweCreate(xmltext::tagName(doc.root()).c_str()));
    if (!tc || !tc->internalize(doc.root())) return nullptr;
    return tc;
}

// Reads the root element into an existing type code.
inline bool readInto(CorbaTcBase& tc, const std::string& element) {
    XmlDocument doc(document(element));
    return tc.internalize(doc.root());
}

}  // namespace tctest
