// The held-value kinds and the nested enumeration, on the generator's probe library: exact
// texts in both forms, both readers, ownership of the anys, and the round trip of its classes.
#include <sstream>
#include <string>
#include <vector>

#include "probe/ProbeClasses.h"
#include "probe/ProbeEntry.h"
#include "probe/ProbeFeatures.h"
#include "probe/ProbeFlat.h"
#include "probe/ProbeSamples.h"
#include "runtime/SimpleCollMembers.h"
#include "tests/support/RoundTripTests.h"
#include "typecodes/DalloweFactory.h"

namespace {

struct Probe {
    static ZEL_BaseObj* create(const char* name) { return ProbeCreate(name); }
    static void destroy(ZEL_BaseObj* object) { ProbeDestroy(object); }
    static ZEL_Context& context() { return ProbeContext; }
};
using Owned = modeltest::Owned<Probe>;
using modeltest::written;

#define CLASS_CASE(Class, Package) \
    modeltest::ClassCase{#Class, Package, &modeltest::fillAs<probe::Class, &probe::samples::fillSample>},
const modeltest::ClassCase kClasses[] = {PROBE_CLASSES(CLASS_CASE)};
#undef CLASS_CASE

using ProbeRoundTrip = modeltest::RoundTrip<Probe>;
TEST_P(ProbeRoundTrip, EachFormThroughBothReaders) { eachFormThroughBothReaders(); }
TEST_P(ProbeRoundTrip, EachFormInADocumentThroughTheEventReader) { eachFormInADocumentThroughTheEventReader(); }
INSTANTIATE_TEST_SUITE_P(EveryClass, ProbeRoundTrip, ::testing::ValuesIn(kClasses), modeltest::caseName);

CORBA_Any* any(int32_t value) {
    auto* made = new CORBA_Any;
    made->setLong(value);
    return made;
}

// A gauge with a value of each kind: the range 1..-1 ordered, the reading "r & s", a
// boolean type code, the samples 4 and "four", pulsed as its fallback.
Owned filled() {
    Owned object(ProbeCreate("Gauge"));
    auto& gauge = dynamic_cast<probe::Gauge&>(*object);
    object->setXid("g1");
    gauge.getRange().lower = 1;
    gauge.getRange().upper = -1;
    gauge.getRange().is_ordered = true;
    gauge.getReading()->setString("r & s");
    gauge.getCode().setTC(DalloweCreate("XMI.CorbaTcBoolean"));
    gauge.getSamples().Add(any(4));
    auto* four = new CORBA_Any;
    four->setString("four");
    gauge.getSamples().Add(four);
    gauge.setFallback(probe::Item::ModeKind_pulsed);
    return object;
}

TEST(HeldValues, ExactTextsInBothForms) {
    Owned object = filled();
    EXPECT_EQ(written(*object, 0),
              "<Probe.Gauge xmi.id = 'g1' >\n"
              "  <Probe.Item.label></Probe.Item.label>\n"
              "  <Probe.Item.mode xmi.value = \"steady\" />\n"
              "  <Probe.Gauge.range>\n"
              "    <XMI.field>1</XMI.field>\n"
              "    <XMI.field>-1</XMI.field>\n"
              "    <XMI.field>true</XMI.field>\n"
              "    <XMI.field>false</XMI.field>\n"
              "  </Probe.Gauge.range>\n"
              "  <Probe.Gauge.reading>\n"
              "    <XMI.any xmi.type = 'string' xmi.name = ''>r &amp; s</XMI.any>\n"
              "  </Probe.Gauge.reading>\n"
              "  <Probe.Gauge.code>\n"
              "    <XMI.CorbaTypeCode>\n"
              "      <XMI.CorbaTcBoolean/>\n"
              "    </XMI.CorbaTypeCode>\n"
              "  </Probe.Gauge.code>\n"
              "  <Probe.Gauge.samples>\n"
              "    <XMI.any xmi.type = 'long' xmi.name = ''>4</XMI.any>\n"
              "  </Probe.Gauge.samples>\n"
              "  <Probe.Gauge.samples>\n"
              "    <XMI.any xmi.type = 'string' xmi.name = ''>four</XMI.any>\n"
              "  </Probe.Gauge.samples>\n"
              "  <Probe.Gauge.fallback xmi.value = \"pulsed\" />\n"
              "</Probe.Gauge>\n");
    // The held values never go into the attribute list, and take the short name.
    EXPECT_EQ(written(*object, 1),
              "<Probe:Gauge xmi.id = 'g1' \n"
              "  label = '' mode = 'steady' \n"
              "  fallback = 'pulsed' >\n"
              "  <Probe:Gauge.range>\n"
              "    <Model:MultiplicityType lower = '1' upper = '-1' is_ordered = 'true' is_unique = 'false' />\n"
              "  </Probe:Gauge.range>\n"
              "  <Probe:Gauge.reading>\n"
              "    <XMI.any xmi.type = 'string' xmi.name = ''>r &amp; s</XMI.any>\n"
              "  </Probe:Gauge.reading>\n"
              "  <Probe:Gauge.code>\n"
              "    <XMI.CorbaTypeCode>\n"
              "      <XMI.CorbaTcBoolean/>\n"
              "    </XMI.CorbaTypeCode>\n"
              "  </Probe:Gauge.code>\n"
              "  <Probe:Gauge.samples>\n"
              "    <XMI.any xmi.type = 'long' xmi.name = ''>4</XMI.any>\n"
              "  </Probe:Gauge.samples>\n"
              "  <Probe:Gauge.samples>\n"
              "    <XMI.any xmi.type = 'string' xmi.name = ''>four</XMI.any>\n"
              "  </Probe:Gauge.samples>\n"
              "</Probe:Gauge>\n");
    // A negative form: the short object tag, but the long names of the held values.
    const std::string negative = written(*object, -1);
    EXPECT_EQ(negative.rfind("<Probe:Gauge xmi.id = 'g1' >\n  <Probe:Item.label>", 0), 0u) << negative;
    EXPECT_NE(negative.find("  <Probe.Gauge.range>\n    <Model:MultiplicityType "), std::string::npos) << negative;
    EXPECT_NE(negative.find("  <Probe.Gauge.samples>\n"), std::string::npos) << negative;
}

TEST(HeldValues, BothReadersReadEveryKindBack) {
    Owned original = filled();
    for (int32_t form : {0, 1}) {
        const std::string text = written(*original, form);
        for (Owned& copy : modeltest::readBoth<Probe>(text)) {
            ASSERT_NE(copy, nullptr);
            auto& gauge = dynamic_cast<probe::Gauge&>(*copy);
            EXPECT_EQ(gauge.getRange().lower, 1);
            EXPECT_EQ(gauge.getRange().upper, -1);
            EXPECT_TRUE(gauge.getRange().is_ordered);
            EXPECT_STREQ(gauge.getReading()->getString(), "r & s");
            EXPECT_NE(gauge.getCode().getTC(), nullptr);
            ASSERT_EQ(gauge.getSamples().Count(), 2);
            EXPECT_EQ(dynamic_cast<CORBA_Any*>(gauge.getSamples().Item(1))->getLong(), 4);
            EXPECT_STREQ(dynamic_cast<CORBA_Any*>(gauge.getSamples().Item(2))->getString(), "four");
            EXPECT_EQ(gauge.getFallback(), probe::Item::ModeKind_pulsed);
            EXPECT_EQ(written(*copy, form), text);
        }
    }
}

// An any whose destruction is counted.
int anysDestroyed = 0;
struct CountedAny : CORBA_Any {
    ~CountedAny() override { ++anysDestroyed; }
};

TEST(HeldValues, TheAnyIsNeverNullAndBelongsToTheObject) {
    Owned object(ProbeCreate("Gauge"));
    auto& gauge = dynamic_cast<probe::Gauge&>(*object);
    ASSERT_NE(gauge.getReading(), nullptr);
    EXPECT_EQ(gauge.getReading()->getTp(), CORBA_Any::anyEmpty);
    anysDestroyed = 0;
    auto* first = new CountedAny;
    gauge.setReading(first);
    gauge.setReading(first);  // the same one stays alive
    EXPECT_EQ(anysDestroyed, 0);
    EXPECT_EQ(gauge.getReading(), first);
    gauge.setReading(nullptr);  // a new empty one takes its place
    EXPECT_EQ(anysDestroyed, 1);
    ASSERT_NE(gauge.getReading(), nullptr);
    EXPECT_EQ(gauge.getReading()->getTp(), CORBA_Any::anyEmpty);
    EXPECT_NE(written(*object, 0).find("  <Probe.Gauge.reading>\n    <XMI.any ></XMI.any>\n  </Probe.Gauge.reading>\n"),
              std::string::npos);
    gauge.setReading(new CountedAny);
    object.reset();
    EXPECT_EQ(anysDestroyed, 2);
    // A flat handle of another class has none.
    Owned item(ProbeCreate("Item"));
    EXPECT_EQ(getReading(item.get()), nullptr);
}

TEST(HeldValues, TheAnysOfACollection) {
    Owned object(ProbeCreate("Gauge"));
    auto& gauge = dynamic_cast<probe::Gauge&>(*object);
    // A member that is no any is passed over by the writer.
    gauge.getSamples().Add(new StringSimpleCollMember("not an any"));
    gauge.getSamples().Add(any(9));
    const std::string text = written(*object, 0);
    EXPECT_EQ(text.find("not an any"), std::string::npos);
    EXPECT_NE(text.find("<XMI.any xmi.type = 'long' xmi.name = ''>9</XMI.any>"), std::string::npos);
    // What the event-driven reader is handed is held by the object until it stores it.
    ZEL_SubstitutableBase* fresh = object->getCVA_SB_Ptr(u"Probe:Gauge.samples");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(object->getCVA_SB_Ptr(u"Probe.Gauge.samples"), fresh);  // the first one is gone
    EXPECT_FALSE(object->storeCVA_SB_Attr(u"Probe.Gauge.samples", nullptr));
    EXPECT_EQ(gauge.getSamples().Count(), 2);
    // storeValue takes an any given as its third argument.
    EXPECT_TRUE(object->storeValue(u"Probe:Gauge.samples", nullptr, any(3)));
    EXPECT_EQ(gauge.getSamples().Count(), 3);
    // The held value's parts as the event-driven reader takes them.
    EXPECT_EQ(object->getCVA_SB_Ptr(u"Probe:Gauge.reading"), static_cast<ZEL_SubstitutableBase*>(gauge.getReading()));
    EXPECT_EQ(object->getCVA_SB_Ptr(u"Probe:Gauge.code"), &gauge.getCode());
    EXPECT_EQ(object->getCVA_Struct_Ptr(u"Probe.Gauge.range"), &gauge.getRange());
    EXPECT_EQ(object->getCVA_Struct_Ptr(u"Probe.Gauge.reading"), nullptr);
    EXPECT_FALSE(object->storeCVA_SB_Attr(u"Probe:Gauge.reading", gauge.getReading()));
    EXPECT_EQ(object->getSubElementKind(u"Probe:Gauge.range"), ZEL_BaseObj::StructureValuedAtt);
    for (const char* name : {"Probe.Gauge.reading", "Probe:Gauge.code", "Probe:Gauge.samples"})
        EXPECT_EQ(object->getSubElementKind(xmltext::toWide(name).c_str()), ZEL_BaseObj::SubstitutedBaseAtt) << name;
}

// A samples element without an element inside adds no value through the DOM path and one
// empty value through the event-driven reader, which hands the object a new any.
TEST(HeldValues, AnEmptyValuesElement) {
    const std::string text = "<Probe:Gauge><Probe:Gauge.samples/><Probe.Gauge.samples>text</Probe.Gauge.samples>"
                             "<Probe:Gauge.samples><Other/></Probe:Gauge.samples></Probe:Gauge>";
    Owned dom = modeltest::readDom<Probe>(text), sax = modeltest::readSax<Probe>(text);
    ASSERT_NE(dom, nullptr);
    ASSERT_NE(sax, nullptr);
    // Only the element child counts on the DOM path; it is no "XMI.any", so its value is empty.
    ASSERT_EQ(dynamic_cast<probe::Gauge&>(*dom).getSamples().Count(), 1);
    ZEL_SimpleColl& read = dynamic_cast<probe::Gauge&>(*sax).getSamples();
    ASSERT_EQ(read.Count(), 3);
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(dynamic_cast<CORBA_Any*>(read.Item(i))->getTp(), CORBA_Any::anyEmpty);
}

// A document that ends inside a value: what the reader was filling goes with the object.
TEST(HeldValues, AReadThatStopsInsideAValueLeaksNothing) {
    xmitest::TempDir dir;
    const std::string whole = xmitest::document(
        "<Probe:Gauge><Probe:Gauge.samples><XMI.any xmi.type = 'long' xmi.name = ''>4</XMI.any>"
        "</Probe:Gauge.samples></Probe:Gauge>\n");
    const std::string cut = whole.substr(0, whole.find("4</XMI.any>") + 1);
    const std::string path = dir.write("cut.xml", cut);
    modeltest::Owner<Probe> owner;
    xmitest::Reader reader(initializeImportSax(path.c_str(), nullptr, 0, &ProbeContext, &owner, "top", nullptr, nullptr));
    EXPECT_EQ(importParseOK(reader.get()), 0);
    EXPECT_TRUE(owner.objects.empty());  // the sanitizer build sees anything left behind
}

// What a walk of the object hands over: each feature once, the base's first, every held value
// as the object holds it.
struct Recorder {
    std::vector<std::string> seen;
    const void* held[4] = {};
    void string(const char* label, const char* text) { seen.push_back(std::string(label) + "=" + (text ? text : "")); }
    void enumeration(const char* label, int32_t value) { seen.push_back(label + std::string("=") + std::to_string(value)); }
    void structure(const char* label, mof::_MultiplicityType& value) { keep(label, 0, &value); }
    void any(const char* label, CORBA_Any* value) { keep(label, 1, value); }
    void typeCode(const char* label, CORBA_TypeCode& value) { keep(label, 2, &value); }
    void anys(const char* label, ZEL_SimpleColl& value) { keep(label, 3, &value); }
    void parts(const char* label, ZEL_ObjectColl& value) { seen.push_back(label + std::string("#") + std::to_string(value.Count())); }
    void keep(const char* label, int i, const void* value) {
        seen.push_back(label);
        held[i] = value;
    }
};

TEST(FeatureWalk, HandsOverEveryFeatureOnceWithTheValuesHeld) {
    Owned object = filled();
    auto& gauge = dynamic_cast<probe::Gauge&>(*object);
    gauge.setLabel("g");
    gauge.getParts().Add(ProbeCreate("Item"));
    const std::string before = written(*object, 0);
    Recorder recorder;
    ASSERT_TRUE(probe::features::visitObject(*object, recorder));
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"Item.label=g", "Item.mode=0", "Gauge.range", "Gauge.reading",
                                                        "Gauge.code", "Gauge.samples", "Gauge.fallback=1",
                                                        "Gauge.parts#1"}));
    EXPECT_EQ(recorder.held[0], &gauge.getRange());
    EXPECT_EQ(recorder.held[1], gauge.getReading());
    EXPECT_EQ(recorder.held[2], &gauge.getCode());
    EXPECT_EQ(recorder.held[3], &gauge.getSamples());
    EXPECT_EQ(written(*object, 0), before);
    // A plain base object has no features to walk.
    Owned base(ProbeCreate("ZEL_BaseObj"));
    EXPECT_FALSE(probe::features::visitObject(*base, recorder));
}

TEST(NestedEnumerations, AreMembersOfTheirClassWithConverters) {
    EXPECT_EQ(probe::Item::string2ModeKind("pulsed"), probe::Item::ModeKind_pulsed);
    EXPECT_EQ(probe::Item::string2ModeKind("Pulsed"), probe::Item::ModeKind_steady);
    EXPECT_EQ(probe::Item::wstring2ModeKind(u"pulsed"), probe::Item::ModeKind_pulsed);
    EXPECT_STREQ(probe::Item::ModeKind2string(static_cast<probe::Item::_ModeKind>(2)), "");
    EXPECT_EQ(std::u16string(probe::Item::ModeKind2wstring(probe::Item::ModeKind_steady)), u"steady");
    Owned gauge(ProbeCreate("Gauge"));
    setFallback(gauge.get(), 1);
    EXPECT_EQ(getFallback(gauge.get()), 1);
    setFallback(gauge.get(), 5);
    EXPECT_NE(written(*gauge, 1).find("fallback = '' >"), std::string::npos);
    for (Owned& copy : modeltest::readBoth<Probe>(written(*gauge, 1)))
        EXPECT_EQ(dynamic_cast<probe::Gauge&>(*copy).getFallback(), probe::Item::ModeKind_steady);
}

}  // namespace
