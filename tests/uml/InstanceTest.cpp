// Instances and their kinds, links with their ends, link objects, attribute links and stimuli:
// their exact texts in both naming forms and what the two readers take back.
#include <cstring>
#include <string>
#include <vector>

#include "tests/uml/BehaviorTestSupport.h"
#include "uml/UmlFlat.h"

using namespace umltest;

namespace {

// Checks how instances, links, attribute links and stimuli are written and read back, and how
// their references are set, refused and resolved. A typical test builds an object, fills its
// features out of order, compares the exact text of form 0 (long package names) and form 1 (short
// UML: names), then parses the text with both the DOM and the event-driven reader. Tests on this
// fixture share its document table, which the built objects are created in and which resolves ids
// to objects. The plain TEST cases further down use objects without that table, or a document of
// their own.
class Instances : public InDocument {};

// The text from the first line that holds what to the line that holds until.
std::string between(const std::string& text, const std::string& what, const std::string& until) {
    // When what stands on the very first line, rfind finds no newline and answers npos; adding 1
    // wraps it to 0, which is the start of the text, so that case needs no branch.
    const size_t from = text.rfind('\n', text.find(what)) + 1;
    // The search for until starts at the beginning of the first line, not after what, so until
    // must be specific enough not to match the opening line. The closing newline is part of the
    // result.
    return text.substr(from, text.find('\n', text.find(until, from)) + 1 - from);
}

}  // namespace

TEST_F(Instances, ANewInstanceWritesNoElementOfItsOwn) {
    // With nothing set, form 0 still needs an opening and a closing tag because the name
    // properties are child elements there. Form 1 holds them as attributes and closes the element
    // at once.
    Owned object = inTable("Instance", "i1");
    const std::string long_ = "<Behavioral_Elements.Common_Behavior.Instance xmi.id = 'i1' >\n" + kNoName0 +
                              "</Behavioral_Elements.Common_Behavior.Instance>\n";
    expectText(*object, 0, long_);
    expectText(*object, 1, "<UML:Instance xmi.id = 'i1' \n  name = '' visibility = 'public' isSpecification = 'false' />\n");
    // The subclasses add no text while they are empty: only the tag name differs from that of a
    // plain Instance.
    for (const char* kind : {"Object", "DataValue", "ComponentInstance", "NodeInstance"}) {
        Owned other = inTable(kind, "i1");
        expectText(*other, 1,
                   std::string("<UML:") + kind + " xmi.id = 'i1' \n  name = '' visibility = 'public' isSpecification = 'false' />\n");
    }
}

TEST_F(Instances, SimpleReferencesAreAttributesInDeclarationOrder) {
    enter({"c1", "a1", "l1", "s1", "s3", "ci", "s2"});
    Owned object = inTable("Object", "i1");
    auto& instance = as<uml::Instance>(object);
    // Filled from the last feature to the first: the order written is the features' own.
    instance.getStimulus2().AddRefTo("s2");
    // A bare id is enough for a setter. In form 1 such a simple id can stand in an attribute,
    // while a uuid or href reference needs a child element.
    instance.setComponentInstance_ref("ci");
    instance.getStimulus3().AddRefTo("s3");
    instance.getStimulus1().AddRefTo("s1");
    instance.getLinkEnd().AddRefTo("l1");
    instance.getAttributeLink().AddRefTo("a1");
    instance.getClassifier().AddRefTo("c1");
    expectText(*object, 1,
               "<UML:Object xmi.id = 'i1' \n" + kNoName1 +
                   "  classifier = 'c1' attributeLink = 'a1' linkEnd = 'l1' stimulus1 = 's1' stimulus3 = 's3' "
                   "componentInstance = 'ci' stimulus2 = 's2' />\n");
    // Form 0 has no reference attributes, so here the order shows in the positions of the feature
    // elements.
    const std::string long_ = written(*object, 0);
    std::vector<size_t> at;
    for (const char* feature : {"classifier", "attributeLink", "linkEnd", "stimulus1", "stimulus3",
                                "componentInstance", "stimulus2"})
        at.push_back(long_.find(std::string("<Behavioral_Elements.Common_Behavior.Instance.") + feature + ">"));
    // This must come before the order check. A missing tag gives npos, the largest size_t, so a
    // lost last feature would still count as lying after the one before it.
    for (size_t i = 0; i < at.size(); ++i) ASSERT_NE(at[i], std::string::npos) << i << long_;
    for (size_t i = 1; i < at.size(); ++i) EXPECT_LT(at[i - 1], at[i]) << i;
    // The end mark includes the newline and exactly two spaces before the next tag. The opening
    // tag is followed by a line indented four spaces, so it can't match, and the cut ends at the
    // closing tag. This works because stimulus2 is written after componentInstance.
    EXPECT_EQ(between(long_, "Instance.componentInstance>", "Instance.componentInstance>\n  <"),
              "  <Behavioral_Elements.Common_Behavior.Instance.componentInstance>\n"
              "    <Behavioral_Elements.Common_Behavior.ComponentInstance xmi.idref = 'ci'/>\n"
              "  </Behavioral_Elements.Common_Behavior.Instance.componentInstance>\n");
    expectText(*object, 0, long_);
}

// Each list is judged by itself: one id that is not simple sends only its own list to an element.
TEST_F(Instances, FortyFiveIdsBreakBeforeTheTwentiethAndFortiethAndOneOtherIdMovesTheList) {
    Owned object = inTable("Instance", "i1");
    auto& instance = as<uml::Instance>(object);
    // addSimpleIds fills the list and returns the attribute value expected for it, line breaks
    // included. Both lists are made equally long so that each shows its own breaks.
    const std::string classifiers = addSimpleIds(instance.getClassifier(), "c", 45);
    const std::string senders = addSimpleIds(instance.getStimulus3(), "s", 45);
    // Ids count from 1, so the first line holds c1 to c19, the second c20 to c39 and the last c40
    // to c45: 19 + 20 + 6 = 45. A newline takes the place of the space at each break.
    EXPECT_NE(classifiers.find("c18 c19\nc20 "), std::string::npos);
    EXPECT_NE(classifiers.find("c39\nc40 c41"), std::string::npos);
    expectText(*object, 1,
               "<UML:Instance xmi.id = 'i1' \n" + kNoName1 + "  classifier = '" + classifiers + "' stimulus3 = '" +
                   senders + "' />\n");

    // A uuid can't be told from a plain id inside an attribute, so the 46th reference takes the 45
    // simple ones with it into child elements.
    instance.getStimulus3().AddRefTo("uuid=u-s");
    const std::string text = written(*object, 1);
    // Cutting after the first closing bracket leaves the opening tag alone. It ends in a plain
    // bracket now, as the element has content, and the classifier list with its breaks is
    // unchanged.
    EXPECT_EQ(text.substr(0, text.find(">\n") + 2),
              "<UML:Instance xmi.id = 'i1' \n" + kNoName1 + "  classifier = '" + classifiers + "' >\n");
    EXPECT_EQ(text.find("stimulus3 = '"), std::string::npos);
    EXPECT_NE(text.find("  <UML:Instance.stimulus3>\n    <UML:Stimulus xmi.idref = 's1'/>\n"), std::string::npos);
    // The new reference is the last child because the list is written in the order of adding, and
    // stimulus3 is the last thing written before the instance closes.
    EXPECT_NE(text.find("    <UML:Stimulus xmi.uuidref = 'u-s'/>\n  </UML:Instance.stimulus3>\n</UML:Instance>\n"),
              std::string::npos);
    // Both readers must gather the 45 idref children and the uuidref child into one list, 46 in
    // all, and writing the result again must give the same text, so neither order nor form of
    // reference is lost.
    for (Owned& read : readBoth(text, table_)) {
        EXPECT_EQ(as<uml::Instance>(read).getStimulus3().Count(), 46);
        EXPECT_EQ(as<uml::Instance>(read).getClassifier().Count(), 45);
        EXPECT_EQ(written(*read, 1), text);
    }
}

TEST_F(Instances, AComponentInstanceWritesTheInstancesPartFirst) {
    Owned object = inTable("ComponentInstance", "ci");
    auto& component = as<uml::ComponentInstance>(object);
    // The component's own features are set before the inherited classifier, and resident before
    // nodeInstance, so the expected text can't come from the order of the calls. The uuid
    // references force all three into elements, where the order is easy to see.
    component.getResident().AddRefTo("uuid=u-r");
    component.setNodeInstance_ref("uuid=u-n");
    as<uml::Instance>(object).getClassifier().AddRefTo("uuid=u-c");
    expectText(*object, 1,
               "<UML:ComponentInstance xmi.id = 'ci' \n"
               "  name = '' visibility = 'public' isSpecification = 'false' >\n"
               "  <UML:Instance.classifier>\n    <UML:Classifier xmi.uuidref = 'u-c'/>\n  </UML:Instance.classifier>\n"
               "  <UML:ComponentInstance.nodeInstance>\n    <UML:NodeInstance xmi.uuidref = 'u-n'/>\n"
               "  </UML:ComponentInstance.nodeInstance>\n"
               "  <UML:ComponentInstance.resident>\n    <UML:Instance xmi.uuidref = 'u-r'/>\n"
               "  </UML:ComponentInstance.resident>\n"
               "</UML:ComponentInstance>\n");
    Owned node = inTable("NodeInstance", "ni");
    enter({"c1", "c2"});
    // The same feature name has another element class here: a node instance's residents are
    // written as ComponentInstance, a component instance's as Instance. Two simple ids share one
    // attribute in form 1 but get a child element each in form 0.
    as<uml::NodeInstance>(node).getResident().AddRefTo("c1");
    as<uml::NodeInstance>(node).getResident().AddRefTo("c2");
    expectText(*node, 1, "<UML:NodeInstance xmi.id = 'ni' \n" + kNoName1 + "  resident = 'c1 c2' />\n");
    expectText(*node, 0,
               "<Behavioral_Elements.Common_Behavior.NodeInstance xmi.id = 'ni' >\n" + kNoName0 +
                   "  <Behavioral_Elements.Common_Behavior.NodeInstance.resident>\n"
                   "    <Behavioral_Elements.Common_Behavior.ComponentInstance xmi.idref = 'c1'/>\n"
                   "    <Behavioral_Elements.Common_Behavior.ComponentInstance xmi.idref = 'c2'/>\n"
                   "  </Behavioral_Elements.Common_Behavior.NodeInstance.resident>\n"
                   "</Behavioral_Elements.Common_Behavior.NodeInstance>\n");
}

// An object writes its slots under the instance's names; a slot does not learn its instance.
TEST_F(Instances, SlotsAreWrittenUnderTheInstancesNames) {
    Owned object = inTable("Object", "o1");
    // The new part is handed over as a raw pointer and not deleted here; from Add on it belongs to
    // the slot composition.
    ZEL_BaseObj* slot = UMLCreate("AttributeLink");
    slot->setXid("al1");
    as<uml::Instance>(object).getSlot().Add(slot);
    // Add changes the composition only. Code that needs the way back from a slot to its instance
    // has to set that reference itself.
    EXPECT_EQ(as<uml::AttributeLink>(*slot).getInstance_ref(), nullptr);
    // A part is written in full inside the feature element, indented four spaces below its owner,
    // and its continued attribute line moves with it, from two spaces to six.
    const std::string expected = "<UML:Object xmi.id = 'o1' \n"
                                 "  name = '' visibility = 'public' isSpecification = 'false' >\n"
                                 "  <UML:Instance.slot>\n"
                                 "    <UML:AttributeLink xmi.id = 'al1' \n"
                                 "      name = '' visibility = 'public' isSpecification = 'false' />\n"
                                 "  </UML:Instance.slot>\n"
                                 "</UML:Object>\n";
    expectText(*object, 1, expected);
    for (Owned& read : readBoth(expected, table_)) {
        auto& slots = as<uml::Instance>(read).getSlot();
        ASSERT_EQ(slots.Count(), 1);
        // Collections count from 1. The reader leaves the instance reference null too, since the
        // slot's own element doesn't state one; nesting alone isn't taken as a reference.
        EXPECT_EQ(dynamic_cast<uml::AttributeLink&>(*slots.Item(1)).getInstance_ref(), nullptr);
        // Parts get the document's table as their owner does, so that references held by a nested
        // part can be resolved as well.
        EXPECT_EQ(slots.Item(1)->getRefTable(), table_);
    }
    // An empty composition leaves no trace, not even an empty pair of tags in the long form.
    EXPECT_EQ(written(*inTable("Instance", "i2"), 0).find("Instance.slot"), std::string::npos);
}

TEST_F(Instances, AnAttributeLinkWritesItsFourReferencesInOrder) {
    enter({"at", "v", "i", "le"});
    Owned object = inTable("AttributeLink", "al");
    auto& link = as<uml::AttributeLink>(object);
    // Set in the reverse of the order in which they are written: linkEnd, instance, value,
    // attribute.
    link.setLinkEnd_ref("le");
    link.setInstance_ref("i");
    link.setValue_ref("v");
    link.setAttribute_ref("at");
    expectText(*object, 1,
               "<UML:AttributeLink xmi.id = 'al' \n" + kNoName1 +
                   "  attribute = 'at' value = 'v' instance = 'i' linkEnd = 'le' />\n");
    // A single reference is replaced, so 'v' is gone. The new target lies in another file and
    // can't be an attribute: value alone moves into a child element with an href, and the three
    // simple references stay attributes in their old order.
    link.setValue_ref("href=Other.xml|v9");
    expectText(*object, 1,
               "<UML:AttributeLink xmi.id = 'al' \n" + kNoName1 +
                   "  attribute = 'at' instance = 'i' linkEnd = 'le' >\n"
                   "  <UML:AttributeLink.value>\n"
                   "    <UML:Instance xml:link = 'simple' href = 'Other.xml|v9'/>\n"
                   "  </UML:AttributeLink.value>\n"
                   "</UML:AttributeLink>\n");
    expectText(*object, 0, written(*object, 0));
    const std::string long_ = written(*object, 0);
    // The long tag of a reference carries the package of the class referred to, not that of the
    // class holding it: Attribute is in Foundation.Core, LinkEnd in Common_Behavior.
    for (const char* tag : {"<Foundation.Core.Attribute xmi.idref = 'at'/>",
                            "<Behavioral_Elements.Common_Behavior.LinkEnd xmi.idref = 'le'/>"})
        EXPECT_NE(long_.find(tag), std::string::npos) << long_;
}

// A new link is one closed element; its connection follows its references.
TEST_F(Instances, LinksAndTheirEnds) {
    // Links follow the rule seen with instances: closed at once in form 1, a pair of tags in form
    // 0.
    Owned link = inTable("Link", "k1");
    expectText(*link, 1, "<UML:Link xmi.id = 'k1' \n  name = '' visibility = 'public' isSpecification = 'false' />\n");
    expectText(*link, 0,
               "<Behavioral_Elements.Common_Behavior.Link xmi.id = 'k1' >\n" + kNoName0 +
                   "</Behavioral_Elements.Common_Behavior.Link>\n");

    enter({"i1", "as"});
    ZEL_BaseObj* end = UMLCreate("LinkEnd");
    end->setXid("e1");
    auto& e = as<uml::LinkEnd>(*end);
    e.setInstance_ref("i1");
    // This deliberately names another link than k1, the one that will hold the end. If the writer
    // or a reader took the link from the owner, the difference would show in the text or after
    // reading.
    e.setLink_ref("uuid=u-k");
    ZEL_BaseObj* qualifier = UMLCreate("AttributeLink");
    qualifier->setXid("q1");
    // A composition inside a composition: the qualifier belongs to the end, and the end to the
    // link, so destroying the link has to take both along.
    e.getQualifiedValue().Add(qualifier);
    // The connection is filled before the association and the stimulus are set, yet it is written
    // last. The simple association is an attribute, the uuid stimulus the first child element, and
    // the composition follows.
    as<uml::Link>(link).getConnection().Add(end);
    as<uml::Link>(link).setAssociation_ref("as");
    as<uml::Link>(link).getStimulus().AddRefTo("uuid=u-s");
    const std::string expected = "<UML:Link xmi.id = 'k1' \n" + kNoName1 +
                                 "  association = 'as' >\n"
                                 "  <UML:Link.stimulus>\n"
                                 "    <UML:Stimulus xmi.uuidref = 'u-s'/>\n"
                                 "  </UML:Link.stimulus>\n"
                                 "  <UML:Link.connection>\n"
                                 "    <UML:LinkEnd xmi.id = 'e1' \n"
                                 "      name = '' visibility = 'public' isSpecification = 'false' \n"
                                 "      instance = 'i1' >\n"
                                 "      <UML:LinkEnd.link>\n"
                                 "        <UML:Link xmi.uuidref = 'u-k'/>\n"
                                 "      </UML:LinkEnd.link>\n"
                                 "      <UML:LinkEnd.qualifiedValue>\n"
                                 "        <UML:AttributeLink xmi.id = 'q1' \n"
                                 "          name = '' visibility = 'public' isSpecification = 'false' />\n"
                                 "      </UML:LinkEnd.qualifiedValue>\n"
                                 "    </UML:LinkEnd>\n"
                                 "  </UML:Link.connection>\n"
                                 "</UML:Link>\n";
    expectText(*link, 1, expected);
    // Parts keep what their own elements say, and learn nothing of their owner.
    for (Owned& read : readBoth(expected, table_)) {
        auto& ends = as<uml::Link>(read).getConnection();
        ASSERT_EQ(ends.Count(), 1);
        auto& readEnd = dynamic_cast<uml::LinkEnd&>(*ends.Item(1));
        // The end keeps u-k although it was read inside k1.
        EXPECT_STREQ(readEnd.getLink_ref(), "uuid=u-k");
        ASSERT_EQ(readEnd.getQualifiedValue().Count(), 1);
        // The qualifier's element names no link end, so its reference stays null even though it
        // sits inside one.
        EXPECT_EQ(dynamic_cast<uml::AttributeLink&>(*readEnd.getQualifiedValue().Item(1)).getLinkEnd_ref(), nullptr);
    }
    // Two ends in one link, of which only the first names its link. The next checks show that the
    // reference comes from the attribute and not from the nesting: 'k2' is read as "anid=k2", and
    // the second end has null.
    const char* twoEnds = "<UML:Link xmi.id = 'k2'><UML:Link.connection>"
                          "<UML:LinkEnd xmi.id = 'a' link = 'k2'/><UML:LinkEnd xmi.id = 'b'/>"
                          "</UML:Link.connection></UML:Link>";
    for (Owned& read : readBoth(twoEnds, table_)) {
        auto& ends = as<uml::Link>(read).getConnection();
        ASSERT_EQ(ends.Count(), 2);
        EXPECT_STREQ(ends.Item(1)->getXid(), "a");
        EXPECT_STREQ(dynamic_cast<uml::LinkEnd&>(*ends.Item(1)).getLink_ref(), "anid=k2");
        EXPECT_EQ(dynamic_cast<uml::LinkEnd&>(*ends.Item(2)).getLink_ref(), nullptr);
    }
}

TEST_F(Instances, ALinksStimuliAreOneAttributeOrOneElement) {
    Owned link = inTable("Link", "k1");
    auto& stimuli = as<uml::Link>(link).getStimulus();
    // 25 ids need one break, before the twentieth, so s1 to s19 are on the first line and s20 to
    // s25 on the second.
    const std::string ids = addSimpleIds(stimuli, "s", 25);
    EXPECT_NE(ids.find("s19\ns20"), std::string::npos);
    expectText(*link, 1, "<UML:Link xmi.id = 'k1' \n" + kNoName1 + "  stimulus = '" + ids + "' />\n");
    // An href has the same effect as a uuid: the attribute disappears and all references become
    // children, the simple ones first as they were added first. Reading gives 25 + 1 = 26 again.
    stimuli.AddRefTo("href=Other.xml|s99");
    const std::string text = written(*link, 1);
    EXPECT_EQ(text.find("stimulus = '"), std::string::npos);
    EXPECT_NE(text.find("  <UML:Link.stimulus>\n    <UML:Stimulus xmi.idref = 's1'/>\n"), std::string::npos) << text;
    for (Owned& read : readBoth(text, table_)) EXPECT_EQ(as<uml::Link>(read).getStimulus().Count(), 26);
}

TEST_F(Instances, AStimulusWithSimpleReferencesIsOneEmptyElement) {
    enter({"i1", "i2", "i3"});
    Owned object = inTable("Stimulus", "st");
    auto& s = as<uml::Stimulus>(object);
    // Set from last to first, so the order argument, sender, receiver in the texts below must come
    // from the class.
    s.setReceiver_ref("i3");
    s.setSender_ref("i2");
    s.getArgument().AddRefTo("i1");
    expectText(*object, 1, "<UML:Stimulus xmi.id = 'st' \n" + kNoName1 + "  argument = 'i1' sender = 'i2' receiver = 'i3' />\n");
    // The argument list and the two single references look the same in the long form: a feature
    // element around one idref child each. All three are declared for Instance, so that is the
    // child tag.
    const std::string long_ = "<Behavioral_Elements.Common_Behavior.Stimulus xmi.id = 'st' >\n" + kNoName0 +
                              "  <Behavioral_Elements.Common_Behavior.Stimulus.argument>\n"
                              "    <Behavioral_Elements.Common_Behavior.Instance xmi.idref = 'i1'/>\n"
                              "  </Behavioral_Elements.Common_Behavior.Stimulus.argument>\n"
                              "  <Behavioral_Elements.Common_Behavior.Stimulus.sender>\n"
                              "    <Behavioral_Elements.Common_Behavior.Instance xmi.idref = 'i2'/>\n"
                              "  </Behavioral_Elements.Common_Behavior.Stimulus.sender>\n"
                              "  <Behavioral_Elements.Common_Behavior.Stimulus.receiver>\n"
                              "    <Behavioral_Elements.Common_Behavior.Instance xmi.idref = 'i3'/>\n"
                              "  </Behavioral_Elements.Common_Behavior.Stimulus.receiver>\n"
                              "</Behavioral_Elements.Common_Behavior.Stimulus>\n";
    expectText(*object, 0, long_);

    // Each single reference is judged alone. These two uuids become elements after the opening
    // tag, while the three simple references remain attributes; the closed element turns into a
    // pair of tags.
    s.setCommunicationLink_ref("uuid=u-k");
    s.setDispatchAction_ref("uuid=u-a");
    expectText(*object, 1,
               "<UML:Stimulus xmi.id = 'st' \n" + kNoName1 +
                   "  argument = 'i1' sender = 'i2' receiver = 'i3' >\n"
                   "  <UML:Stimulus.communicationLink>\n    <UML:Link xmi.uuidref = 'u-k'/>\n"
                   "  </UML:Stimulus.communicationLink>\n"
                   "  <UML:Stimulus.dispatchAction>\n    <UML:Action xmi.uuidref = 'u-a'/>\n"
                   "  </UML:Stimulus.dispatchAction>\n"
                   "</UML:Stimulus>\n");
}

// The link object's object part comes first in every step, and the part they share once.
TEST_F(Instances, ALinkObjectJoinsItsObjectAndLinkParts) {
    Owned object = inTable("LinkObject", "lo");
    // A link object answers to the names on both of its branches, Object with Instance and Link.
    // Names are compared with case, so "linkObject" is refused although "LinkObject" is accepted.
    expectIsA(*object, {"LinkObject", "Object", "Instance", "Link", "ModelElement", "Element", "ZEL_BaseObj"},
              {"DataValue", "LinkEnd", "linkObject", "Association"});
    as<uml::ModelElement>(object).setName("L");
    // Each branch gets one reference and one composition, so that four steps can be told apart in
    // the text. The uuids make the references visible as elements.
    as<uml::Instance>(object).getClassifier().AddRefTo("uuid=u-c");
    as<uml::Link>(object).setAssociation_ref("uuid=u-a");
    ZEL_BaseObj* end = UMLCreate("LinkEnd");
    end->setXid("e1");
    as<uml::Link>(object).getConnection().Add(end);
    ZEL_BaseObj* slot = UMLCreate("AttributeLink");
    slot->setXid("al");
    as<uml::Instance>(object).getSlot().Add(slot);
    const std::string long_ = written(*object, 0);
    const std::string ownName = "\n  <Foundation.Core.ModelElement.name>";
    // Two spaces of indent limit the search to the link object's own name, as a name within the
    // nested end or slot would stand deeper. First and last match being equal means that the
    // shared ModelElement part is not written again for the second branch.
    EXPECT_EQ(long_.find(ownName), long_.rfind(ownName));
    size_t last = 0;
    // The branches alternate instead of following one another: the shared name, then the
    // references of the instance and of the link, then the compositions of the instance and of the
    // link.
    for (const char* tag : {"ModelElement.name>L", "Instance.classifier>", "Link.association>", "Instance.slot>",
                            "Link.connection>"}) {
        const size_t at = long_.find(tag);
        // Checked first because npos is larger than any position and would pass the comparison
        // that follows.
        ASSERT_NE(at, std::string::npos) << tag << "\n" << long_;
        EXPECT_LT(last, at) << tag;
        last = at;
    }
    expectText(*object, 0, long_);
    expectText(*object, 1, written(*object, 1));
    for (Owned& read : readBoth(long_, table_)) {
        // The reader has to create the joined class and not just one of its branches; the counts
        // then show that the parts of both branches arrived in the same object.
        EXPECT_STREQ(read->getClassType(), "LinkObject");
        EXPECT_EQ(as<uml::Link>(read).getConnection().Count(), 1);
        EXPECT_EQ(as<uml::Instance>(read).getSlot().Count(), 1);
        EXPECT_STREQ(as<uml::Link>(read).getAssociation_ref(), "uuid=u-a");
    }
}

TEST(InstanceKinds, TheKindOfEachChildElement) {
    using K = ZEL_BaseObj;
    // A feature is known only under the name of the class that declares it: an Object knows
    // UML:Instance.slot but not UML:Object.slot, and a ComponentInstance doesn't know the resident
    // of a NodeInstance. Compositions are CompositeRef, references NonCompositeRef, in the short
    // and the long form alike. A LinkObject knows the features of both branches but not those of
    // its link ends, and the case of letters counts, so Stimulus.Argument is unknown.
    expectKinds({
        {"Instance", u"UML:Instance.slot", K::CompositeRef},
        {"Instance", u"Behavioral_Elements.Common_Behavior.Instance.slot", K::CompositeRef},
        {"Instance", u"UML:Instance.componentInstance", K::NonCompositeRef},
        {"Instance", u"UML:Instance.classifier", K::NonCompositeRef},
        {"Instance", u"UML:Instance.stimulus2", K::NonCompositeRef},
        {"Object", u"UML:Instance.attributeLink", K::NonCompositeRef},
        {"Object", u"UML:ComponentInstance.resident", K::UnknownKind},
        {"Object", u"UML:Object.slot", K::UnknownKind},
        {"ComponentInstance", u"UML:ComponentInstance.resident", K::NonCompositeRef},
        {"ComponentInstance", u"UML:ComponentInstance.nodeInstance", K::NonCompositeRef},
        {"ComponentInstance", u"UML:NodeInstance.resident", K::UnknownKind},
        {"NodeInstance", u"Behavioral_Elements.Common_Behavior.NodeInstance.resident", K::NonCompositeRef},
        {"LinkObject", u"UML:Link.connection", K::CompositeRef},
        {"LinkObject", u"UML:Instance.slot", K::CompositeRef},
        {"LinkObject", u"UML:Link.stimulus", K::NonCompositeRef},
        {"LinkObject", u"UML:LinkEnd.qualifiedValue", K::UnknownKind},
        {"Link", u"UML:Link.association", K::NonCompositeRef},
        {"LinkEnd", u"UML:LinkEnd.qualifiedValue", K::CompositeRef},
        {"LinkEnd", u"UML:LinkEnd.associationEnd", K::NonCompositeRef},
        {"AttributeLink", u"UML:AttributeLink.linkEnd", K::NonCompositeRef},
        {"AttributeLink", u"Behavioral_Elements.Common_Behavior.AttributeLink.value", K::NonCompositeRef},
        {"Stimulus", u"UML:Stimulus.dispatchAction", K::NonCompositeRef},
        {"Stimulus", u"UML:Stimulus.argument", K::NonCompositeRef},
        {"Stimulus", u"UML:Stimulus.Argument", K::UnknownKind},
    });
    Owned object(UMLCreate("Object"));
    // Case counts in class names as well, and an Object is not a Link: only LinkObject joins the
    // two.
    expectIsA(*object, {"Object", "Instance", "ModelElement", "Element", "ZEL_BaseObj"},
              {"DataValue", "object", "INSTANCE", "Link"});
}

// A single reference keeps the first id of an attribute and the last child of an element; a
// list takes every id in order. By the DOM reader and the event-driven one alike.
TEST(InstanceReading, SingleReferencesAndListsFromAttributesAndElements) {
    // Each row has a text, a function that collects the references to compare, and the expected
    // values. The functions build std::string from the getters' pointers, which may not be null,
    // so a row may collect only references that its text sets. The rows also cover spacing: ' n1
    // n2' gives n1 despite the leading space, and the double space before s3 gives no empty id.
    struct Case {
        const char* text;
        std::vector<std::string> (*got)(ZEL_BaseObj&);
        std::vector<std::string> expected;
    } cases[] = {
        {"<UML:Instance componentInstance = 'c1 c2'/>",
         [](ZEL_BaseObj& o) { return std::vector<std::string>{as<uml::Instance>(o).getComponentInstance_ref()}; },
         {"anid=c1"}},
        {"<UML:Instance><UML:Instance.componentInstance><UML:ComponentInstance xmi.idref = 'c1'/>"
         "<UML:ComponentInstance xmi.uuidref = 'c2'/></UML:Instance.componentInstance></UML:Instance>",
         [](ZEL_BaseObj& o) { return std::vector<std::string>{as<uml::Instance>(o).getComponentInstance_ref()}; },
         {"uuid=c2"}},
        {"<UML:ComponentInstance nodeInstance = ' n1 n2'/>",
         [](ZEL_BaseObj& o) { return std::vector<std::string>{as<uml::ComponentInstance>(o).getNodeInstance_ref()}; },
         {"anid=n1"}},
        {"<UML:Link association = 'a1 a2' stimulus = 's1 s2  s3'/>",
         [](ZEL_BaseObj& o) {
             auto& l = as<uml::Link>(o);
             std::vector<std::string> out{l.getAssociation_ref()};
             // ItemRef counts from 1, so the loop runs up to and including Count.
             for (int32_t i = 1; i <= l.getStimulus().Count(); ++i) out.push_back(l.getStimulus().ItemRef(i));
             return out;
         },
         {"anid=a1", "anid=s1", "anid=s2", "anid=s3"}},
        {"<UML:Stimulus><UML:Stimulus.sender><UML:Instance xmi.idref = 'i1'/><UML:Instance xmi.idref = 'i2'/>"
         "</UML:Stimulus.sender><UML:Stimulus.argument><UML:Instance xmi.idref = 'a1'/>"
         "<UML:Instance xmi.idref = 'a2'/></UML:Stimulus.argument></UML:Stimulus>",
         [](ZEL_BaseObj& o) {
             // Sender and argument both have two children: the single reference ends with the last
             // one, i2, while the list keeps a1 and a2.
             auto& s = as<uml::Stimulus>(o);
             return std::vector<std::string>{s.getSender_ref(), s.getArgument().ItemRef(1), s.getArgument().ItemRef(2)};
         },
         {"anid=i2", "anid=a1", "anid=a2"}},
        {"<UML:Stimulus receiver = 'r1' communicationLink = 'k1 k2' dispatchAction = 'd1'>"
         "<UML:Stimulus.receiver/></UML:Stimulus>",
         [](ZEL_BaseObj& o) {
             // The receiver is given as an attribute and again as an empty element. The element
             // has no child to replace the reference, so r1 remains.
             auto& s = as<uml::Stimulus>(o);
             return std::vector<std::string>{s.getReceiver_ref(), s.getCommunicationLink_ref(), s.getDispatchAction_ref()};
         },
         {"anid=r1", "anid=k1", "anid=d1"}},
        {"<UML:LinkEnd instance = 'i1' link = 'k1' associationEnd = 'e1 e2'/>",
         [](ZEL_BaseObj& o) {
             auto& e = as<uml::LinkEnd>(o);
             return std::vector<std::string>{e.getInstance_ref(), e.getLink_ref(), e.getAssociationEnd_ref()};
         },
         {"anid=i1", "anid=k1", "anid=e1"}},
    };
    // No table is passed here: the stored reference text, prefix included, is compared without
    // being resolved.
    for (const Case& c : cases)
        for (Owned& read : readBoth(c.text)) EXPECT_EQ(c.got(*read), c.expected) << c.text;
}

// Every composition of these classes takes a part of any class the factory makes, and an
// unknown tag makes nothing. A plain base object reads nothing: the DOM reader destroys it, the
// event-driven reader keeps it in the composition, where it writes nothing. The sanitizer build
// sees anything left behind.
TEST(BehaviorParts, AnyKnownClassIsKeptAndTheRestDropped) {
    // A row names the owner's class, the feature element, the tag of the proper part and the
    // function that reaches the composition. The DataValue and LinkObject rows reach features
    // declared by a base class, and two rows use long names inside short owner tags.
    struct Case {
        const char* owner;
        const char* element;
        const char* part;
        ZEL_ObjectColl& (*parts)(ZEL_BaseObj&);
    } cases[] = {
        {"Action", "UML:Action.actualArgument", "UML:Argument",
         [](ZEL_BaseObj& o) -> ZEL_ObjectColl& { return as<uml::Action>(o).getActualArgument(); }},
        {"ActionSequence", "UML:ActionSequence.action", "UML:SendAction",
         [](ZEL_BaseObj& o) -> ZEL_ObjectColl& { return as<uml::ActionSequence>(o).getAction(); }},
        {"DataValue", "UML:Instance.slot", "UML:AttributeLink",
         [](ZEL_BaseObj& o) -> ZEL_ObjectColl& { return as<uml::Instance>(o).getSlot(); }},
        {"LinkObject", "Behavioral_Elements.Common_Behavior.Link.connection", "UML:LinkEnd",
         [](ZEL_BaseObj& o) -> ZEL_ObjectColl& { return as<uml::Link>(o).getConnection(); }},
        {"LinkEnd", "UML:LinkEnd.qualifiedValue", "Behavioral_Elements.Common_Behavior.AttributeLink",
         [](ZEL_BaseObj& o) -> ZEL_ObjectColl& { return as<uml::LinkEnd>(o).getQualifiedValue(); }},
    };
    Document document;
    for (const Case& c : cases) {
        const std::string owner = std::string("UML:") + c.owner;
        // Four children in a fixed order: a Comment, which is a known class but not the proper
        // one, an unknown tag, a plain base object and the proper part. The proper part comes last
        // so that it also proves reading goes on after the dropped ones.
        const std::string text = "<" + owner + " xmi.id = 'o'><" + c.element + ">" + "<UML:Comment xmi.id = 'k1'/>" +
                                 "<UML:NoSuchClass xmi.id = 'n1'/><ZEL_BaseObj xmi.id = 'b1'/><" + c.part +
                                 " xmi.id = 'p1' name = 'P'/></" + c.element + "></" + owner + ">";
        std::vector<std::string> again;
        // The DOM reader runs first, so again[0] holds its text and again[1] that of the
        // event-driven reader.
        for (bool sax : {false, true}) {
            SCOPED_TRACE(text + (sax ? " (event-driven)" : " (DOM)"));
            Owned read = readWith(text, document.table(), sax);
            ZEL_ObjectColl& parts = c.parts(*read);
            std::vector<std::string> classes;
            for (int32_t i = 1; i <= parts.Count(); ++i) classes.push_back(parts.Item(i)->getClassType());
            // The class name follows the colon in a short tag, and the last dot in a long tag,
            // which has no colon: both UML:AttributeLink and the long form give AttributeLink.
            const std::string partClass = std::strrchr(c.part, ':') ? std::strrchr(c.part, ':') + 1
                                                                    : std::strrchr(c.part, '.') + 1;
            std::vector<std::string> expected{"Comment", partClass};
            // The base object goes between the other two, where it stood in the text. The
            // event-driven reader therefore gives three parts and the DOM reader two.
            if (sax) expected.insert(expected.begin() + 1, "ZEL_BaseObj");
            EXPECT_EQ(classes, expected);
            // Taken by Count and not by a fixed index, because the last place is 2 or 3 depending
            // on the reader.
            auto* part = dynamic_cast<uml::ModelElement*>(parts.Item(parts.Count()));
            ASSERT_NE(part, nullptr);
            EXPECT_STREQ(part->getName(), "P");
            EXPECT_STREQ(part->getXid(), "p1");
            EXPECT_EQ(part->getRefTable(), document.table());
            again.push_back(written(*read, 1));
        }
        // The compositions differ in length, yet the texts agree, because the extra base object
        // writes nothing.
        EXPECT_EQ(again[0], again[1]);
    }
}

// Any instance kind resides in a component instance; only component instances in a node instance.
TEST(InstanceResidence, EachResidentListTakesItsOwnClassAndBelow) {
    // Holding the setter and the list getter as function pointers lets one loop serve both kinds
    // of owner. The flag taken says whether the pair function should accept the resident's class.
    struct Case {
        const char* owner;
        void (*set)(ZEL_BaseObj*, ZEL_BaseObj*);
        ZEL_ReferenceColl* (*list)(ZEL_BaseObj*);
        const char* resident;
        bool taken;
    } cases[] = {
        {"ComponentInstance", &setResident_ComponentInstance_and_inverse, &getResident_ComponentInstance, "Object", true},
        {"ComponentInstance", &setResident_ComponentInstance_and_inverse, &getResident_ComponentInstance, "DataValue", true},
        {"ComponentInstance", &setResident_ComponentInstance_and_inverse, &getResident_ComponentInstance, "NodeInstance", true},
        {"ComponentInstance", &setResident_ComponentInstance_and_inverse, &getResident_ComponentInstance, "LinkObject", true},
        {"ComponentInstance", &setResident_ComponentInstance_and_inverse, &getResident_ComponentInstance,
         "ComponentInstance", true},
        {"ComponentInstance", &setResident_ComponentInstance_and_inverse, &getResident_ComponentInstance, "Link", false},
        {"NodeInstance", &setResident_NodeInstance_and_inverse, &getResident_NodeInstance, "ComponentInstance", true},
        {"NodeInstance", &setResident_NodeInstance_and_inverse, &getResident_NodeInstance, "Instance", false},
        {"NodeInstance", &setResident_NodeInstance_and_inverse, &getResident_NodeInstance, "NodeInstance", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.owner) + " " + c.resident);
        Owned owner = withId(c.owner, "o1"), resident = withId(c.resident, "r1");
        // The setter looks at the resident's class before it changes anything. A LinkObject is
        // taken by a component instance because it is also an Instance; a plain Link is not. A
        // refusal leaves both sides as they were: an empty list and no reference back.
        c.set(owner.get(), resident.get());
        EXPECT_EQ(c.list(owner.get())->Count(), c.taken ? 1 : 0);
        // The inverse of resident depends on the owner: a component instance is entered in the
        // resident's componentInstance, a node instance in its nodeInstance.
        const char* back = std::strcmp(c.owner, "NodeInstance") == 0 ? getNodeInstance_ref(resident.get())
                                                                      : getComponentInstance_ref(resident.get());
        if (c.taken) EXPECT_STREQ(back, "anid=o1");
        else EXPECT_EQ(back, nullptr);
    }
}

// Setting an argument from either end makes the same two objects.
TEST(StimulusArguments, FromTheInstanceOrFromTheStimulusTheSameGraph) {
    // Two separate pairs with the same two ids, so that their texts can be compared as whole
    // strings.
    Owned i1 = withId("Object", "i1"), s1 = withId("Stimulus", "s1");
    Owned i2 = withId("Object", "i1"), s2 = withId("Stimulus", "s1");
    // stimulus1 and argument are the two ends of one association. The first pair is joined from
    // the instance and the second from the stimulus; each call must fill both ends.
    as<uml::Instance>(i1).setStimulus1_and_inverse(s1.get());
    as<uml::Stimulus>(s2).setArgument_and_inverse(i2.get());
    for (int32_t form : {0, 1}) {
        EXPECT_EQ(written(*i1, form), written(*i2, form));
        EXPECT_EQ(written(*s1, form), written(*s2, form));
    }
    EXPECT_STREQ(as<uml::Instance>(i1).getStimulus1().ItemRef(1), "anid=s1");
    EXPECT_STREQ(as<uml::Stimulus>(s1).getArgument().ItemRef(1), "anid=i1");
    // The second pair was joined from the stimulus and is parted from the instance, so clearing
    // works from either end and empties both lists.
    as<uml::Instance>(i2).clearStimulus1_and_inverse(s2.get());
    EXPECT_EQ(as<uml::Stimulus>(s2).getArgument().Count(), 0);
    EXPECT_EQ(as<uml::Instance>(i2).getStimulus1().Count(), 0);
}

TEST(InstanceFlat, FunctionsTakeTheirClassOnly) {
    Owned stimulus(UMLCreate("Stimulus")), link(UMLCreate("Link")), object(UMLCreate("Object"));
    Owned linkObject(UMLCreate("LinkObject")), end(UMLCreate("LinkEnd"));
    // A null handle and a handle of another class both answer null, so callers of the flat
    // functions can't tell the two apart.
    EXPECT_EQ(getClassifier(nullptr), nullptr);
    EXPECT_EQ(getClassifier(stimulus.get()), nullptr);
    // The address of the object's own collection is returned, not that of a copy: changes through
    // the pointer change the object. A link object serves the functions of both of its branches.
    EXPECT_EQ(getClassifier(linkObject.get()), &as<uml::Instance>(linkObject).getClassifier());
    EXPECT_EQ(getStimulus_Link(linkObject.get()), &as<uml::Link>(linkObject).getStimulus());
    EXPECT_EQ(getStimulus_Link(object.get()), nullptr);
    EXPECT_EQ(getQualifiedValue(link.get()), nullptr);
    EXPECT_EQ(getQualifiedValue(end.get()), &as<uml::LinkEnd>(end).getQualifiedValue());
    EXPECT_EQ(getConnection(link.get()), nullptr);  // the association's
    EXPECT_EQ(getArgument(stimulus.get()), nullptr);  // the binding's
    EXPECT_NE(getArgument_Stimulus(stimulus.get()), nullptr);

    char buffer[4] = {'x', 'x', 'x', 'x'};
    // Length 0 stands both for a reference not set, as with componentInstance, and for a class
    // without that reference, as with nodeInstance on an Object. Neither call touches the buffer.
    EXPECT_EQ(VBgetComponentInstance_ref(object.get(), buffer, 4), 0);
    EXPECT_EQ(VBgetNodeInstance_ref(object.get(), buffer, 4), 0);
    EXPECT_EQ(std::string(buffer, 4), "xxxx");
    setComponentInstance_ref(object.get(), "c");
    // The return value is the full length of "anid=c", 6, although only 4 characters fit. No
    // terminator is written, which is why the buffer is compared with an explicit length.
    EXPECT_EQ(VBgetComponentInstance_ref(object.get(), buffer, 4), 6);
    EXPECT_EQ(std::string(buffer, 4), "anid");
    EXPECT_EQ(getComponentInstance(object.get()), nullptr);  // no table

    // The pair functions ask the handle's class first: a link end is no link.
    setStimulus_Link_and_inverse(end.get(), stimulus.get());
    // The handles are of the wrong class on purpose: a link in place of a link end, then a link
    // end in place of an attribute link. Nothing may be entered on the other object either, which
    // the checks below confirm.
    setInstance_LinkEnd_and_inverse(link.get(), object.get());
    setValue_AttributeLink_and_inverse(end.get(), object.get());
    EXPECT_EQ(as<uml::Stimulus>(stimulus).getCommunicationLink_ref(), nullptr);
    EXPECT_EQ(as<uml::Instance>(object).getLinkEnd().Count() + as<uml::Instance>(object).getAttributeLink().Count(), 0);
    // A link object is a link, so the call refused for the link end goes through and sets the
    // stimulus's way back.
    setStimulus_Link_and_inverse(linkObject.get(), stimulus.get());
    EXPECT_NE(as<uml::Stimulus>(stimulus).getCommunicationLink_ref(), nullptr);
}

// A resolved getter answers the target once the reference names an object of the table.
TEST_F(Instances, ResolvedGettersAnswerTheTargetOrNull) {
    ZEL_BaseObj* node = target("n1");
    Owned component = inTable("ComponentInstance", "c1");
    auto& c = as<uml::ComponentInstance>(component);
    // An unset reference resolves to null.
    EXPECT_EQ(c.getNodeInstance(), nullptr);
    c.setNodeInstance_ref("n1");
    EXPECT_EQ(c.getNodeInstance(), node);
    // The setter takes an id that the table doesn't know; only resolving fails. Null from the
    // resolved getter therefore doesn't mean that no reference is set.
    c.setNodeInstance_ref("n2");
    EXPECT_EQ(c.getNodeInstance(), nullptr);
    Owned stray = withId("Stimulus", "s");
    // The id n1 does exist in the fixture's table, but this stimulus was made outside it and has
    // nowhere to look the id up.
    as<uml::Stimulus>(stray).setSender_ref("n1");
    EXPECT_EQ(as<uml::Stimulus>(stray).getSender(), nullptr);  // no table
}
