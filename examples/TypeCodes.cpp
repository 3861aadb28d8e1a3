// The type codes of the example: a few built by hand, each printed as IDL-like text and as
// its XMI element.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "examples/TypeCodes.h"
#include "typecodes/Dallowe.h"

namespace {

using TypeCode = std::unique_ptr<CorbaTcBase>;

// The new field goes out with its type already in its own collection, so a caller only has to add
// the field to the members of a struct.
CorbaTcField* field(const char* name, CorbaTcBase* type) {
    auto* f = new CorbaTcField();
    f->setTcName(name);
    f->getFieldType().Add(type);
    return f;
}

TypeCode point() {
    auto* st = new CorbaTcStruct();
    st->setTcName("Point");
    st->setTcId("IDL:Geometry/Point:1.0");
    st->getMembers().Add(field("x", new CorbaTcDouble()));
    st->getMembers().Add(field("y", new CorbaTcDouble()));
    return TypeCode(st);
}

// The labels keep the order of the list, RED first. No id is set here, unlike for the struct and
// the alias.
TypeCode color() {
    auto* en = new CorbaTcEnum();
    en->setTcName("Color");
    for (const char* name : {"RED", "GREEN", "BLUE"}) {
        auto* label = new CorbaTcEnumLabel();
        label->setTcName(name);
        en->getLabels().Add(label);
    }
    return TypeCode(en);
}

// Built from the inside out: a string with length 32, in a sequence, in the alias NameList. Only
// the alias is returned, as the other two are reached through it.
TypeCode names() {
    auto* seq = new CorbaTcSequence();
    auto* bounded = new CorbaTcString();
    bounded->setTcLength(32);
    seq->getItemType().Add(bounded);
    auto* al = new CorbaTcAlias();
    al->setTcName("NameList");
    al->setTcId("IDL:Geometry/NameList:1.0");
    al->getAliased().Add(seq);
    return TypeCode(al);
}

std::string xmiOf(CorbaTcBase& tc) {
    std::ostringstream out;
    tc.externalize(out, 1);
    return out.str();
}

}  // namespace

int showTypeCodes() {
    int failures = 0;
    std::puts("\nType codes, as text and as XMI:");
    for (TypeCode (*build)() : {point, color, names}) {
        TypeCode tc = build();
        char* text = tc->toString();  // the caller frees it
        std::string xmi = xmiOf(*tc);
        std::printf("\n  %s\n%s", text ? text : "(no text)", xmi.c_str());
        // A type code counts once even when both its text and its XMI are missing, so three
        // builders give at most 3.
        if (!text || xmi.empty()) ++failures;
        std::free(text);
    }
    return failures;
}
