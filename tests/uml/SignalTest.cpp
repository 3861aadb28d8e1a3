// Signals, exceptions and receptions: their exact texts in both naming forms, what the two
// readers take back, and the flat functions of these classes.
#include <cstring>
#include <string>

#include "tests/uml/BehaviorTestSupport.h"
#include "uml/UmlFlat.h"

using namespace umltest;

namespace {

// Pins down the exact text that signals, exceptions and receptions write, and what the two readers
// rebuild from such text. The writing tests take an object from inTable, register plain ids with
// target before adding references to them, and compare form 1 (short tags with attributes) and
// form 0 (long tags with child elements). The reading tests pass a document to readBoth and repeat
// their checks on each object that comes back. The remaining tests look at type and kind queries
// and at the flat functions, which are also called on objects of the wrong class and must then
// answer null or zero and change nothing.
class Signals : public InDocument {};

// The two values a reception inherits. In form 1 they keep a line of their own ahead of the
// reception's attributes, so both short texts below can share this string.
const std::string kReceptionValues1 = "  ownerScope = 'instance' \n  isQuery = 'false' \n";

}  // namespace

// With no references set, form 1 has nothing left to nest and closes its start tag at once. Form 0
// still needs an end tag, because it writes even the plain values as child elements.
TEST_F(Signals, EmptyListsWriteNothingOfTheirOwn) {
    for (const char* kind : {"Signal", "Exception"}) {
        Owned object = inTable(kind, "s1");
        expectText(*object, 1, std::string("<UML:") + kind + " xmi.id = 's1' \n" + kNoName1 + kFlagsLine + "/>\n");
        expectText(*object, 0,
                   std::string("<Behavioral_Elements.Common_Behavior.") + kind + " xmi.id = 's1' >\n" + kNoName0 +
                       longFlags() + "</Behavioral_Elements.Common_Behavior." + kind + ">\n");
    }
}

// Reception and sendAction hold plain ids and stay attributes, while context moves to an element
// because of its uuid. An exception is used so that the text shows which class names the element:
// UML:Signal.context inside UML:Exception.
TEST_F(Signals, EachListIsAnAttributeOrAnElementByItself) {
    Owned object = inTable("Exception", "x1");
    auto& signal = as<uml::Signal>(object);
    // Three ids show how a list is joined: one attribute, with single blanks between the ids in
    // the order they were added.
    for (const char* id : {"r1", "r2", "r3"}) {
        target(id);
        signal.getReception().AddRefTo(id);
    }
    target("a1");
    signal.getSendAction().AddRefTo("a1");
    // A uuid reference is written as xmi.uuidref without its "uuid=" prefix. A plain attribute
    // list has no way to mark that, so this entry decides the shape of the whole context list.
    signal.getContext().AddRefTo("uuid=u-f");
    expectText(*object, 1,
               "<UML:Exception xmi.id = 'x1' \n" + kNoName1 + kFlagsLine +
                   "\n  reception = 'r1 r2 r3' sendAction = 'a1' >\n"
                   "  <UML:Signal.context>\n"
                   "    <UML:BehavioralFeature xmi.uuidref = 'u-f'/>\n"
                   "  </UML:Signal.context>\n"
                   "</UML:Exception>\n");
    // Form 0 turns each list into an element, in the fixed order reception, context, sendAction,
    // although context was filled last here. The searched text runs to the end tag, so nothing may
    // follow sendAction.
    const std::string long_ = written(*object, 0);
    EXPECT_NE(long_.find("  <Behavioral_Elements.Common_Behavior.Signal.reception>\n"
                         "    <Behavioral_Elements.Common_Behavior.Reception xmi.idref = 'r1'/>\n"
                         "    <Behavioral_Elements.Common_Behavior.Reception xmi.idref = 'r2'/>\n"
                         "    <Behavioral_Elements.Common_Behavior.Reception xmi.idref = 'r3'/>\n"
                         "  </Behavioral_Elements.Common_Behavior.Signal.reception>\n"
                         "  <Behavioral_Elements.Common_Behavior.Signal.context>\n"
                         "    <Foundation.Core.BehavioralFeature xmi.uuidref = 'u-f'/>\n"
                         "  </Behavioral_Elements.Common_Behavior.Signal.context>\n"
                         "  <Behavioral_Elements.Common_Behavior.Signal.sendAction>\n"
                         "    <Behavioral_Elements.Common_Behavior.SendAction xmi.idref = 'a1'/>\n"
                         "  </Behavioral_Elements.Common_Behavior.Signal.sendAction>\n"
                         "</Behavioral_Elements.Common_Behavior.Exception>\n"),
              std::string::npos)
        << long_;
    // Compares against the text just produced: writing must leave the object as it was, so that
    // another write gives the same result.
    expectText(*object, 0, long_);

    // One id that is not simple takes its whole list to the element.
    signal.getContext().AddRefTo("a1");
    // a1 is a plain id and would fit an attribute, yet it follows u-f into the element, which
    // keeps the order in which the two were added.
    const std::string text = written(*object, 1);
    EXPECT_NE(text.find("  <UML:Signal.context>\n    <UML:BehavioralFeature xmi.uuidref = 'u-f'/>\n"
                        "    <UML:BehavioralFeature xmi.idref = 'a1'/>\n  </UML:Signal.context>\n"),
              std::string::npos)
        << text;
    // The list must not be split: an attribute next to the element would state a1 twice.
    EXPECT_EQ(text.find("context = '"), std::string::npos);
    for (Owned& read : readBoth(text, table_)) EXPECT_EQ(as<uml::Signal>(read).getContext().Count(), 2);

    // The double blank after r1 and the blank before a1 must not produce empty entries. Positions
    // count from 1, so an empty entry would push r2 out of position 2 and raise the count above 3.
    const std::string threeIds = "<UML:Signal reception = 'r1  r2 r3' context = 'c1' sendAction = ' a1 a2'/>";
    for (Owned& read : readBoth(threeIds, table_)) {
        auto& s = as<uml::Signal>(read);
        EXPECT_EQ(s.getReception().Count(), 3);
        EXPECT_STREQ(s.getReception().ItemRef(2), "anid=r2");
        EXPECT_EQ(s.getContext().Count(), 1);
        EXPECT_STREQ(s.getSendAction().ItemRef(2), "anid=a2");
    }
}

// The kind query knows the feature as a reference, but neither writing nor reading handles it. A
// kind of NonCompositeRef therefore does not prove that a reader will keep the element.
TEST(SignalBackEnds, OccurrencesAreNeitherWrittenNorRead) {
    Owned object(UMLCreate("Signal"));
    EXPECT_EQ(object->getSubElementKind(u"UML:Signal.occurrence"), ZEL_BaseObj::NonCompositeRef);
    EXPECT_EQ(object->getSubElementKind(u"Behavioral_Elements.Common_Behavior.Signal.occurrence"),
              ZEL_BaseObj::NonCompositeRef);
    // "back" serves as a marker: finding it in either form would show that the collection had been
    // written, whatever tag or attribute carried it.
    as<uml::Signal>(object).getOccurrence().AddRefTo("uuid=back");
    for (int32_t form : {0, 1}) EXPECT_EQ(written(*object, form).find("back"), std::string::npos);
    // Offers one occurrence as an attribute and one as an element, so a count of 0 rules out both
    // ways in.
    const char* text = "<UML:Exception occurrence = 'e1'><UML:Signal.occurrence><UML:SignalEvent xmi.idref = 'e2'/>"
                       "</UML:Signal.occurrence></UML:Exception>";
    for (Owned& read : readBoth(text)) EXPECT_EQ(as<uml::Signal>(read).getOccurrence().Count(), 0);
    // False tells the caller that the name was not taken, for the element's reference as well as
    // for the attribute.
    EXPECT_FALSE(object->storeReference(u"UML:Signal.occurrence", u"xmi.idref", u"e3"));
    EXPECT_FALSE(object->storeValue(u"occurrence", u"e4", nullptr));
}

// The name test follows inheritance upwards and compares case exactly, so "exception" is refused.
// Reception is refused too: a signal lists receptions but does not derive from them.
TEST(SignalKinds, AnExceptionIsASignalAndNotTheOtherWayRound) {
    Owned signal(UMLCreate("Signal")), exception(UMLCreate("Exception"));
    expectIsA(*exception, {"Exception", "Signal", "Classifier", "GeneralizableElement", "Namespace", "ModelElement"},
              {"exception", "Reception"});
    expectIsA(*signal, {"Signal"}, {"Exception"});
    EXPECT_STREQ(exception->getClassType(), "Exception");
    // The flat functions accept any object, test its class themselves and return the address of
    // the object's own collection, not of a copy. An object of another class yields null.
    EXPECT_EQ(getReception(exception.get()), &as<uml::Signal>(exception).getReception());
    EXPECT_EQ(getOccurrence_Signal(exception.get()), &as<uml::Signal>(exception).getOccurrence());
    EXPECT_EQ(getOccurrence(exception.get()), nullptr);  // the operation's
    Owned reception(UMLCreate("Reception"));
    EXPECT_EQ(getContext(reception.get()), nullptr);
    EXPECT_EQ(getContext(signal.get()), &as<uml::Signal>(signal).getContext());
    using K = ZEL_BaseObj;
    // A feature is known under the class that declares it: an exception accepts
    // UML:Signal.reception but not UML:Exception.reception. A reception declares its own isRoot,
    // so the tag of GeneralizableElement is unknown to it.
    expectKinds({
        {"Exception", u"UML:Signal.reception", K::NonCompositeRef},
        {"Exception", u"UML:Signal.context", K::NonCompositeRef},
        {"Signal", u"UML:Signal.sendAction", K::NonCompositeRef},
        {"Signal", u"UML:Classifier.feature", K::CompositeRef},
        {"Signal", u"UML:Exception.reception", K::UnknownKind},
        {"Reception", u"UML:Reception.signal", K::NonCompositeRef},
        {"Reception", u"Behavioral_Elements.Common_Behavior.Reception.specification", K::ScalarValuedAtt},
        {"Reception", u"UML:Reception.isRoot", K::ScalarValuedAtt},
        {"Reception", u"UML:Reception.isAbstract", K::ScalarValuedAtt},
        {"Reception", u"UML:GeneralizableElement.isRoot", K::UnknownKind},
        {"Reception", u"UML:BehavioralFeature.parameter", K::CompositeRef},
        {"Reception", u"UML:Feature.owner", K::NonCompositeRef},
    });
}

// A reception's specification counts as simple when null; the three flags are always written.
TEST_F(Signals, ReceptionTextsInBothForms) {
    Owned object = inTable("Reception", "r1");
    // The unset signal leaves no trace, whereas the null specification still writes an empty
    // attribute. With every value in an attribute, the tag can close itself.
    expectText(*object, 1,
               "<UML:Reception xmi.id = 'r1' \n" + kNoName1 + kReceptionValues1 +
                   "  specification = '' isRoot = 'false' isLeaf = 'false' isAbstract = 'false' />\n");
    // Inherited values come first, then the reception's own. The blank before the closing slash
    // after ownerScope, and its absence after the flags, are part of the expected text.
    const std::string long_ =
        "<Behavioral_Elements.Common_Behavior.Reception xmi.id = 'r1' >\n" + kNoName0 +
        "  <Foundation.Core.Feature.ownerScope xmi.value = \"instance\" />\n"
        "  <Foundation.Core.BehavioralFeature.isQuery xmi.value = \"false\"/>\n"
        "  <Behavioral_Elements.Common_Behavior.Reception.specification>"
        "</Behavioral_Elements.Common_Behavior.Reception.specification>\n"
        "  <Behavioral_Elements.Common_Behavior.Reception.isRoot xmi.value = \"false\"/>\n"
        "  <Behavioral_Elements.Common_Behavior.Reception.isLeaf xmi.value = \"false\"/>\n"
        "  <Behavioral_Elements.Common_Behavior.Reception.isAbstract xmi.value = \"false\"/>\n"
        "</Behavioral_Elements.Common_Behavior.Reception>\n";
    EXPECT_EQ(written(*object, 0), long_);

    auto& reception = as<uml::Reception>(object);
    target("s1");
    reception.setSignal_ref("s1");
    reception.setIsLeaf(true);
    // The tab makes the text no longer simple, so the specification leaves the attribute line and
    // becomes an element with the tab written as a character reference.
    reception.setSpecification("when\tready");
    expectText(*object, 1,
               "<UML:Reception xmi.id = 'r1' \n" + kNoName1 + kReceptionValues1 +
                   "  isRoot = 'false' isLeaf = 'true' isAbstract = 'false' \n"
                   "  signal = 's1' >\n"
                   "  <UML:Reception.specification>when&#x0009;ready</UML:Reception.specification>\n"
                   "</UML:Reception>\n");
    // The long form must give back the tab itself. The signal set as "s1" returns as "anid=s1",
    // the stored spelling of a plain id.
    for (Owned& read : readBoth(written(*object, 0), table_)) {
        EXPECT_STREQ(as<uml::Reception>(read).getSpecification(), "when\tready");
        EXPECT_TRUE(as<uml::Reception>(read).isLeaf());
        EXPECT_STREQ(as<uml::Reception>(read).getSignal_ref(), "anid=s1");
    }
}

TEST(ReceptionReading, FlagsAreTrueOnlyForTrueAndTheLastSignalElementStays) {
    // The documents give the flags as attributes, then as the reception's own elements, one of
    // them without a value, and last under GeneralizableElement, which a reception ignores.
    struct Case {
        const char* text;
        bool root, leaf, abstract;
    } cases[] = {
        {"<UML:Reception isRoot = 'true' isLeaf = 'TRUE' isAbstract = 'True'/>", true, false, false},
        {"<UML:Reception><UML:Reception.isLeaf xmi.value = 'true'/><UML:Reception.isAbstract/></UML:Reception>", false,
         true, false},
        {"<UML:Reception><UML:GeneralizableElement.isRoot xmi.value = 'true'/></UML:Reception>", false, false, false},
    };
    for (const Case& c : cases)
        for (Owned& read : readBoth(c.text)) {
            auto& r = as<uml::Reception>(read);
            EXPECT_EQ(r.isRoot(), c.root) << c.text;
            EXPECT_EQ(r.isLeaf(), c.leaf) << c.text;
            EXPECT_EQ(r.isAbstract(), c.abstract) << c.text;
        }
    // Attribute and element compete for one reference. The attribute offers a and drops b, then
    // the element's children replace it with s1 and finally s2.
    const char* twoSignals = "<UML:Reception signal = 'a b'><UML:Reception.signal><UML:Signal xmi.idref = 's1'/>"
                             "<UML:Signal xmi.idref = 's2'/></UML:Reception.signal></UML:Reception>";
    for (Owned& read : readBoth(twoSignals)) EXPECT_STREQ(as<uml::Reception>(read).getSignal_ref(), "anid=s2");
    // Without the element, the first id of the attribute list stays. The escaped ampersand is
    // decoded exactly once.
    for (Owned& read : readBoth("<UML:Reception signal = 'a b' specification = 'x &amp; y'/>")) {
        EXPECT_STREQ(as<uml::Reception>(read).getSignal_ref(), "anid=a");
        EXPECT_STREQ(as<uml::Reception>(read).getSpecification(), "x & y");
    }
}

TEST(ReceptionFlat, SuffixedFunctionsOfTheReceptionOnly) {
    Owned reception(UMLCreate("Reception")), klass(UMLCreate("Class")), operation(UMLCreate("Operation"));
    setSignal_Reception_ref(reception.get(), "s7");
    EXPECT_STREQ(getSignal_Reception_ref(reception.get()), "anid=s7");
    // With a null buffer and size 0 the call still returns the full length, 7 for "anid=s7", so a
    // caller can ask for the size first.
    EXPECT_EQ(VBgetSignal_Reception_ref(reception.get(), nullptr, 0), 7);
    EXPECT_EQ(getSignal_ref(reception.get()), nullptr);  // the send action's
    // Any nonzero number counts as true and reads back as 1. Cutting 256 down to a byte would give
    // 0, which makes it a useful probe.
    setIsRoot_Reception(reception.get(), 256);
    EXPECT_EQ(isRoot_Reception(reception.get()), 1);
    EXPECT_EQ(isRoot(reception.get()), 0);  // a reception is no generalizable element
    // A class has an isRoot of its own, but the suffixed setter must not reach it.
    setIsRoot_Reception(klass.get(), 1);
    EXPECT_EQ(isRoot(klass.get()), 0);
    setIsAbstract_Reception(reception.get(), -1);
    EXPECT_EQ(isAbstract_Reception(reception.get()), 1);
    // Zero is also the answer for an object of the wrong class, so it does not prove that a
    // reception's flag is false.
    EXPECT_EQ(isLeaf_Reception(operation.get()), 0);

    setSpecification_Reception(reception.get(), "on reset");
    char buffer[8];
    // The filler reveals how far the copy goes. With size 5, "on re" is copied without a
    // terminator, the sixth byte keeps its x, and the result 8 is the length of the whole text.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(VBgetSpecification_Reception(reception.get(), buffer, 5), 8);
    EXPECT_EQ(std::string(buffer, 6), "on rex");
    EXPECT_EQ(getSpecification_Operation(reception.get()), nullptr);
    EXPECT_EQ(getSpecification_Reception(operation.get()), nullptr);

    Owned signal(UMLCreate("Signal"));
    // When one side has the wrong class, neither side may change; a half-made link would show up
    // in the signal's list.
    setSignal_Reception_and_inverse(operation.get(), signal.get());  // an operation is no reception
    EXPECT_EQ(as<uml::Signal>(signal).getReception().Count(), 0);
    Owned send(UMLCreate("SendAction"));
    setReception_and_inverse(signal.get(), send.get());  // a send action is no reception
    EXPECT_EQ(as<uml::Signal>(signal).getReception().Count(), 0);
    EXPECT_EQ(getSignal_ref(send.get()), nullptr);
}

// A setter handed the text it holds copies it before it frees the old one.
TEST(BehaviorSetters, TakeTheTextTheyHoldBack) {
    // Each row names a class, its setter and getter, a text to store and the text expected back. A
    // plain id gains "anid=" and a web address "pntr=", while texts that already start with
    // "uuid=" or "href=" stay as they are. Handing the held text back must not add a second
    // prefix.
    expectSelfAssignmentIsSafe({
        {"Reception", &setSpecification_Reception, &getSpecification_Reception, "on reset", "on reset"},
        {"Reception", &setSignal_Reception_ref, &getSignal_Reception_ref, "s1", "anid=s1"},
        {"CallAction", &setOperation_ref, &getOperation_ref, "uuid=u-o", "uuid=u-o"},
        {"Argument", &setAction_Argument_ref, &getAction_Argument_ref, "http://x/a", "pntr=http://x/a"},
        {"DataValue", &setComponentInstance_ref, &getComponentInstance_ref, "c1", "anid=c1"},
        {"Stimulus", &setDispatchAction_ref, &getDispatchAction_ref, "href=A.xml|a1", "href=A.xml|a1"},
        {"AttributeLink", &setValue_AttributeLink_ref, &getValue_AttributeLink_ref, "v1", "anid=v1"},
        {"LinkEnd", &setAssociationEnd_LinkEnd_ref, &getAssociationEnd_LinkEnd_ref, "e1", "anid=e1"},
        {"UninterpretedAction", &setState2_ref, &getState2_ref, "st", "anid=st"},
    });
}
