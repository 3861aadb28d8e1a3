// Collaborations and interactions, messages, classifier roles, association roles and their end
// roles: exact texts in both naming forms, read back by both readers, and what reading leaves
// to the parts.
#include <string>
#include <vector>

#include "tests/uml/BehaviorTestSupport.h"

using namespace umltest;

namespace {

// Prefix of the long names in this package. Targets from other packages, such as
// Foundation.Core.Classifier, are spelled out in full in the texts below.
const std::string kLong = "Behavioral_Elements.Collaborations.";

// A multiplicity of one range 1..*; held values carry ids, as a reader gives them one.
void oneOrMore(uml::Multiplicity& multiplicity, const std::string& id) {
    // Given "X..1", the multiplicity becomes "X..1.m" and its range "X..1.r". oneOrMore1 spells
    // out the same two endings, so a change to one function needs the same change in the other.
    multiplicity.setXid((id + ".m").c_str());
    ZEL_BaseObj* range = UMLCreate("MultiplicityRange");
    range->setXid((id + ".r").c_str());
    as<uml::MultiplicityRange>(*range).setLower(1);
    as<uml::MultiplicityRange>(*range).setUpper(-1);
    // The range is a plain pointer until here; from now on it belongs to the multiplicity's list.
    multiplicity.getRange().Add(range);
}

// The feature element of such a multiplicity at the indentation, in a positive form.
std::string oneOrMore1(const std::string& feature, const std::string& id, const std::string& in = "  ") {
    // The indentation is put before each line, and the deeper levels add their own blanks to it,
    // so the same text can be used at any depth. The upper bound is written as the number -1, not
    // as a star.
    return in + "<" + feature + ">\n" + in + "  <UML:Multiplicity xmi.id = '" + id + ".m' >\n" + in +
           "    <UML:Multiplicity.range>\n" + in + "      <UML:MultiplicityRange xmi.id = '" + id + ".r' \n" + in +
           "        lower = '1' upper = '-1' />\n" + in + "    </UML:Multiplicity.range>\n" + in +
           "  </UML:Multiplicity>\n" + in + "</" + feature + ">\n";
}

// An empty multiplicity with an id inside its feature element, in form 0 and in a positive form.
std::string empty0(const std::string& feature, const std::string& id, const std::string& in = "  ") {
    // In form 0 an empty multiplicity still gets a start tag and an end tag on lines of their own,
    // unlike in form 1, where it closes at once.
    return in + "<" + feature + ">\n" + in + "  <Foundation.Data_Types.Multiplicity xmi.id = '" + id + "' >\n" + in +
           "  </Foundation.Data_Types.Multiplicity>\n" + in + "</" + feature + ">\n";
}

std::string empty1(const std::string& feature, const std::string& id, const std::string& in = "  ") {
    return in + "<" + feature + ">\n" + in + "  <UML:Multiplicity xmi.id = '" + id + "' />\n" + in + "</" + feature +
           ">\n";
}

// A classifier role whose multiplicity has an id.
Owned role(const char* id) {
    Owned object = make("ClassifierRole", id);
    // With the id fixed, the text of a new role is known in full, and a role read back from it
    // keeps the same id and so writes the same text.
    as<uml::ClassifierRole>(object).getMultiplicity()->setXid((std::string(id) + ".m").c_str());
    return object;
}

// The nine references of a message, each naming an object of the document.
void nineReferences(uml::Message& m) {
    m.setAction_ref("x1");  // set from the last to the first: the order written is the features'
    m.setCommunicationConnection_ref("a1");
    // Three of the nine are lists, namely predecessor, message3 and message4. With a single entry
    // each, they look just like the single references in the attribute line.
    m.getPredecessor().AddRefTo("m4");
    m.getMessage3().AddRefTo("m3");
    m.setReceiver_ref("r2");
    m.setSender_ref("r1");
    m.getMessage4().AddRefTo("m2");
    m.setActivator_ref("m0");
    m.setInteraction_ref("i1");
}

// The order is that of the features, not that of the calls above. The blank at the end belongs to
// the text: what closes the start tag follows it directly.
const char* const kNineAttributes =
    "  interaction = 'i1' activator = 'm0' message4 = 'm2' sender = 'r1' receiver = 'r2' message3 = 'm3' "
    "predecessor = 'm4' communicationConnection = 'a1' action = 'x1' ";

class Collaborations : public InDocument {
protected:
    void SetUp() override {
        // Ids that the tests use as simple references. An id has to be known to the document's
        // table to be written as a plain attribute, so one used by a new case belongs in this list
        // too.
        enter({"k1", "k2", "o1", "e1", "e2", "c9", "i1", "m0", "m2", "m3", "m4", "r1", "r2", "a1", "x1", "f1", "as1",
               "ae1", "q1", "q2"});
    }
};

}  // namespace

TEST_F(Collaborations, ExactTexts) {
    // The expected texts are put together here, while the build functions run later, in
    // expectTexts. That function sets the table, compares the written text and has both readers
    // read it back. Form 0 uses long names, form 1 short names with attributes, and form -1 short
    // names with each value in an element.
    const std::string flags0 = longFlags();
    const std::vector<TextCase> cases = {
        {"a collaboration's references on a line of their own, its interactions in the body",
         [this] {
             Owned object = make("Collaboration");
             object->setRefTable(table_);  // before the part is added, which then gets it too
             auto& c = as<uml::Collaboration>(object);
             // Two entries show that a list keeps its order and is separated by blanks inside one
             // attribute. The three features are again set from last to first, while the text has
             // them in the order of the features.
             c.getConstrainingElement().AddRefTo("e1");
             c.getConstrainingElement().AddRefTo("e2");
             c.setRepresentedOperation_ref("o1");
             c.setRepresentedClassifier_ref("k1");
             Owned interaction = make("Interaction", "i9");
             // The context names c9 and not the collaboration that holds the interaction, so the
             // text shows the stored reference and not one derived from the owner.
             as<uml::Interaction>(interaction).setContext_ref("c9");
             c.getInteraction().Add(interaction.release());
             return object;
         },
         1,
         "<UML:Collaboration xmi.id = 'X..1' \n" + kUnnamed + "\n" + kFlagsLine +
             "\n  representedClassifier = 'k1' representedOperation = 'o1' constrainingElement = 'e1 e2' >\n"
             "  <UML:Collaboration.interaction>\n"
             "    <UML:Interaction xmi.id = 'i9' \n"
             "      name = '' visibility = 'public' isSpecification = 'false' \n"
             "      context = 'c9' />\n"
             "  </UML:Collaboration.interaction>\n"
             "</UML:Collaboration>\n"},
        {"a collaboration, long form: own references, the owned elements, then the interactions",
         [] {
             Owned object = make("Collaboration");
             auto& c = as<uml::Collaboration>(object);
             c.setRepresentedClassifier_ref("k1");
             c.getConstrainingElement().AddRefTo("e1");
             // The interaction is added before the owned role, yet the text has the role first:
             // the parts of the base class Namespace come before those of the collaboration
             // itself. The collaboration's own references precede both.
             c.getInteraction().Add(make("Interaction", "i9").release());
             as<uml::Namespace>(object).getOwnedElement().Add(role("r9").release());
             return object;
         },
         0,
         "<" + kLong + "Collaboration xmi.id = 'X..1' >\n" + kNoName0 + flags0 +
             referenceElement(kLong + "Collaboration.representedClassifier", "Foundation.Core.Classifier", "k1") +
             referenceElement(kLong + "Collaboration.constrainingElement", "Foundation.Core.ModelElement", "e1") +
             "  <Foundation.Core.Namespace.ownedElement>\n"
             "    <" + kLong + "ClassifierRole xmi.id = 'r9' >\n" + shifted(kNoName0 + flags0, "    ") +
             empty0(kLong + "ClassifierRole.multiplicity", "r9.m", "      ") +
             "    </" + kLong + "ClassifierRole>\n"
             "  </Foundation.Core.Namespace.ownedElement>\n"
             "  <" + kLong + "Collaboration.interaction>\n"
             "    <" + kLong + "Interaction xmi.id = 'i9' >\n" + shifted(kNoName0, "    ") +
             "    </" + kLong + "Interaction>\n"
             "  </" + kLong + "Collaboration.interaction>\n"
             "</" + kLong + "Collaboration>\n"},
        {"an interaction, long form: its messages after its context",
         [] {
             Owned object = make("Interaction");
             as<uml::Interaction>(object).setContext_ref("c9");
             // The message has no references of its own, so only its inherited values appear,
             // moved right by four blanks to fit its depth.
             as<uml::Interaction>(object).getMessage().Add(make("Message", "m9").release());
             return object;
         },
         0,
         "<" + kLong + "Interaction xmi.id = 'X..1' >\n" + kNoName0 +
             referenceElement(kLong + "Interaction.context", kLong + "Collaboration", "c9") +
             "  <" + kLong + "Interaction.message>\n"
             "    <" + kLong + "Message xmi.id = 'm9' >\n" + shifted(kNoName0, "    ") +
             "    </" + kLong + "Message>\n"
             "  </" + kLong + "Interaction.message>\n"
             "</" + kLong + "Interaction>\n"},
        {"a message's nine simple references: one line, and the element closes at once",
         [] { return made<uml::Message>("Message", nineReferences); }, 1,
         "<UML:Message xmi.id = 'X..1' \n" + kNoName1 + kNineAttributes + "/>\n"},
        {"a message whose sender is a UUID: the other eight stay attributes",
         [] {
             return made<uml::Message>("Message", [](uml::Message& m) {
                 nineReferences(m);
                 // Replaces the sender set just before. Each feature decides by itself between
                 // attribute and element, so this reference alone leaves the line, and the start
                 // tag can no longer close at once because a body follows.
                 m.setSender_ref("uuid=u-r");
             });
         },
         1,
         "<UML:Message xmi.id = 'X..1' \n" + kNoName1 +
             "  interaction = 'i1' activator = 'm0' message4 = 'm2' receiver = 'r2' message3 = 'm3' predecessor = 'm4' "
             "communicationConnection = 'a1' action = 'x1' >\n"
             "  <UML:Message.sender>\n"
             "    <UML:ClassifierRole xmi.uuidref = 'u-r'/>\n"
             "  </UML:Message.sender>\n"
             "</UML:Message>\n"},
        {"a message, long form: each reference with its target's tag",
         [] { return made<uml::Message>("Message", nineReferences); }, 0,
         "<" + kLong + "Message xmi.id = 'X..1' >\n" + kNoName0 +
             referenceElement(kLong + "Message.interaction", kLong + "Interaction", "i1") +
             referenceElement(kLong + "Message.activator", kLong + "Message", "m0") +
             referenceElement(kLong + "Message.message4", kLong + "Message", "m2") +
             referenceElement(kLong + "Message.sender", kLong + "ClassifierRole", "r1") +
             referenceElement(kLong + "Message.receiver", kLong + "ClassifierRole", "r2") +
             referenceElement(kLong + "Message.message3", kLong + "Message", "m3") +
             referenceElement(kLong + "Message.predecessor", kLong + "Message", "m4") +
             referenceElement(kLong + "Message.communicationConnection", kLong + "AssociationRole", "a1") +
             referenceElement(kLong + "Message.action", "Behavioral_Elements.Common_Behavior.Action", "x1") +
             "</" + kLong + "Message>\n"},
        {"a message's references in a negative form: every one an element, none lost",
         [] {
             // One single reference and one list, since each sort could be lost separately. Both
             // would be attributes in form 1; in this form the start tag carries the id alone and
             // they have to appear as elements.
             return made<uml::Message>("Message", [](uml::Message& m) {
                 m.setActivator_ref("m0");
                 m.getPredecessor().AddRefTo("m4");
             });
         },
         -1,
         "<UML:Message xmi.id = 'X..1' >\n"
             "  <UML:ModelElement.name></UML:ModelElement.name>\n"
             "  <UML:ModelElement.visibility xmi.value = \"public\" />\n"
             "  <UML:ModelElement.isSpecification xmi.value = \"false\"/>\n" +
             referenceElement("UML:Message.activator", "UML:Message", "m0") +
             referenceElement("UML:Message.predecessor", "UML:Message", "m4") + "</UML:Message>\n"},
        {"a classifier role: its five lists on one line, its multiplicity always an element",
         [] {
             Owned object = role("X..1");
             auto& r = as<uml::ClassifierRole>(object);
             // Sets the id that role() has already given, "X..1.m", and adds the range, so the
             // multiplicity has a body of its own to write.
             oneOrMore(*r.getMultiplicity(), "X..1");
             r.getAvailableContents().AddRefTo("e1");
             r.getMessage1().AddRefTo("m2");
             r.getMessage2().AddRefTo("m0");
             r.getAvailableFeature().AddRefTo("f1");
             r.getBase().AddRefTo("k1");
             r.getBase().AddRefTo("k2");
             return object;
         },
         1,
         "<UML:ClassifierRole xmi.id = 'X..1' \n" + kUnnamed + "\n" + kFlagsLine +
             "\n  base = 'k1 k2' availableFeature = 'f1' message2 = 'm0' message1 = 'm2' availableContents = 'e1' >\n" +
             oneOrMore1("UML:ClassifierRole.multiplicity", "X..1") + "</UML:ClassifierRole>\n"},
        {"a classifier role, long form: the multiplicity before the references",
         [] {
             // No table is needed for plain ids in this form, since each reference is an element
             // in any case. The multiplicity is a value of the role and is written with its
             // values, ahead of the references.
             Owned object = role("X..1");
             as<uml::ClassifierRole>(object).getMessage1().AddRefTo("m2");
             as<uml::ClassifierRole>(object).getBase().AddRefTo("k1");
             return object;
         },
         0,
         "<" + kLong + "ClassifierRole xmi.id = 'X..1' >\n" + kNoName0 + flags0 +
             empty0(kLong + "ClassifierRole.multiplicity", "X..1.m") +
             referenceElement(kLong + "ClassifierRole.base", "Foundation.Core.Classifier", "k1") +
             referenceElement(kLong + "ClassifierRole.message1", kLong + "Message", "m2") +
             "</" + kLong + "ClassifierRole>\n"},
        {"an association role: its base and messages start a line after the inherited values",
         [] {
             Owned object = make("AssociationRole");
             auto& r = as<uml::AssociationRole>(object);
             // AssociationRole has no builder like role(), so the id of its multiplicity is set
             // here by hand.
             r.getMultiplicity()->setXid("X..1.m");
             r.getMessage().AddRefTo("m0");
             r.getMessage().AddRefTo("m2");
             // Set after the messages but written before them. Within the message list, in
             // contrast, the order of adding counts: m0, then m2.
             r.setBase_ref("as1");
             return object;
         },
         1,
         "<UML:AssociationRole xmi.id = 'X..1' \n" + kUnnamed + "\n" + kFlagsLine +
             "\n  base = 'as1' message = 'm0 m2' >\n" + empty1("UML:AssociationRole.multiplicity", "X..1.m") +
             "</UML:AssociationRole>\n"},
        {"an association role whose base is a UUID: an element, its messages still an attribute",
         [] {
             Owned object = make("AssociationRole");
             auto& r = as<uml::AssociationRole>(object);
             r.getMultiplicity()->setXid("X..1.m");
             r.getMessage().AddRefTo("m0");
             // The base is no simple id and moves to an element, which comes after the
             // multiplicity because references follow held values. The messages are not affected
             // and stay in the start tag.
             r.setBase_ref("uuid=u-a");
             return object;
         },
         1,
         "<UML:AssociationRole xmi.id = 'X..1' \n" + kUnnamed + "\n" + kFlagsLine + "\n  message = 'm0' >\n" +
             empty1("UML:AssociationRole.multiplicity", "X..1.m") +
             "  <UML:AssociationRole.base>\n    <UML:Association xmi.uuidref = 'u-a'/>\n  </UML:AssociationRole.base>\n"
             "</UML:AssociationRole>\n"},
        {"an association role in a negative form: a simple base is still written",
         [] {
             Owned object = make("AssociationRole");
             as<uml::AssociationRole>(object).getMultiplicity()->setXid("X..1.m");
             // A form without attributes must not skip a reference merely because it would qualify
             // for one. The empty multiplicity is also written differently here: with a separate
             // end tag, not closed at once as in form 1.
             as<uml::AssociationRole>(object).setBase_ref("as1");
             return object;
         },
         -1,
         "<UML:AssociationRole xmi.id = 'X..1' >\n"
             "  <UML:ModelElement.name></UML:ModelElement.name>\n"
             "  <UML:ModelElement.visibility xmi.value = \"public\" />\n"
             "  <UML:ModelElement.isSpecification xmi.value = \"false\"/>\n"
             "  <UML:GeneralizableElement.isRoot xmi.value = \"false\"/>\n"
             "  <UML:GeneralizableElement.isLeaf xmi.value = \"false\"/>\n"
             "  <UML:GeneralizableElement.isAbstract xmi.value = \"false\"/>\n"
             "  <UML:AssociationRole.multiplicity>\n"
             "    <UML:Multiplicity xmi.id = 'X..1.m' >\n"
             "    </UML:Multiplicity>\n"
             "  </UML:AssociationRole.multiplicity>\n" +
             referenceElement("UML:AssociationRole.base", "UML:Association", "as1") + "</UML:AssociationRole>\n"},
        {"an association end role writes both multiplicities, the end's first",
         [] {
             Owned object = make("AssociationEndRole");
             auto& r = as<uml::AssociationEndRole>(object);
             // The object holds two multiplicities, one inherited from the association end and one
             // of its own. The cast selects the inherited one, and the endings ".e" and ".m" keep
             // the two apart in the text.
             as<uml::AssociationEnd>(object).getMultiplicity()->setXid("X..1.e");
             // Only the role's own multiplicity gets a range, so a writer that swapped the two
             // would fail the comparison at once.
             oneOrMore(*r.getCollaborationMultiplicity(), "X..1");
             r.getAvailableQualifier().AddRefTo("q1");
             r.getAvailableQualifier().AddRefTo("q2");
             r.setBase_ref("ae1");
             return object;
         },
         1,
         "<UML:AssociationEndRole xmi.id = 'X..1' \n" + kUnnamed +
             "\n  isNavigable = 'false' ordering = 'unordered' aggregation = 'none' targetScope = 'instance' "
             "changeability = 'changeable' "
             "\n  base = 'ae1' availableQualifier = 'q1 q2' >\n" +
             empty1("UML:AssociationEnd.multiplicity", "X..1.e") +
             oneOrMore1("UML:AssociationEndRole.collaborationMultiplicity", "X..1") + "</UML:AssociationEndRole>\n"},
        {"an association end role, long form",
         [] {
             Owned object = make("AssociationEndRole");
             // In this form the inherited multiplicity stands in the middle of the association
             // end's values, between targetScope and changeability. The role's own multiplicity
             // comes only after all of them, followed by the base.
             as<uml::AssociationEnd>(object).getMultiplicity()->setXid("X..1.e");
             as<uml::AssociationEndRole>(object).getCollaborationMultiplicity()->setXid("X..1.m");
             as<uml::AssociationEndRole>(object).setBase_ref("ae1");
             return object;
         },
         0,
         "<" + kLong + "AssociationEndRole xmi.id = 'X..1' >\n" + kNoName0 +
             "  <Foundation.Core.AssociationEnd.isNavigable xmi.value = \"false\"/>\n"
             "  <Foundation.Core.AssociationEnd.ordering xmi.value = \"unordered\" />\n"
             "  <Foundation.Core.AssociationEnd.aggregation xmi.value = \"none\" />\n"
             "  <Foundation.Core.AssociationEnd.targetScope xmi.value = \"instance\" />\n" +
             empty0("Foundation.Core.AssociationEnd.multiplicity", "X..1.e") +
             "  <Foundation.Core.AssociationEnd.changeability xmi.value = \"changeable\" />\n" +
             empty0(kLong + "AssociationEndRole.collaborationMultiplicity", "X..1.m") +
             referenceElement(kLong + "AssociationEndRole.base", "Foundation.Core.AssociationEnd", "ae1") +
             "</" + kLong + "AssociationEndRole>\n"},
    };
    expectTexts(cases, table_);
}

// Which new objects of these packages close their start tag at once in a positive form: a
// held multiplicity or condition is always an element, so its holder never does.
TEST(EmptyElements, ANewObjectClosesAtOnceUnlessItHoldsAValue) {
    // The last four classes hold a value of their own, or inherit one, and therefore need a body
    // even when nothing has been set. A class that gains a held value has to change its answer
    // here.
    const struct {
        const char* className;
        bool closes;
    } cases[] = {
        {"Collaboration", true},   {"Interaction", true},     {"Message", true},
        {"Actor", true},           {"UseCase", true},         {"UseCaseInstance", true},
        {"ExtensionPoint", true},  {"Include", true},         {"ClassifierRole", false},
        {"AssociationRole", false}, {"AssociationEndRole", false}, {"Extend", false},
    };
    for (const auto& c : cases) {
        Owned object = make(c.className);
        // A table is not needed, because a new object has no references whose form could depend on
        // one.
        const std::string text = written(*object, 1);
        // The start tag's own ">" is the last but one character, after "/".
        const bool closed = text.find('>') == text.size() - 2 && text[text.size() - 3] == '/';
        // A body would put an earlier ">" into the text, at the end of the start tag or in a
        // child, and the first ">" would then not be the last one. This is why a search from the
        // front is enough.
        EXPECT_EQ(closed, c.closes) << text;
    }
}

// An interaction made of a collaboration's element names no context, a message none of its
// interaction, unless its own element does; each is given its owner's table first. A message
// and a role each keep only the ends their own elements list.
TEST_F(Collaborations, ReadingSetsNoOwnerEndOfAPartAndLeavesOneSidedLinksOneSided) {
    // Each link is given from one side only. The role r7 lists m2 in message1, m1 names r7 as its
    // sender, i2 names its collaboration and m2 its interaction, while i1 and m1 say nothing about
    // their owners. The unknown element comes last among the interactions.
    const std::string text =
        "<UML:Collaboration xmi.id = 'c1'>"
        "<UML:Namespace.ownedElement><UML:ClassifierRole xmi.id = 'r7' message1 = 'm2'/></UML:Namespace.ownedElement>"
        "<UML:Collaboration.interaction>"
        "<UML:Interaction xmi.id = 'i1'><UML:Interaction.message>"
        "<UML:Message xmi.id = 'm1' sender = 'r7'/><UML:Message xmi.id = 'm2' interaction = 'i1'/>"
        "</UML:Interaction.message></UML:Interaction>"
        "<UML:Interaction xmi.id = 'i2' context = 'c1'/>"
        "<UML:Unknown xmi.id = 'u1'/>"
        "</UML:Collaboration.interaction></UML:Collaboration>";
    for (bool sax : {false, true}) {
        SCOPED_TRACE(sax ? "event-driven reader" : "DOM reader");
        Owned read = readWith(text, table_, sax);  // alone in the table, so that its ids resolve to it
        auto& interactions = as<uml::Collaboration>(read).getInteraction();
        // The unknown element leaves no part, so two interactions remain of three children.
        ASSERT_EQ(interactions.Count(), 2);
        auto& first = as<uml::Interaction>(*interactions.Item(1));
        auto& second = as<uml::Interaction>(*interactions.Item(2));
        EXPECT_STREQ(first.getXid(), "i1");
        // The interaction lies inside the collaboration, but its context stays unset: being a part
        // does not fill the reference to the owner.
        EXPECT_EQ(first.getContext_ref(), nullptr);
        EXPECT_STREQ(second.getContext_ref(), "anid=c1");
        // Given in the text, the same reference is kept and resolves to the very object that was
        // read, not to a copy of it.
        EXPECT_EQ(second.getContext(), read.get());
        // The part holds the table even though it has no context; otherwise references read inside
        // it could not be resolved.
        EXPECT_EQ(first.getRefTable(), table_);
        ASSERT_EQ(first.getMessage().Count(), 2);
        EXPECT_EQ(as<uml::Message>(*first.getMessage().Item(1)).getInteraction_ref(), nullptr);
        EXPECT_EQ(as<uml::Message>(*first.getMessage().Item(2)).getInteraction(), &first);
        auto& role = as<uml::ClassifierRole>(*as<uml::Namespace>(read).getOwnedElement().Item(1));
        // The role is read before the messages, so the sender resolves to an object that stood
        // earlier in the document. That link is not mirrored: the role's message2 stays empty, as
        // its own element does not list m1.
        EXPECT_EQ(as<uml::Message>(*first.getMessage().Item(1)).getSender(), &role);
        EXPECT_EQ(role.getMessage2().Count(), 0);
        EXPECT_EQ(role.getMessage1().Count(), 1);
        // The same holds in the other direction: the role lists m2 in message1, but m2 names no
        // receiver and is not given one.
        EXPECT_EQ(as<uml::Message>(*first.getMessage().Item(2)).getReceiver_ref(), nullptr);
    }
}

// A reference list of 45 simple ids breaks its line before the 20th and the 40th; one id
// that is not simple sends the whole list, and that list only, to an element.
TEST_F(Collaborations, LongListsAreOneAttributeOrOneElement) {
    Owned object = make("Collaboration");
    object->setRefTable(table_);
    auto& c = as<uml::Collaboration>(object);
    // Adds e.1 to e.45 and returns them as the attribute should show them. The classifier set
    // afterwards still comes first in the line, and the long list does not move it to a line of
    // its own.
    const std::string ids = addSimpleIds(c.getConstrainingElement(), "e.", 45);
    c.setRepresentedClassifier_ref("k1");
    const std::string head = "<UML:Collaboration xmi.id = 'X..1' \n" + kUnnamed + "\n" + kFlagsLine;
    expectText(*object, 1, head + "\n  representedClassifier = 'k1' constrainingElement = '" + ids + "' />\n");
    // Checks the helper's text itself: both sides of the comparison above would agree on a wrong
    // break only if the helper had it too, so the two places are stated here literally.
    EXPECT_NE(ids.find("e.19\ne.20 e.21"), std::string::npos);
    EXPECT_NE(ids.find("e.39\ne.40 e.41"), std::string::npos);

    Owned roleObject = role("X..2");
    roleObject->setRefTable(table_);
    auto& r = as<uml::ClassifierRole>(roleObject);
    // 25 ids give one break. The short attribute after the list shows that further attributes
    // follow on the same line once the list has ended.
    const std::string bases = addSimpleIds(r.getBase(), "b.", 25);
    r.getMessage2().AddRefTo("m0");
    const std::string roleHead = "<UML:ClassifierRole xmi.id = 'X..2' \n" + kUnnamed + "\n" + kFlagsLine;
    const std::string multiplicity = empty1("UML:ClassifierRole.multiplicity", "X..2.m");
    expectText(*roleObject, 1,
               roleHead + "\n  base = '" + bases + "' message2 = 'm0' >\n" + multiplicity + "</UML:ClassifierRole>\n");
    // One UUID among the 26 references is enough to move the whole base list out of the start tag.
    r.getBase().AddRefTo("uuid=u-b");
    const std::string text = written(*roleObject, 1);
    // The first ">" followed by a line break ends the start tag, so this compares the start tag
    // alone: message2 is still in it, and base is gone.
    EXPECT_EQ(text.substr(0, text.find(">\n") + 2), roleHead + "\n  message2 = 'm0' >\n");
    EXPECT_EQ(text.find("base = '"), std::string::npos);
    // The element starts with b.1, directly behind the multiplicity, so the simple ids are written
    // out one by one in their old order.
    EXPECT_NE(text.find(multiplicity + "  <UML:ClassifierRole.base>\n    <UML:Classifier xmi.idref = 'b.1'/>\n"),
              std::string::npos)
        << text;
    // The UUID is the last reference, as it was added last, and nothing but the end tag of the
    // role comes after the list.
    EXPECT_NE(text.find("    <UML:Classifier xmi.uuidref = 'u-b'/>\n  </UML:ClassifierRole.base>\n</UML:ClassifierRole>\n"),
              std::string::npos);
    // The text was taken from the object itself, so the first comparison inside holds by
    // construction; what counts here is that both readers rebuild the mixed list from it.
    expectText(*roleObject, 1, text);
}

// A held multiplicity or condition is read in place from the first element inside its feature
// element; a feature element without one leaves it as it was.
TEST(HeldValues, AFeatureElementWithoutAnElementLeavesTheValue) {
    // The two bounds differ from each other, so swapping them would show.
    const std::string range =
        "<UML:Multiplicity><UML:Multiplicity.range><UML:MultiplicityRange lower = '2' upper = '5'/>"
        "</UML:Multiplicity.range></UML:Multiplicity>";
    // The long name in one of the cases stands inside an element with a short name, so both names
    // of a feature element are covered. AssociationEndRole appears twice, once for each
    // multiplicity it holds.
    const struct {
        const char* className;
        const char* feature;
        uml::Multiplicity* (*held)(ZEL_BaseObj&);
    } cases[] = {
        {"ClassifierRole", "UML:ClassifierRole.multiplicity",
         [](ZEL_BaseObj& o) { return as<uml::ClassifierRole>(o).getMultiplicity(); }},
        {"AssociationRole", "Behavioral_Elements.Collaborations.AssociationRole.multiplicity",
         [](ZEL_BaseObj& o) { return as<uml::AssociationRole>(o).getMultiplicity(); }},
        {"AssociationEndRole", "UML:AssociationEndRole.collaborationMultiplicity",
         [](ZEL_BaseObj& o) { return as<uml::AssociationEndRole>(o).getCollaborationMultiplicity(); }},
        {"AssociationEndRole", "UML:AssociationEnd.multiplicity",
         [](ZEL_BaseObj& o) { return as<uml::AssociationEnd>(o).getMultiplicity(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feature);
        const std::string tag = std::string("UML:") + c.className, feature = c.feature;
        // The feature element appears three times: first with a multiplicity, then with text only,
        // then empty. The last two come after the value was set, so a reader that reset the value
        // at each feature element would lose the range.
        const std::string text = "<" + tag + "><" + feature + ">" + range + "</" + feature + "><" + feature +
                                 ">no element</" + feature + "><" + feature + "/></" + tag + ">";
        for (Owned& read : readBoth(text)) {
            uml::Multiplicity* held = c.held(*read);
            // Exactly one range: the later elements neither cleared the list nor added to it.
            ASSERT_EQ(held->getRange().Count(), 1);
            auto& r = dynamic_cast<uml::MultiplicityRange&>(*held->getRange().Item(1));
            EXPECT_EQ(r.getLower(), 2);
            EXPECT_EQ(r.getUpper(), 5);
        }
    }
    // The role's own multiplicity and the end's stay apart.
    for (Owned& read : readBoth("<UML:AssociationEndRole><UML:AssociationEndRole.collaborationMultiplicity>" + range +
                                "</UML:AssociationEndRole.collaborationMultiplicity></UML:AssociationEndRole>")) {
        // Only the element of the role's own multiplicity is in the text. The inherited one must
        // therefore stay empty, which the case above with both names alone would not prove.
        EXPECT_EQ(as<uml::AssociationEndRole>(read).getCollaborationMultiplicity()->getRange().Count(), 1);
        EXPECT_EQ(as<uml::AssociationEnd>(read).getMultiplicity()->getRange().Count(), 0);
    }
}

TEST(Kinds, CollaborationsAnswerForTheirOwnAndTheirBasesElements) {
    // A held multiplicity is a class-valued attribute, not a part. A feature is known only under
    // the class that declares it: an AssociationRole accepts "UML:Association.connection" but not
    // "UML:AssociationRole.connection". Features of parts do not count either, so a Collaboration
    // does not know "UML:Interaction.message".
    expectKinds({
        {"Collaboration", u"UML:Collaboration.interaction", ZEL_BaseObj::CompositeRef},
        {"Collaboration", u"Behavioral_Elements.Collaborations.Collaboration.interaction", ZEL_BaseObj::CompositeRef},
        {"Collaboration", u"UML:Collaboration.representedOperation", ZEL_BaseObj::NonCompositeRef},
        {"Collaboration", u"UML:Collaboration.constrainingElement", ZEL_BaseObj::NonCompositeRef},
        {"Collaboration", u"UML:GeneralizableElement.generalization", ZEL_BaseObj::NonCompositeRef},
        {"Collaboration", u"UML:Namespace.ownedElement", ZEL_BaseObj::CompositeRef},
        {"Collaboration", u"UML:Interaction.message", ZEL_BaseObj::UnknownKind},
        {"Interaction", u"UML:Interaction.message", ZEL_BaseObj::CompositeRef},
        {"Interaction", u"UML:Interaction.context", ZEL_BaseObj::NonCompositeRef},
        {"Message", u"Behavioral_Elements.Collaborations.Message.communicationConnection", ZEL_BaseObj::NonCompositeRef},
        {"Message", u"UML:Message.action", ZEL_BaseObj::NonCompositeRef},
        {"ClassifierRole", u"UML:ClassifierRole.multiplicity", ZEL_BaseObj::ClassValuedAtt},
        {"ClassifierRole", u"UML:ClassifierRole.availableContents", ZEL_BaseObj::NonCompositeRef},
        {"ClassifierRole", u"UML:Classifier.feature", ZEL_BaseObj::CompositeRef},
        {"AssociationRole", u"UML:AssociationRole.multiplicity", ZEL_BaseObj::ClassValuedAtt},
        {"AssociationRole", u"UML:Association.connection", ZEL_BaseObj::CompositeRef},
        {"AssociationRole", u"UML:AssociationRole.connection", ZEL_BaseObj::UnknownKind},
        {"AssociationEndRole", u"UML:AssociationEndRole.collaborationMultiplicity", ZEL_BaseObj::ClassValuedAtt},
        {"AssociationEndRole", u"UML:AssociationEndRole.multiplicity", ZEL_BaseObj::UnknownKind},
        {"AssociationEndRole", u"UML:AssociationEnd.multiplicity", ZEL_BaseObj::ClassValuedAtt},
        {"AssociationEndRole", u"UML:AssociationEndRole.availableQualifier", ZEL_BaseObj::NonCompositeRef},
    });
    // The second list of each call holds names that must be denied: the own name in the wrong
    // case, and classes that are related but are no ancestors. A collaboration is a namespace and
    // generalizable, yet not a classifier.
    Owned collaboration = make("Collaboration"), role = make("AssociationEndRole");
    expectIsA(*collaboration, {"Collaboration", "GeneralizableElement", "Namespace", "ModelElement", "Element"},
              {"collaboration", "Classifier", "Interaction"});
    expectIsA(*role, {"AssociationEndRole", "AssociationEnd", "ModelElement", "Element"},
              {"AssociationRole", "Association", "associationEndRole"});
    // The two roles have different ancestors in spite of their similar names: the association role
    // is a relationship and no namespace, while the classifier role is a namespace through
    // Classifier.
    Owned associationRole = make("AssociationRole"), classifierRole = make("ClassifierRole");
    expectIsA(*associationRole, {"AssociationRole", "Association", "GeneralizableElement", "Relationship"},
              {"AssociationEnd", "Namespace"});
    expectIsA(*classifierRole, {"ClassifierRole", "Classifier", "Namespace", "GeneralizableElement"},
              {"classifierRole", "Actor"});
    // The package is that of the class itself, even though these classes inherit from others in
    // Core. The temporary object lives until the comparison is done, so the returned text may
    // belong to it.
    for (const char* name : {"Collaboration", "Interaction", "Message", "ClassifierRole", "AssociationRole",
                             "AssociationEndRole"})
        EXPECT_STREQ(dynamic_cast<uml::Element&>(*make(name)).getPackageName(), "Collaborations") << name;
}
