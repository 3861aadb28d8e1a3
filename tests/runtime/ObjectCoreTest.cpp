/*
 * Pins down what the common base object promises: generated ids, casts, class names, attached
 * client objects, text properties and the reading of extension data. Many checks go through both
 * the member functions and the free functions that take an object pointer, which also have to
 * accept null. Small counting classes report through an outside integer when they are destroyed,
 * so ownership can be checked after the holder is gone. Id checks depend on order, because the ids
 * share one running counter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ModelCast.h"
#include "runtime/ObjectFunctions.h"
#include "runtime/VisitedPath.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_String.h"
#include "tests/runtime/TestModel.h"

using testmodel::ParsedXml;
using testmodel::TestSubThing;
using testmodel::TestThing;

namespace {

// Reads the number after the last dot, so "id.0451307.42" gives 42. An id without digits there
// makes std::stoi throw.
int counterOf(const std::string& id) { return std::stoi(id.substr(id.rfind('.') + 1)); }

bool allDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// "id." + 7 digits + "." + a number; answers the 7-digit stamp ("" when the form differs).
std::string stampOf(const std::string& id) {
    // Twelve is the shortest valid length: 3 for "id.", 7 for the stamp, 1 for the dot and at
    // least 1 digit. Checking it first keeps id[10] and substr(11) within the text.
    if (id.size() < 12 || id.compare(0, 3, "id.") != 0 || id[10] != '.') return "";
    std::string stamp = id.substr(3, 7);
    return allDigits(stamp) && allDigits(id.substr(11)) ? stamp : "";
}

TEST(VisitedPath, EachClassOnceInOrderAlsoBeyondAFewDozen) {
    VisitedPath path;
    std::vector<std::string> names;
    std::string expected = "/";
    for (int i = 0; i < 40; ++i) names.push_back("Class" + std::to_string(i));
    for (const std::string& name : names) {
        EXPECT_TRUE(path.enter(name.c_str())) << name;
        expected += name + "/";
    }
    // Equal names are the same class, wherever their text lies.
    for (const std::string& name : names) EXPECT_FALSE(path.enter(std::string(name).c_str())) << name;
    // "Class" occurs inside "/Class0/", so a plain substring search without the separators would
    // wrongly take it as already entered.
    EXPECT_TRUE(path.enter("Class"));  // a prefix of the others is a class of its own
    EXPECT_EQ(path.text(), expected + "Class/");
    path.reset();
    EXPECT_EQ(path.text(), "/");
    // "Class39" was entered before the reset, so its acceptance shows that the names are forgotten
    // along with the text.
    EXPECT_TRUE(path.enter("Class39"));
    EXPECT_EQ(path.text(), "/Class39/");
}

TEST(XmiId, FormatStampAndCounter) {
    std::unique_ptr<ZEL_String> first(Generate_xmi_id());
    std::unique_ptr<ZEL_String> second(Generate_xmi_id());
    std::string stamp = stampOf(first->getData());
    // Stops the test here on a malformed id, since the stoi calls below would throw on an empty
    // stamp.
    ASSERT_NE(stamp, "") << first->getData();
    EXPECT_EQ(stampOf(second->getData()), stamp);  // the stamp is taken once per process
    // Holds only while no other id is generated between the two calls.
    EXPECT_EQ(counterOf(second->getData()), counterOf(first->getData()) + 1);
    // The stamp reads as three digits of day in the year, two of hour and two of minute: "0451307"
    // is day 45, 13:07.
    int day = std::stoi(stamp.substr(0, 3)), hour = std::stoi(stamp.substr(3, 2)), minute = std::stoi(stamp.substr(5, 2));
    EXPECT_TRUE(day >= 1 && day <= 366 && hour < 24 && minute < 60);
}

TEST(XmiId, MadeOnFirstRequestAndKept) {
    ZEL_BaseObj a, b;
    EXPECT_EQ(a.storedXid(), nullptr);  // construction makes none
    std::string idA = a.getXid();
    EXPECT_EQ(idA, a.getXid());
    // Exactly one higher, so the second request to a took no number from the counter.
    EXPECT_EQ(counterOf(b.getXid()), counterOf(idA) + 1);

    setXid(&a, nullptr);
    EXPECT_EQ(a.storedXid(), nullptr);
    EXPECT_NE(std::string(getXid(&a)), idA);  // a fresh one

    setXid(&a, "");
    EXPECT_STREQ(getXid(&a), "");  // only a null id is replaced
}

// Shared virtual bases, as the generated classes have them.
struct CastRoot : ZEL_BaseObj {};
// The virtual base rules out a static_cast from the base down to these classes, so the cast under
// test has to find the address at run time.
struct CastLeft : virtual CastRoot {
    int left = 1;
};
struct CastRight : virtual CastRoot {
    int right = 2;
};
// Both sides share a single CastRoot, which keeps the conversion to ZEL_BaseObj unambiguous.
struct CastBoth : CastLeft, CastRight {};
// Adds one level, so that CastBoth is also asked for on an object that is more derived than it.
struct CastMore : CastBoth {};

TEST(ModelCast, AnswersWhatDynamicCastAnswers) {
    CastBoth both;
    CastMore more;
    CastLeft left;
    ZEL_BaseObj plain;
    // Compares addresses with dynamic_cast for each target class, covering successful casts as
    // well as the null answers.
    auto check = [](ZEL_BaseObj* object) {
        EXPECT_EQ(zel::modelCast<CastBoth>(object), dynamic_cast<CastBoth*>(object));
        EXPECT_EQ(zel::modelCast<CastLeft>(object), dynamic_cast<CastLeft*>(object));
        EXPECT_EQ(zel::modelCast<CastRight>(object), dynamic_cast<CastRight*>(object));
        EXPECT_EQ(zel::modelCast<CastMore>(object), dynamic_cast<CastMore*>(object));
        EXPECT_EQ(zel::modelCast<ZEL_BaseObj>(object), object);
    };
    for (ZEL_BaseObj* object : {static_cast<ZEL_BaseObj*>(&both), static_cast<ZEL_BaseObj*>(&more),
                                static_cast<ZEL_BaseObj*>(&left), &plain})
        check(object);
    // The object's own class and a base across the virtual one land on the right members.
    EXPECT_EQ(zel::modelCast<CastBoth>(static_cast<ZEL_BaseObj*>(&both)), &both);
    // Reads the member through the result, because a pointer that is off by a subobject would show
    // another value than 2.
    EXPECT_EQ(zel::modelCast<CastRight>(static_cast<ZEL_BaseObj*>(&more))->right, 2);
    EXPECT_EQ(zel::modelCast<CastLeft>(static_cast<ZEL_BaseObj*>(&left))->left, 1);
    EXPECT_EQ(zel::modelCast<CastBoth>(static_cast<ZEL_BaseObj*>(&left)), nullptr);
    EXPECT_EQ(zel::modelCast<CastBoth>(static_cast<ZEL_BaseObj*>(nullptr)), nullptr);
}

// Names match by exact case, and a null name or a null object answers 0 instead of failing.
TEST(IsA, ExactNamesOfTheClassAndItsAncestors) {
    ZEL_BaseObj base;
    TestThing thing;
    TestSubThing sub;
    struct Case {
        ZEL_BaseObj* object;
        const char* name;
        int16_t expected;
    } cases[] = {
        {&base, "ZEL_BaseObj", 1}, {&base, "zel_baseobj", 0}, {&base, "", 0},          {&base, nullptr, 0},
        {&base, "TestThing", 0},   {&thing, "TestThing", 1},  {&thing, "ZEL_BaseObj", 1}, {&thing, "TestSubThing", 0},
        {&sub, "TestSubThing", 1}, {&sub, "TestThing", 1},    {&sub, "ZEL_BaseObj", 1},  {nullptr, "ZEL_BaseObj", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(isA(c.object, c.name), c.expected) << (c.name ? c.name : "<null>");
    EXPECT_STREQ(getClassType(&base), "ZEL_BaseObj");
    EXPECT_STREQ(getClassType(&sub), "TestSubThing");  // the most derived class's name
}

// A client tool object: counts its references and dies at zero.
class CountedTool final : public ZEL_ToolObject {
public:
    explicit CountedTool(int* alive) : alive_(alive) { ++*alive_; }
    void* queryTool(const char*) override { return nullptr; }
    int32_t addReference() override { return ++references; }
    int32_t releaseReference() override {
        // The count is kept in a local because the member no longer exists after delete this.
        int32_t left = --references;
        if (left == 0) delete this;
        return left;
    }
    int32_t references = 1;  // the client's own

private:
    // Private, so the object can live only on the heap and end only through releaseReference.
    ~CountedTool() { --*alive_; }
    int* alive_;
};

TEST(ToolObject, ReferenceCountedAcrossSetGetAndDestruction) {
    int alive = 0;
    auto* tool = new CountedTool(&alive);
    {
        ZEL_BaseObj object;
        setToolObject(&object, tool);
        // One reference is the client's and one the object's.
        EXPECT_EQ(tool->references, 2);
        setToolObject(&object, tool);  // the same object again: added before released
        EXPECT_EQ(tool->references, 2);
        // The getter adds a reference for its caller, hence 3, and the caller has to release it
        // again.
        ZEL_ToolObject* got = getToolObject(&object);
        EXPECT_EQ(got, tool);
        EXPECT_EQ(tool->references, 3);
        got->releaseReference();
        tool->releaseReference();  // the client lets go; the object keeps it alive
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);  // released by the object's destruction

    auto* first = new CountedTool(&alive);
    auto* second = new CountedTool(&alive);
    ZEL_BaseObj object;
    object.setToolObject(first);
    // Leaves the object as the sole owner of first, so that replacing it below must bring its
    // count to zero.
    first->releaseReference();
    object.setToolObject(second);
    EXPECT_EQ(alive, 1);  // the old one released when replaced
    second->releaseReference();
    object.setToolObject(nullptr);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(getToolObject(&object), nullptr);
}

// Has no reference count: its destructor, virtual through the base, is the only sign that the
// holder deleted it.
class CountedPointer : public ZEL_ToolBase {
public:
    explicit CountedPointer(int* alive) : alive_(alive) { ++*alive_; }
    ~CountedPointer() override { --*alive_; }

private:
    int* alive_;
};

// Setting hands over ownership, so the test never deletes p itself. Replacing it and destroying
// the object each delete the pointer then held.
TEST(ToolPointer, OwnedByTheObject) {
    int alive = 0;
    auto* p = new CountedPointer(&alive);
    {
        ZEL_BaseObj object;
        setToolPointer(&object, p);
        setToolPointer(&object, p);  // the same pointer again deletes nothing
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(getToolPointer(&object), p);
        setToolPointer(&object, new CountedPointer(&alive));
        EXPECT_EQ(alive, 1);  // the first one deleted
    }
    EXPECT_EQ(alive, 0);
}

TEST(ObjectTexts, SettersCopyAndGettersAnswerTheStoredText) {
    ZEL_BaseObj object;
    char text[] = "e1";
    setExtensionID(&object, text);
    // Changes the caller's buffer after the call; a setter that kept the pointer would now answer
    // "x1".
    text[0] = 'x';
    EXPECT_STREQ(getExtensionID(&object), "e1");
    setQualifiedName(&object, "P::C");
    // The argument may point into the text being replaced, so the setter must not free the old
    // text before it has copied the new one.
    setQualifiedName(&object, getQualifiedName(&object));  // from its own text
    EXPECT_STREQ(getQualifiedName(&object), "P::C");
    setUuid(&object, nullptr);
    // A null text stays null and does not become "".
    EXPECT_EQ(getUuid(&object), nullptr);
    setToolIndex(&object, -7);
    EXPECT_EQ(getToolIndex(&object), -7);
    // Through the free functions a null object answers 0 or null, and setting on it is ignored.
    EXPECT_EQ(getToolIndex(nullptr), 0);
    EXPECT_EQ(getXid(nullptr), nullptr);
    setXid(nullptr, "x");  // nothing happens
}

// The return value is the full text length, 6 here, whatever the size and even without a buffer,
// so a caller can ask for the length first.
TEST(BufferForms, LengthAndBoundedCopy) {
    ZEL_BaseObj object;
    object.setUuid("abcdef");
    struct Case {
        int32_t size;
        bool withBuffer;
        const char* expected;  // the buffer's 8 bytes, '.' for untouched
    } cases[] = {
        {4, true, "abcd...."},      // no terminator when the text fills the buffer
        {6, true, "abcdef.."},
        {8, true, "abcdef\0\0"},    // padded with NULs up to size
        {0, true, "........"},      // nothing copied
        {-5, true, "........"},
        {4, false, nullptr},
    };
    for (const Case& c : cases) {
        char buffer[8];
        // The dots make every byte that the call leaves alone visible.
        std::memset(buffer, '.', sizeof buffer);
        EXPECT_EQ(VBgetUuid(&object, c.withBuffer ? buffer : nullptr, c.size), 6);
        if (c.expected) {
            // Both strings are built with an explicit length of 8, since the buffer may lack a
            // terminator and the padded case contains NULs.
            EXPECT_EQ(std::string(buffer, 8), std::string(c.expected, 8)) << c.size;
        }
    }
    char buffer[4] = "zz";
    EXPECT_EQ(VBgetExtensionID(&object, buffer, 4), 0);  // no text
    // An absent text leaves the buffer as it was, without even the padding a shorter text gets.
    EXPECT_STREQ(buffer, "zz");
    EXPECT_EQ(VBgetUuid(nullptr, buffer, 4), 0);
    // "ZEL_BaseObj" has 11 characters, of which only the first 4 fit.
    EXPECT_EQ(VBgetClassType(&object, buffer, 4), 11);
    EXPECT_EQ(std::string(buffer, 4), "ZEL_");
    // No id was set on this object, so the length above 0 shows that this form also makes one on
    // request.
    EXPECT_GT(VBgetXid(&object, nullptr, 0), 0);
    object.setQualifiedName("Q");
    EXPECT_EQ(VBgetQualifiedName(&object, buffer, 4), 1);
}

// Exposes the protected reading step of the base.
struct ReadingBase : ZEL_BaseObj {
    using ZEL_BaseObj::internalizeContent;
};

TEST(BaseReading, ExtensionBlockAndIdValues) {
    struct Case {
        const char* xml;
        // Whether the base recognises the element as its own. An extension block counts only when
        // it holds an XMI.reference; text before that is skipped.
        bool taken;
        // Null where the block is not taken, and the object must then have no extension id. Blanks
        // around the idref value are dropped.
        const char* extension;
    } cases[] = {
        {"<XMI.extension><XMI.reference xmi.idref=' e7 '/></XMI.extension>", true, "e7"},
        {"<XMI.extension>text<XMI.reference xmi.idref='e8'/></XMI.extension>", true, "e8"},
        {"<XMI.extension><Other xmi.idref='e9'/></XMI.extension>", false, nullptr},
        {"<XMI.extension/>", false, nullptr},
        {"<Something><XMI.reference xmi.idref='e9'/></Something>", false, nullptr},
    };
    for (const Case& c : cases) {
        ParsedXml xml(c.xml);
        ReadingBase object;
        EXPECT_EQ(object.internalizeContent(xml.root(), ""), c.taken) << c.xml;
        if (c.extension) {
            EXPECT_STREQ(object.getExtensionID(), c.extension);
        } else {
            EXPECT_EQ(object.getExtensionID(), nullptr);
        }
    }

    ZEL_BaseObj object;
    EXPECT_TRUE(object.storeValue(u"xmi.uuid", u"  u1 ", nullptr));
    EXPECT_STREQ(object.getUuid(), "u1");
    EXPECT_TRUE(object.storeValue(u"xmi.id", u"id9", nullptr));
    EXPECT_STREQ(object.storedXid(), "id9");
    // The base knows only its own attributes; false tells the caller that "name" was not stored.
    EXPECT_FALSE(object.storeValue(u"name", u"x", nullptr));
    EXPECT_FALSE(object.internalize(nullptr, nullptr));
    EXPECT_EQ(object.getSubElementKind(u"x"), ZEL_BaseObj::UnknownKind);
}

}  // namespace
