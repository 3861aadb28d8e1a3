/*
 * Checks creation by class name and the flat functions that wrap the type code classes for callers
 * without C++ objects. Creation accepts a fixed set of names and answers null to others. The flat
 * functions take a plain base pointer, check its class themselves, and answer 0 or null, or do
 * nothing, when the pointer is null or of another class. Text comes back either as a pointer or
 * copied into a caller's buffer of a given size.
 */
#include <cstring>

#include "tests/typecodes/TcTestSupport.h"

using namespace tctest;

namespace {

// Each class name with the kind number a new object of it must carry.
const std::pair<const char*, int32_t> kClasses[] = {
    {"CorbaTcEnum", 17},      {"CorbaTcEnumLabel", 36}, {"CorbaTcString", 18},     {"CorbaTcLong", 3},
    {"CorbaTcAlias", 21},     {"CorbaTcFloat", 6},      {"CorbaTcBoolean", 8},     {"CorbaTcAny", 11},
    {"CorbaTcTypeCode", 12},  {"CorbaTcStruct", 15},    {"CorbaTcShort", 2},       {"CorbaTcSequence", 19},
    {"CorbaTcField", 34},     {"CorbaTcArray", 20},     {"CorbaTcUnion", 16},      {"CorbaTcUnionMbr", 35},
    {"CorbaTcExcept", 22},    {"CorbaTcWstring", 27},   {"CorbaTcUshort", 4},      {"CorbaTcUlong", 5},
    {"CorbaTcDouble", 7},     {"CorbaTcChar", 9},       {"CorbaTcWchar", 26},      {"CorbaTcOctet", 10},
    {"CorbaTcNull", 0},       {"CorbaTcVoid", 1},       {"CorbaTcLongLong", 23},   {"CorbaTcLongDouble", 25},
    {"CorbaTcUlongLong", 24}, {"CorbaTcObjRef", 14},
};

TEST(Factory, SixtyNamesMakeThirtyKinds) {
    for (const auto& [className, kind] : kClasses) {
        // Each class can be made by its bare name and by its element name with the "XMI." prefix,
        // so thirty rows give sixty names. Either way the object reports the bare name as its
        // class.
        for (const std::string& name : {std::string(className), std::string("XMI.") + className}) {
            TcPtr tc(DalloweCreate(name.c_str()));
            ASSERT_NE(tc, nullptr) << name;
            EXPECT_STREQ(tc->getClassType(), className);
            EXPECT_EQ(tc->getTk_value(), kind) << name;
            EXPECT_TRUE(tc->isA(className));
            EXPECT_TRUE(tc->isA("CorbaTcBase"));
            // A name that merely begins like a real class name must not match.
            EXPECT_FALSE(tc->isA("CorbaTcTypeCodeX"));
            EXPECT_EQ(tc->getTcName(), nullptr);
            EXPECT_EQ(tc->getTcId(), nullptr);
        }
    }
    CorbaTcBase base;
    // The base class has a kind of its own, 33, and can be constructed directly, but the factory
    // refuses its name.
    EXPECT_EQ(base.getTk_value(), 33);
    EXPECT_STREQ(base.getClassType(), "CorbaTcBase");
    EXPECT_TRUE(base.isA("CorbaTcBase"));
    EXPECT_FALSE(base.isA("CorbaTcAlias"));
    EXPECT_FALSE(CorbaTcAlias().isA("corbatcalias"));
    EXPECT_FALSE(CorbaTcAlias().isA(nullptr));
}

TEST(Factory, RefusesEveryOtherName) {
    // Names must match whole and in exact case: no blanks are trimmed, the prefix is accepted once
    // only, and neither the prefix alone nor the base class makes an object.
    const char* refused[] = {
        nullptr,        "",          "CorbaTcBase",         "XMI.CorbaTcBase",     "XMI.CorbaTypeCode",
        "xmi.CorbaTcUnionMbr",  "XMI.corbatcunionmbr", " CorbaTcEnum",  "CorbaTcEnum ", "XMI.XMI.CorbaTcEnum",
        "XMI.",         "CorbaTc",
    };
    for (const char* name : refused) EXPECT_EQ(DalloweCreate(name), nullptr) << (name ? name : "null");
}

TEST(Flat, BufferForms) {
    TcPtr tc(make<CorbaTcLong>("long", "L-1"));
    char buffer[10];

    std::memset(buffer, 'x', sizeof buffer);
    // The result is the full length of the text, not the number of bytes copied. With size 2,
    // "long" still answers 4 while only "lo" is written, so a caller can compare result and size
    // to notice a cut.
    EXPECT_EQ(VBgetTcName(tc.get(), buffer, 2), 4);
    EXPECT_EQ(std::string(buffer, 3), "lox");  // two bytes, no terminator

    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(VBgetTcName(tc.get(), buffer, 10), 4);
    // When the text is shorter than the buffer, the rest is filled with zero bytes up to the given
    // size.
    EXPECT_EQ(std::string(buffer, 10), std::string("long\0\0\0\0\0\0", 10));

    // A size of zero or less, or a null buffer, writes nothing and still gives the length, so a
    // caller can ask for it before allocating.
    for (int32_t size : {0, -1}) {
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(VBgetTcId(tc.get(), buffer, size), 3);
        EXPECT_EQ(buffer[0], 'x');
    }
    EXPECT_EQ(VBgetTcId(tc.get(), nullptr, 10), 3);
    char wide[16];
    EXPECT_EQ(TCVBgetClassType(tc.get(), wide, sizeof wide), 11);
    EXPECT_STREQ(wide, "CorbaTcLong");
    EXPECT_EQ(VBtoString(tc.get(), buffer, 10), 4);
    EXPECT_STREQ(buffer, "long");

    std::memset(buffer, 'x', sizeof buffer);
    // A null handle gives 0 and leaves the buffer untouched, so old contents are not cleared.
    EXPECT_EQ(VBgetTcName(nullptr, buffer, 10), 0);
    EXPECT_EQ(buffer[0], 'x');

    TcPtr label(new CorbaTcEnumLabel());
    // An enumeration label has no text form of its own, even though it is a valid type code.
    EXPECT_EQ(VBtoString(label.get(), buffer, 10), 0);
    EXPECT_EQ(toString(label.get()), nullptr);
    EXPECT_EQ(VBgetTcName(label.get(), buffer, 10), 0);

    TcPtr en(new CorbaTcEnum());
    setUnPrefix(en.get(), "COLOR_");
    EXPECT_EQ(VBgetUnPrefix(en.get(), buffer, 10), 6);
    EXPECT_STREQ(buffer, "COLOR_");
    EXPECT_EQ(VBgetUnPrefix(tc.get(), buffer, 10), 0);
}

TEST(Flat, AccessorsAnswerOnlyForTheirClass) {
    TcPtr al(alias("T", new CorbaTcLong()));
    TcPtr str(boundedString(8));
    CorbaTcBase* a = al.get();

    EXPECT_EQ(getTcLength(a), 0);
    setTcLength(a, 5);
    // The string has a bound, but the sequence's setter must not reach it, nor may the member
    // count setter: the bound stays 8 until the matching function sets it to 9.
    setTcLength_CorbaTcSequence(str.get(), 5);
    setMember_count(str.get(), 5);
    EXPECT_EQ(getTcLength(str.get()), 8);
    setTcLength(str.get(), 9);
    EXPECT_EQ(getTcLength(str.get()), 9);

    EXPECT_EQ(getAliased(a), &dynamic_cast<CorbaTcAlias&>(*a).getAliased());
    using CollGetter = Dallowe_ObjectColl* (*)(CorbaTcBase*) noexcept;
    // Each of these getters belongs to another class, so for an alias they all give null instead
    // of a wrongly cast collection.
    for (CollGetter other : {getArrayType, getItemType, getMembers, getFieldType, getLabels, getDiscriminator,
                             getMembers2, getUnionType})
        EXPECT_EQ(other(a), nullptr);
    EXPECT_EQ(getMembers_CorbaTcExcept(a), nullptr);
    EXPECT_EQ(getUnPrefix(a), nullptr);
    EXPECT_EQ(getAliased(nullptr), nullptr);

    // Through the exception's member to the member's type.
    TcPtr ex(new CorbaTcExcept());
    setMember_count_CorbaTcExcept(ex.get(), 2);
    EXPECT_EQ(getMember_count_CorbaTcExcept(ex.get()), 2);
    // The exception's member count has functions of its own; the general one answers 0 for it.
    EXPECT_EQ(getMember_count(ex.get()), 0);
    TCAdd_Object(getFieldType(getMembers_CorbaTcExcept(ex.get())), new CorbaTcOctet());
    // The exception's member has no name here, so its text is the type, a blank and the semicolon.
    EXPECT_EQ(text(dynamic_cast<CorbaTcExcept&>(*ex).getMembers()), "octet ;");
}

TEST(Flat, CommonAccessorsAndCollections) {
    TcPtr st(new CorbaTcStruct());
    CorbaTcBase* s = st.get();
    setTcName(s, "S");
    setTcId(s, "S-1");
    EXPECT_EQ(getTcName(s), st->getTcName());  // the stored text itself
    EXPECT_STREQ(getTcId(s), "S-1");
    EXPECT_STREQ(TCgetClassType(s), "CorbaTcStruct");
    EXPECT_EQ(getTk_value(s), 15);
    // The kind is a plain stored number that takes any value. Class checks do not depend on it:
    // after 99 is set, the object is still a CorbaTcStruct.
    setTk_value(s, 99);
    EXPECT_EQ(getTk_value(s), 99);
    EXPECT_TRUE(TCisA(s, "CorbaTcStruct"));
    EXPECT_FALSE(TCisA(s, nullptr));
    EXPECT_FALSE(TCisA(nullptr, "CorbaTcStruct"));

    Dallowe_ObjectColl* members = getMembers(s);
    TCAdd_Object(members, field("a", new CorbaTcLong()));
    CorbaTcBase* b = field("b", new CorbaTcChar());
    // The id has to be set before the field is added, since the collection takes its key at that
    // moment.
    setTcId(b, "B");
    TCAdd_Object(members, b);
    TCAdd_Object(nullptr, b);
    EXPECT_EQ(TCCount_Object(members), 2);
    EXPECT_EQ(TCItem_Object_pKey(members, "B"), b);
    EXPECT_EQ(TCItem_Object_inx(members, 2), b);
    char* t = toString(s);
    EXPECT_STREQ(t, "struct S{long a;char b;}");
    // The text form is allocated for the caller, who releases it with free, not delete.
    std::free(t);
    TCRemove_Object_pKey(members, "B");
    // With "B" gone, the field "a" is the only member left, at position 1.
    TCRemove_Object_inx(members, 1);
    EXPECT_EQ(TCCount_Object(members), 0);
    EXPECT_EQ(TCCount_Object(nullptr), 0);
    EXPECT_EQ(TCItem_Object_inx(nullptr, 1), nullptr);
}

TEST(Flat, ExportWritesAtLevelZero) {
    TcPtr tc(boundedString(3));
    std::ostringstream out;
    dalloweExport(&out, tc.get());
    EXPECT_EQ(out.str(), "<XMI.CorbaTcString xmi.tcLength = '3'/>\n");
    // A null stream or a null type code writes nothing, so the text stays the same as after the
    // first call.
    dalloweExport(nullptr, tc.get());
    dalloweExport(&out, nullptr);
    EXPECT_EQ(out.str(), "<XMI.CorbaTcString xmi.tcLength = '3'/>\n");
}

}  // namespace
