/*
 * Each kind of type code is built, written as XMI, read back and written again, and both texts
 * must match. samples supplies one builder per kind, nested so that constructed kinds also carry
 * other kinds through the trip. A second test looks at values directly, because comparing two
 * written texts can't reveal something the writer leaves out both times.
 */
#include <functional>
#include <set>

#include "tests/typecodes/TcTestSupport.h"

using namespace tctest;

namespace {

// A class name, which must equal what getClassType returns, and a function that builds a new tree
// on each call. The caller owns the tree, and its root owns the parts added to it.
struct Sample {
    const char* className;
    std::function<CorbaTcBase*()> build;
};

CorbaTcBase* primitive(const char* className) { return DalloweCreate(className); }

// Sets the id and hands back the same pointer with its own type, so it can wrap a builder call
// inside another one.
template <typename T>
T* withId(T* tc, const char* id) {
    tc->setTcId(id);
    return tc;
}

// One sample of each kind; the constructed ones hold others. Whatever writes its id has
// one: read back without one, it would get an anonymous id and write it.
std::vector<Sample> samples() {
    std::vector<Sample> all;
    // The name is captured by value because the builders run long after this loop has ended. These
    // samples have no id: they get an anonymous one when read, and the texts still match since
    // primitives don't write it.
    for (const char* name :
         {"CorbaTcNull", "CorbaTcVoid", "CorbaTcShort", "CorbaTcLong", "CorbaTcUshort", "CorbaTcUlong", "CorbaTcFloat",
          "CorbaTcDouble", "CorbaTcBoolean", "CorbaTcChar", "CorbaTcOctet", "CorbaTcAny", "CorbaTcTypeCode",
          "CorbaTcLongLong", "CorbaTcUlongLong", "CorbaTcLongDouble", "CorbaTcWchar"})
        all.push_back({name, [name] { return primitive(name); }});
    // The apostrophe in the name matters: attributes are written in single quotes, so an unescaped
    // one would end the value early and the text would not parse again.
    all.push_back(
        {"CorbaTcAlias",
         [] { return withId(alias("Name's", sequence(withId(alias("Inner", new CorbaTcLong()), "I-1"), 4)), "A-1"); }});
    all.push_back({"CorbaTcArray", [] {
                       auto* a = make<CorbaTcArray>("Matrix", "ARR-1");
                       a->setTcLength(5);
                       a->getArrayType().Add(withId(structure("Cell", {field("v", new CorbaTcDouble())}), "C-1"));
                       return a;
                   }});
    all.push_back({"CorbaTcSequence", [] { return sequence(unionMember("m", new CorbaTcChar(), "M-1"), 0); }});
    all.push_back({"CorbaTcString", [] { return boundedString(80); }});
    all.push_back({"CorbaTcWstring", [] {
                       auto* w = new CorbaTcWstring();
                       w->setTcLength(12);
                       return w;
                   }});
    all.push_back({"CorbaTcObjRef", [] { return make<CorbaTcObjRef>("Class", "IDL:org.omg.mof/Model/Class:1.3"); }});
    all.push_back({"CorbaTcStruct", [] {
                       return withId(structure("S", {field("a", new CorbaTcLong()),
                                                     field("b", withId(enumeration("E", {"X", "Y"}), "E-1")),
                                                     field("c", make<CorbaTcObjRef>("R", "IDL:R:1.0"))}),
                                     "S-1");
                   }});
    all.push_back({"CorbaTcField", [] { return field("f", withId(alias("T", new CorbaTcWstring()), "T-1")); }});
    // The field is part of the exception and is filled in place. The count is set by hand, as
    // adding a type to the field doesn't change it.
    all.push_back({"CorbaTcExcept", [] {
                       auto* e = make<CorbaTcExcept>(nullptr, "EX-1");
                       e->setMember_count(1);
                       e->getMembers().setTcName("reason");
                       e->getMembers().getFieldType().Add(boundedString(20));
                       return e;
                   }});
    all.push_back({"CorbaTcEnum", [] { return withId(enumeration("Color", {"RED", "GREEN", "BLUE"}), "COLOR"); }});
    all.push_back({"CorbaTcEnumLabel", [] { return make<CorbaTcEnumLabel>("RED"); }});
    all.push_back({"CorbaTcUnion", [] {
                       return withId(unionOf("U", withId(enumeration("Switch", {"ONE", "TWO"}), "SW"),
                                             {unionMember("a", new CorbaTcLong(), "UM-1"),
                                              unionMember("b", sequence(new CorbaTcOctet(), 16), "UM-3")}),
                                     "U-1");
                   }});
    all.push_back({"CorbaTcUnionMbr", [] { return unionMember("m", make<CorbaTcArray>("A", "AR"), "UM-2"); }});
    return all;
}

TEST(RoundTrip, EveryKindWritesReadsAndWritesTheSameText) {
    std::vector<Sample> all = samples();
    std::set<std::string> kinds;
    for (const Sample& s : all) {
        TcPtr original(s.build());
        ASSERT_NE(original, nullptr) << s.className;
        ASSERT_STREQ(original->getClassType(), s.className);
        kinds.insert(s.className);

        // Three comparisons cover different losses. The class name shows that the root tag leads
        // back to the same kind, the second writing shows that reading kept what was written, and
        // the toString texts compare the copy with the original without going through XMI.
        std::string first = written(*original, 0);
        TcPtr back = readBack(first);
        ASSERT_NE(back, nullptr) << first;
        EXPECT_STREQ(back->getClassType(), s.className);
        EXPECT_EQ(written(*back, 0), first) << s.className;
        EXPECT_EQ(text(*back), text(*original)) << s.className;
    }
    // 17 primitives and 13 further kinds. Counting distinct names means a sample listed twice
    // can't hide a missing one; a new kind needs a sample and a higher number here.
    EXPECT_EQ(kinds.size(), 30u);
}

// An array prints as plain "array", so a bound lost in writing would go unnoticed by the test
// above: both written texts would lack it and both toString texts would agree. Here the bound is
// read from the object itself.
TEST(RoundTrip, BoundAndDiscriminatorSurvive) {
    TcPtr array(make<CorbaTcArray>("A"));
    setTcLength_CorbaTcArray(array.get(), 5);
    TcPtr arrayBack = readBack(written(*array));
    EXPECT_EQ(getTcLength_CorbaTcArray(arrayBack.get()), 5);

    TcPtr un(unionOf("U", new CorbaTcLong(), {unionMember("a", new CorbaTcLong())}));
    TcPtr unionBack = readBack(written(*un));
    ASSERT_NE(unionBack, nullptr);
    auto& u = dynamic_cast<CorbaTcUnion&>(*unionBack);
    ASSERT_EQ(u.getDiscriminator().Count(), 1);
    EXPECT_STREQ(u.getDiscriminator().Item(1)->getClassType(), "CorbaTcLong");
    EXPECT_EQ(text(u), "union U switch(long) {case 1:long a; }");
}

}  // namespace
