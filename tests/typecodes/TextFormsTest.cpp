/*
 * The readable text of type codes, as toString returns it, is compared with exact strings,
 * trailing spaces included. Most tests are tables of builder functions run through expectTexts,
 * which builds a tree, prints it and frees it before the next. Primitives are created by class
 * name instead and also checked through toStringInternal. The tables put regular forms next to
 * incomplete ones, so they also fix what is printed when a name, type or id is missing.
 */
#include <functional>

#include "tests/typecodes/TcTestSupport.h"

using namespace tctest;

namespace {

// build makes a new tree that the caller owns. A null expected value means that toString itself
// returns null, which differs from the word "unknown" and from an empty string.
struct TextCase {
    const char* what;
    std::function<CorbaTcBase*()> build;
    const char* expected;  // nullptr: no text
};

// The text helper turns a null result into "<null>", so a null expectation is mapped to the same
// word before comparing.
void expectTexts(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        TcPtr tc(c.build());
        EXPECT_EQ(text(*tc), c.expected ? c.expected : "<null>") << c.what;
    }
}

// The part between the prefix and the version is what gets printed, with slashes turned into "::":
// Model/Class becomes Model::Class.
const char* const kMofId = "IDL:org.omg.mof/Model/Class:1.3";

TEST(TextForms, PrimitivesPrintTheirWord) {
    const std::pair<const char*, const char*> words[] = {
        {"CorbaTcNull", "null"},
        {"CorbaTcVoid", "void"},
        {"CorbaTcShort", "short"},
        {"CorbaTcLong", "long"},
        {"CorbaTcUshort", "unsigned short"},
        {"CorbaTcUlong", "unsigned long"},
        {"CorbaTcFloat", "float"},
        {"CorbaTcDouble", "double"},
        {"CorbaTcBoolean", "boolean"},
        {"CorbaTcChar", "char"},
        {"CorbaTcOctet", "octet"},
        {"CorbaTcAny", "any"},
        {"CorbaTcTypeCode", "CORBA::TypeCode"},
        {"CorbaTcLongLong", "long long"},
        {"CorbaTcUlongLong", "unsigned long long"},
        {"CorbaTcLongDouble", "long double"},
        {"CorbaTcWchar", "wchar"},
    };
    for (const auto& [className, word] : words) {
        TcPtr tc(DalloweCreate(className));
        ASSERT_NE(tc, nullptr) << className;
        EXPECT_EQ(text(*tc), word);
        // This result belongs to the caller and must be released with free, which the text helper
        // does for toString.
        char* inner = tc->toStringInternal();
        EXPECT_STREQ(inner, word);
        std::free(inner);
    }
}

TEST(TextForms, OneTypeAndBoundKinds) {
    // A constructed kind without its type prints "unknown", while the plain base class prints
    // "?unknown?". A nested alias is replaced by the type behind it, so the chain A, B, long gives
    // "typedef long A" and B never shows. A bound is printed only above 0: 10 gives ", 10", while
    // 0 and -3 leave it out. The space after the sequence's closing bracket is part of the text.
    expectTexts({
        {"fresh base", [] { return new CorbaTcBase(); }, "?unknown?"},
        {"alias of unbounded string", [] { return alias("T", new CorbaTcString()); }, "typedef string T"},
        {"alias without type", [] { return make<CorbaTcAlias>("T"); }, "unknown"},
        {"alias without name", [] { return alias(nullptr, new CorbaTcLong()); }, "typedef long "},
        {"alias chain", [] { return alias("A", alias("B", new CorbaTcLong())); }, "typedef long A"},
        {"array prints no type nor bound",
         [] {
             // Bound and type are both set, so the bare word in the result shows that neither is
             // printed.
             auto* a = make<CorbaTcArray>("A");
             a->setTcLength(5);
             a->getArrayType().Add(new CorbaTcLong());
             return a;
         },
         "array"},
        {"sequence without type", [] { return make<CorbaTcSequence>(); }, "unknown"},
        {"bounded sequence", [] { return sequence(new CorbaTcLong(), 10); }, "sequence <long, 10> "},
        {"unbounded sequence of alias", [] { return sequence(alias("L", new CorbaTcLong()), 0); }, "sequence <long> "},
        {"negative bound is unbounded", [] { return sequence(new CorbaTcChar(), -3); }, "sequence <char> "},
        {"unbounded string", [] { return new CorbaTcString(); }, "string"},
        {"bounded string", [] { return boundedString(5); }, "string<5>"},
        {"bounded wide string",
         [] {
             auto* w = new CorbaTcWstring();
             w->setTcLength(3);
             return w;
         },
         "wstring<3>"},
        {"unbounded wide string", [] { return new CorbaTcWstring(); }, "wstring"},
    });
}

TEST(TextForms, ObjectReferencesPrintMofIdsAsScopedNames) {
    // An id with the MOF prefix, in upper or lower case, wins over the name. The last segment
    // counts as ended only by a version, so Model/Class without one prints just "Model". An id
    // with another prefix, or one shorter than the prefix, falls back to the name, and with
    // neither the text is "unknown".
    expectTexts({
        {"MOF id", [] { return make<CorbaTcObjRef>("Name", kMofId); }, "Model::Class"},
        {"prefix in upper case", [] { return make<CorbaTcObjRef>("Name", "IDL:ORG.OMG.MOF/Model/Class:1.3"); },
         "Model::Class"},
        {"deeper scope", [] { return make<CorbaTcObjRef>(nullptr, "IDL:org.omg.mof/A/B/C:1.0"); }, "A::B::C"},
        {"no version: last segment dropped", [] { return make<CorbaTcObjRef>(nullptr, "IDL:org.omg.mof/Model/Class"); },
         "Model"},
        {"other id prints the name", [] { return make<CorbaTcObjRef>("Name", "IDL:example/Class:1.0"); }, "Name"},
        {"short id prints the name", [] { return make<CorbaTcObjRef>("Name", "IDL:org"); }, "Name"},
        {"no id, no name", [] { return make<CorbaTcObjRef>(); }, "unknown"},
    });
}

TEST(TextForms, PartKinds) {
    // Members of a structure follow each other without a space, while each union case ends with
    // one. An alias used as a field's type prints as the type behind it, "string s;", and not as a
    // typedef. An exception prints only its kind, even with a name and an id.
    expectTexts({
        {"structure",
         [] {
             return structure("S", {field("a", new CorbaTcLong()), field("b", new CorbaTcString())});
         },
         "struct S{long a;string b;}"},
        {"alias member prints as its type",
         [] { return structure("S", {field("s", alias("T", new CorbaTcString()))}); }, "struct S{string s;}"},
        {"member without text left out",
         [] {
             // An enumeration label without a name has a null text, which makes it a handy member
             // to leave out. The structure goes on with the next one and prints no gap.
             return structure("S", {make<CorbaTcEnumLabel>(), field("a", new CorbaTcLong())});
         },
         "struct S{long a;}"},
        {"empty unnamed structure", [] { return structure(nullptr, {}); }, "struct {}"},
        {"field", [] { return field("a", new CorbaTcLong()); }, "long a;"},
        {"field without type", [] { return make<CorbaTcField>("a"); }, "unknown"},
        {"exception", [] { return make<CorbaTcExcept>("E", "E1"); }, "exception"},
        {"enumeration",
         [] {
             return enumeration("Color", {"RED", "GREEN"});
         },
         "enum Color{RED, GREEN};"},
        {"last label without name",
         [] {
             // The separator must not be left behind: the result is "RED" and not "RED, ".
             return enumeration("Color", {"RED", nullptr});
         },
         "enum Color{RED};"},
        {"first label without name",
         [] {
             // The same rule at the front: no separator comes before the first label that has a
             // name.
             return enumeration("Color", {nullptr, "RED", "GREEN"});
         },
         "enum Color{RED, GREEN};"},
        {"unnamed enumeration",
         [] {
             return enumeration(nullptr, {"RED", "GREEN"});
         },
         "enum {RED, GREEN};"},
        {"label", [] { return make<CorbaTcEnumLabel>("RED"); }, "RED"},
        {"label without name", [] { return make<CorbaTcEnumLabel>(); }, nullptr},
        {"union",
         [] {
             return unionOf("U", new CorbaTcLong(),
                            {unionMember("a", new CorbaTcLong()), unionMember("b", new CorbaTcString())});
         },
         "union U switch(long) {case 1:long a; case 2:string b; }"},
        {"case numbers are positions",
         [] {
             // The unnamed label prints nothing but still takes position 1, so the member after it
             // is case 2. Numbering only the printed members would give case 1.
             return unionOf("U", new CorbaTcLong(), {make<CorbaTcEnumLabel>(), unionMember("a", new CorbaTcLong())});
         },
         "union U switch(long) {case 2:long a; }"},
        {"union without discriminator", [] { return unionOf("U", nullptr, {}); }, "union U switch() {}"},
        {"union member", [] { return unionMember("a", new CorbaTcOctet()); }, "octet a;"},
        {"union member without type", [] { return make<CorbaTcUnionMbr>("a"); }, "unknown"},
    });
}

}  // namespace
