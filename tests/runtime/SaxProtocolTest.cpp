// The calls the event-driven reader makes on model objects and values, in order, recorded by
// a model whose every operation writes a line: the dispatch on the sub-element kind, the
// field protocol of structures and substitutable values, the reference rule, and who
// destroys what.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bases/ZEL_StructBase.h"
#include "bases/ZEL_SubstitutableBase.h"
#include "runtime/ImportInterface.h"
#include "runtime/SaxContextStack.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_Context.h"
#include "runtime/xmltext/XmlText.h"
#include "tests/runtime/XmiFixtures.h"

using namespace xmitest;
using xmltext::equals;
using xmltext::toNarrow;

namespace {

using Log = std::vector<std::string>;

// Makes null visible in the log, where it has to differ from an empty value, which prints as
// nothing.
std::string text(const XMLCh* value) { return value ? toNarrow(value) : "null"; }

// A structure that records what it receives; fields whose names begin with "f" are
// structures made on the spot, every other name has none.
struct RecStruct : ZEL_StructBase {
    // The log is held by reference, so nested recorders write into one common sequence; it has to
    // outlive them all.
    RecStruct(Log& log, std::string name) : log(log), name(std::move(name)) {}
    void importData(const char16_t* value, const char16_t* field) override {
        log.push_back(name + ".importData(" + text(value) + ", " + text(field) + ")");
    }
    ZEL_StructBase* getFieldPtr(const char16_t* field, int32_t index) override {
        // Written before the name is examined, so a request that is then refused with null still
        // leaves its line.
        log.push_back(name + ".getFieldPtr(" + text(field) + ", " + std::to_string(index) + ")");
        if (!field || field[0] != u'f') return nullptr;
        // A field is made on the first request and kept under its name, so asking again returns
        // the same object. The index is logged but does not select anything. Names are chained
        // with dots: fx asked of R1.S logs as R1.S.fx.
        auto& made = fields[text(field)];
        if (!made) made = std::make_unique<RecStruct>(log, name + "." + text(field));
        return made.get();
    }
    Log& log;
    std::string name;
    std::map<std::string, std::unique_ptr<RecStruct>> fields;
};

// A substitutable value that records what it receives; its one field is "g".
struct RecValue : ZEL_SubstitutableBase {
    // The name is copied here, not moved as in RecStruct, because the initializer of g reads the
    // parameter afterwards and would find it moved from.
    RecValue(Log& log, std::string name) : log(log), name(name), g(log, name + ".g") {}
    void importData(const char16_t* value, const char16_t* field) override {
        log.push_back(name + ".importData(" + text(value) + ", " + text(field) + ")");
    }
    ZEL_StructBase* getFieldPtr(const char16_t* field, int32_t index) override {
        log.push_back(name + ".getFieldPtr(" + text(field) + ", " + std::to_string(index) + ")");
        return equals(field, "g") ? &g : nullptr;
    }
    Log& log;
    std::string name;
    RecStruct g;
};

// Answers the sub-element kind by the tag; keeps parts under "Rec.parts" and top-level
// objects under "top"; holds a member (class-valued) under "Rec.member" and
// "Rec.othermember", but refuses it under the latter.
class Recorder : public ZEL_BaseObj {
public:
    // The inner recorder is made without a member of its own; otherwise each one would build
    // another without end. Its name gets the suffix .m, which is how the log tells calls on the
    // member from calls on its holder.
    Recorder(Log& log, std::string name, bool withMember = true) : log_(log), name_(name), value_(log, name + ".V"),
          structure_(log, name + ".S") {
        if (withMember) member_ = std::make_unique<Recorder>(log, name + ".m", false);
    }
    // Counts members too, so destroying an object made by RecContext adds two: itself and its
    // member. The counter is shared by all tests and not reset, which is why each test compares
    // with the value it saw at its start.
    ~Recorder() override { ++destroyed; }
    static int destroyed;
    const std::string& name() const { return name_; }

    SubElementKind getSubElementKind(const XMLCh* tag) override {
        log_.push_back(name_ + ".getSubElementKind(" + text(tag) + ")");
        // The number decides which call the reader makes next: 1 leads to storeValue, 2 to
        // getCVA_Ptr, 3 to getCVA_SB_Ptr, 4 to getCVA_Struct_Ptr, 5 to storeReference, and 6 to
        // CreateObject and storeContainedObject. The 9 matches none of these, and its element is
        // expected to be passed over just like one whose tag is missing from the map.
        static const std::map<std::string, int> kinds = {
            {"Rec.scalar", 1}, {"Rec.member", 2},  {"Rec.othermember", 2}, {"Rec.nomember", 2},
            {"Rec.value", 3},  {"Rec.novalue", 3}, {"Rec.struct", 4},      {"Rec.nostruct", 4},
            {"Rec.ref", 5},    {"Rec.parts", 6},   {"Rec.refused", 6},     {"Rec.weird", 9}};
        auto found = kinds.find(text(tag));
        return found == kinds.end() ? UnknownKind : static_cast<SubElementKind>(found->second);
    }
    ZEL_BaseObj* getCVA_Ptr(const XMLCh* tag) override {
        log_.push_back(name_ + ".getCVA_Ptr(" + text(tag) + ")");
        // Null comes back for Rec.nomember, and for any tag on a recorder built without a member.
        return equals(tag, "Rec.nomember") ? nullptr : member_.get();
    }
    ZEL_SubstitutableBase* getCVA_SB_Ptr(const XMLCh* tag) override {
        log_.push_back(name_ + ".getCVA_SB_Ptr(" + text(tag) + ")");
        return equals(tag, "Rec.value") ? &value_ : nullptr;
    }
    ZEL_StructBase* getCVA_Struct_Ptr(const XMLCh* tag) override {
        log_.push_back(name_ + ".getCVA_Struct_Ptr(" + text(tag) + ")");
        return equals(tag, "Rec.struct") ? &structure_ : nullptr;
    }
    // The result tells the reader whether the object was taken. On false a part made by
    // CreateObject stays with the reader, which has to destroy it, whereas a member still belongs
    // to this recorder.
    bool storeContainedObject(const XMLCh* role, ZEL_BaseObj* object) override {
        auto* part = dynamic_cast<Recorder*>(object);
        log_.push_back(name_ + ".storeContainedObject(" + text(role) + ", " + (part ? part->name() : "?") + ")");
        // Accepted without being put into parts_: member_ already owns this object, and a second
        // owner would delete it twice.
        if (equals(role, "Rec.member")) return true;
        if (!equals(role, "Rec.parts") && !equals(role, "top")) return false;
        parts_.emplace_back(object);
        return true;
    }
    bool storeCVA_SB_Attr(const XMLCh* tag, ZEL_SubstitutableBase* value) override {
        // Compares addresses, so the log proves that the value handed back is the very one
        // getCVA_SB_Ptr gave out.
        log_.push_back(name_ + ".storeCVA_SB_Attr(" + text(tag) + ", " + (value == &value_ ? "V" : "?") + ")");
        return true;
    }
    bool storeValue(const XMLCh* name, const XMLCh* value, ZEL_SubstitutableBase* sub) override {
        // Throws before writing its line, so the failing call leaves no trace in the log.
        if (equals(name, "boom")) throw std::runtime_error("a model object failed");
        log_.push_back(name_ + ".storeValue(" + text(name) + ", " + text(value) + (sub ? ", sub" : "") + ")");
        return true;
    }
    bool storeReference(const XMLCh* role, const XMLCh* attribute, const XMLCh* value) override {
        log_.push_back(name_ + ".storeReference(" + text(role) + ", " + text(attribute) + ", " + text(value) + ")");
        return true;
    }
    // Gives the tests access to the accepted objects, so that they can clear the list and count
    // what is destroyed.
    std::vector<std::unique_ptr<ZEL_BaseObj>>& parts() { return parts_; }

private:
    Log& log_;
    std::string name_;
    std::unique_ptr<Recorder> member_;
    RecValue value_;
    RecStruct structure_;
    std::vector<std::unique_ptr<ZEL_BaseObj>> parts_;
};

int Recorder::destroyed = 0;

// Makes a Recorder for "Rec", named R1, R2 ... in the order made.
class RecContext : public ZEL_Context {
public:
    explicit RecContext(Log& log) : log_(log) {}
    // The caller receives a raw pointer and with it the duty to store or destroy the object. For
    // any other name null is returned and the counter stays put, so the R numbers count just the
    // objects really made.
    ZEL_BaseObj* CreateObject(const char* name) override {
        if (std::string(name) != "Rec") {
            log_.push_back(std::string("create(") + name + ") null");
            return nullptr;
        }
        const std::string made = "R" + std::to_string(++count_);
        log_.push_back(std::string("create(") + name + ") " + made);
        return new Recorder(log_, made);
    }

private:
    Log& log_;
    int count_ = 0;
};

// The order of the members matters. The log comes first because context and owner keep references
// to it, and the reader comes last so that it is destroyed before the context and the owner it was
// given.
struct RecordedRead {
    Log log;
    RecContext context{log};
    // Made without a member, so that it adds no extra object to the counts.
    Recorder owner{log, "owner", false};
    Reader reader;

    void read(const std::string& path) {
        log.clear();
        // The whole document is read inside this call; the tests look at the log and the results
        // right after it. Each finished top-level object is offered to the owner under the role
        // top.
        reader.reset(initializeImportSax(path.c_str(), nullptr, 0, &context, &owner, "top", nullptr, nullptr));
    }
};

// Joining the lines lets a test compare the complete sequence at once, so an extra, missing or
// misplaced call fails.
std::string joined(const Log& log) {
    std::string out;
    for (const std::string& line : log) out += line + "\n";
    return out;
}

// One document covers every kind the recorder knows, with an accepted and a refused variant of
// most. Texts such as lost and no, and attributes called ignored, mark content that must not reach
// any object, so they have no line in the expected log.
TEST(SaxProtocol, EveryCallOnObjectsAndValuesInOrder) {
    TempDir dir;
    const std::string path = dir.write(
        "doc.xml",
        document("<Rec xmi.id = 'a' flag = 'on'>\n"
                 "  <Rec.scalar>x &amp; y</Rec.scalar>\n"
                 "  <Rec.scalar xmi.value = 'v'/>\n"
                 "  <Rec.scalar xmi.value = 'v'>+w</Rec.scalar>\n"
                 "  <Rec.scalar/>\n"
                 "  <Rec.member ignored = '1'><Inner xmi.id = 'm' k = 'mv'><Rec.scalar>in</Rec.scalar></Inner>"
                 "</Rec.member>\n"
                 "  <Rec.othermember><Inner/></Rec.othermember>\n"
                 "  <Rec.nomember><Inner k = 'lost'/></Rec.nomember>\n"
                 "  <Rec.value ignored = '1'>top<f a = '1'>ftext<g/><h/></f></Rec.value>\n"
                 "  <Rec.novalue>lost<f a = '2'/></Rec.novalue>\n"
                 "  <Rec.struct>st<f b = '3'>t<fx c = '4'/><nx/></f><h d = '5'/></Rec.struct>\n"
                 "  <Rec.nostruct><f/></Rec.nostruct>\n"
                 "  <Rec.ref><Rec xmi.idref = 'i' href = 'h'/><Rec href = 'B.xml|b' xml:link = 'simple'/>"
                 "<Rec href = 'http:x'/><Rec xmi.uuid = 'u' xmi.idref = 'j'/><Rec/></Rec.ref>\n"
                 "  <Rec.parts><Rec xmi.id = 'p'/><Unknown><Rec/></Unknown></Rec.parts>\n"
                 "  <Rec.refused><Rec xmi.id = 'q'/></Rec.refused>\n"
                 "  <Rec.weird><Rec.scalar>no</Rec.scalar></Rec.weird>\n"
                 "  <Rec.unknown><Rec.scalar>no</Rec.scalar></Rec.unknown>\n"
                 "</Rec>\n"));
    const int destroyedBefore = Recorder::destroyed;
    RecordedRead sax;
    sax.read(path);
    // A successful read is reported as -1; the failing reads in the tests below report 0.
    EXPECT_EQ(importParseOK(sax.reader.get()), -1);
    // Attributes are stored before any sub-element, and an object is handed on after its end tag,
    // so R1 goes to the owner in the last line. Text also waits for the end of its element: in
    // Rec.value, ftext arrives after g and h, and top after ftext. An xmi.value and the text
    // behind it are joined, v and +w giving v+w. Inner causes no create line because its content
    // is read into the existing member, and the Rec inside Unknown is skipped with its parent, so
    // the next object made is R3.
    EXPECT_EQ(joined(sax.log),
              "create(Rec) R1\n"
              "R1.storeValue(xmi.id, a)\n"
              "R1.storeValue(flag, on)\n"
              "R1.getSubElementKind(Rec.scalar)\n"
              "R1.storeValue(Rec.scalar, x & y)\n"  // appended from its pieces
              "R1.getSubElementKind(Rec.scalar)\n"
              "R1.storeValue(Rec.scalar, v)\n"
              "R1.getSubElementKind(Rec.scalar)\n"
              "R1.storeValue(Rec.scalar, v+w)\n"
              "R1.getSubElementKind(Rec.scalar)\n"
              "R1.storeValue(Rec.scalar, null)\n"
              // class-valued: read into the member, which passes to the owner like a part
              "R1.getSubElementKind(Rec.member)\n"
              "R1.getCVA_Ptr(Rec.member)\n"
              "R1.m.storeValue(xmi.id, m)\n"
              "R1.m.storeValue(k, mv)\n"
              "R1.m.getSubElementKind(Rec.scalar)\n"
              "R1.m.storeValue(Rec.scalar, in)\n"
              "R1.storeContainedObject(Rec.member, R1.m)\n"
              "R1.getSubElementKind(Rec.othermember)\n"
              "R1.getCVA_Ptr(Rec.othermember)\n"
              "R1.storeContainedObject(Rec.othermember, R1.m)\n"  // refused, and still not destroyed
              "R1.getSubElementKind(Rec.nomember)\n"
              "R1.getCVA_Ptr(Rec.nomember)\n"
              // substituted base: each child received by the value, fields through getFieldPtr
              "R1.getSubElementKind(Rec.value)\n"
              "R1.getCVA_SB_Ptr(Rec.value)\n"
              "R1.V.importData(1, a)\n"
              "R1.V.getFieldPtr(g, -1)\n"
              "R1.V.g.importData(null, g)\n"
              "R1.V.getFieldPtr(h, -1)\n"
              "R1.V.importData(ftext, f)\n"
              "R1.V.importData(top, null)\n"
              "R1.storeCVA_SB_Attr(Rec.value, V)\n"
              "R1.getSubElementKind(Rec.novalue)\n"
              "R1.getCVA_SB_Ptr(Rec.novalue)\n"
              // structure: told where its element begins, asked for each child; the attribute
              // element's own text goes to storeValue
              "R1.getSubElementKind(Rec.struct)\n"
              "R1.getCVA_Struct_Ptr(Rec.struct)\n"
              "R1.S.importData(null, null)\n"
              "R1.getCVA_Struct_Ptr(Rec.struct)\n"
              "R1.S.importData(3, b)\n"
              "R1.S.getFieldPtr(fx, -1)\n"
              "R1.S.fx.importData(4, c)\n"
              "R1.S.fx.importData(null, fx)\n"
              "R1.S.getFieldPtr(nx, -1)\n"
              "R1.S.importData(t, f)\n"
              "R1.getCVA_Struct_Ptr(Rec.struct)\n"
              "R1.S.importData(5, d)\n"
              "R1.S.importData(null, h)\n"
              "R1.storeValue(Rec.struct, st)\n"
              "R1.getSubElementKind(Rec.nostruct)\n"
              "R1.getCVA_Struct_Ptr(Rec.nostruct)\n"
              "R1.getCVA_Struct_Ptr(Rec.nostruct)\n"
              // references: the first id or uuid attribute wins over a link; a link is stored once
              "R1.getSubElementKind(Rec.ref)\n"
              "R1.storeReference(Rec.ref, xmi.idref, i)\n"
              "R1.storeReference(Rec.ref, xml:link, B.xml|b)\n"
              "R1.storeReference(Rec.ref, href, http:x)\n"
              "R1.storeReference(Rec.ref, xmi.uuid, u)\n"
              "R1.getSubElementKind(Rec.parts)\n"
              "create(Rec) R2\n"
              "R2.storeValue(xmi.id, p)\n"
              "R1.storeContainedObject(Rec.parts, R2)\n"
              "create(Unknown) null\n"
              "R1.getSubElementKind(Rec.refused)\n"
              "create(Rec) R3\n"
              "R3.storeValue(xmi.id, q)\n"
              "R1.storeContainedObject(Rec.refused, R3)\n"
              "R1.getSubElementKind(Rec.weird)\n"
              "R1.getSubElementKind(Rec.unknown)\n"
              "owner.storeContainedObject(top, R1)\n");
    // The refusal of R1.m under Rec.othermember adds nothing here, since R1 still owns that
    // member.
    EXPECT_EQ(Recorder::destroyed - destroyedBefore, 2);  // R3, refused, with its member
    // The owner's list holds just R1, but R1 owns R2 through its parts, so clearing it destroys
    // both objects and their two members: 2 + 4 = 6.
    sax.owner.parts().clear();
    EXPECT_EQ(Recorder::destroyed - destroyedBefore, 6);  // R1 and R2, each with its member
}

TEST(SaxProtocol, UnfinishedObjectsAreDestroyedOnceAfterAFatalError) {
    TempDir dir;
    // Inner is still open when the end tag of Rec.parts arrives, which makes the document not
    // well-formed. At that point R2 and, inside it, R3 are under construction, and neither has
    // been handed to an owner.
    const std::string broken =
        dir.write("broken.xml", document("<Rec xmi.id = 'a'/>\n"
                                         "<Rec xmi.id = 'b'><Rec.member><Inner/></Rec.member>"
                                         "<Rec.parts><Rec xmi.id = 'c'><Rec.member><Inner k = 'v'>\n"
                                         "</Rec.parts></Rec>\n"));
    const int destroyedBefore = Recorder::destroyed;
    RecordedRead sax;
    sax.read(broken);
    EXPECT_EQ(importParseOK(sax.reader.get()), 0);
    // An error does not take back what was already stored: objects finished earlier stay with the
    // owner.
    ASSERT_EQ(sax.owner.parts().size(), 1u);  // R1, complete before the error
    // R2 and R3 with their members: destroyed by the reader, the members with their objects.
    EXPECT_EQ(Recorder::destroyed - destroyedBefore, 4);
    // The reader has to unwind its stack after a failure as well, or the next read on this context
    // would begin with leftovers.
    EXPECT_TRUE(sax.context.getSaxContextStack()->empty());
    sax.owner.parts().clear();
    // R1 and its member bring the count to 6. A second destruction of anything would have pushed
    // it higher.
    EXPECT_EQ(Recorder::destroyed - destroyedBefore, 6);
}

// The exception comes from the attribute boom on c, at a moment when c has been made and b is
// still open around it. It must not escape from the read but end it and be kept as the parse
// error.
TEST(SaxProtocol, AnExceptionOfAModelObjectEndsTheReadInError) {
    TempDir dir;
    const std::string path =
        dir.write("doc.xml", document("<Rec xmi.id = 'a'/>\n"
                                      "<Rec xmi.id = 'b'><Rec.parts><Rec xmi.id = 'c' boom = '1'/></Rec.parts></Rec>\n"
                                      "<Rec xmi.id = 'd'/>\n"));
    const int destroyedBefore = Recorder::destroyed;
    RecordedRead sax;
    sax.read(path);
    // A reader is returned even though the read failed, since the error can be asked for just
    // through it.
    ASSERT_NE(sax.reader, nullptr);
    EXPECT_EQ(importParseOK(sax.reader.get()), 0);
    const char* reason = nullptr;
    int32_t code = 0;
    // Results the test does not need are passed as null. The reason is the text the exception
    // carried.
    GetParseError(sax.reader.get(), nullptr, &reason, &code, nullptr, nullptr);
    EXPECT_STREQ(reason, "a model object failed");
    EXPECT_EQ(code, 2);
    EXPECT_EQ(sax.owner.parts().size(), 1u);              // a; d was never read
    EXPECT_EQ(Recorder::destroyed - destroyedBefore, 4);  // b and c, each with its member
    EXPECT_TRUE(sax.context.getSaxContextStack()->empty());
}

}  // namespace
