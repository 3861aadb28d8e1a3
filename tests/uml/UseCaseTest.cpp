// Actors, use cases and use-case instances, extension points, extends and includes: exact texts
// in both naming forms read back by both readers; and, for every reference of the
// collaborations and use cases, what the readers take from attributes and elements.
#include <string>
#include <vector>

#include "tests/uml/BehaviorTestSupport.h"

using namespace umltest;

namespace {

// Builds actors, use cases, extension points, extends and includes, and pins how they are written,
// read and classified. The text cases pair a builder with a naming form and the exact text
// expected: form 0 spells out package names such as the prefix below, form 1 uses the short UML:
// names. The remaining tests start from text and look at what the two readers store, or ask about
// class names and element names. References are added as bare ids or with a uuid= or href= prefix,
// and that prefix decides how they appear in the text. The UseCases fixture supplies the table
// that its tests hand to the checking helpers and readers.
const std::string kLong = "Behavioral_Elements.Use_Cases.";

// An extend whose condition has an id, as a reader gives it one.
Owned extend(const char* id = "X..1") {
    // The condition is there as soon as the extend is made, so it can be used here without being
    // set first. Its id has to be fixed by hand because the condition is written with its own
    // xmi.id, and the expected texts compare every character.
    Owned object = make("Extend", id);
    as<uml::Extend>(object).getCondition()->setXid("b1");
    return object;
}

// GoogleTest builds a fresh fixture for each test, so the ids are entered anew each time. They
// cover the bare ids that the text cases refer to, such as u1 or x3. References by UUID or href,
// such as u-x or other.xml|u9, are not among them. A new case that uses another bare id should
// have it entered here too.
class UseCases : public InDocument {
protected:
    void SetUp() override { enter({"u1", "u2", "x1", "x2", "x3", "n1", "n2", "p1", "p2", "k1"}); }
};

}  // namespace

TEST_F(UseCases, ExactTexts) {
    // Each case gives a description, a builder, the form and the whole expected text. Line ends,
    // indents and blanks before a line end all count, so a change of layout in the writer shows up
    // here even when the XML would mean the same.
    const std::vector<TextCase> cases = {
        {"an actor is a classifier under its own names", [] { return named("Actor"); }, 0,
         "<" + kLong + "Actor xmi.id = 'X..1' >\n" + longModelElement() + longFlags() + "</" + kLong + "Actor>\n"},
        {"an actor closes at once as a classifier does", [] { return named("Actor"); }, 1,
         "<UML:Actor xmi.id = 'X..1' \n" + kNameLine + "\n" + kFlagsLine + "/>\n"},
        {"a use-case instance writes the instance's references under the instance's names",
         [] {
             // The classifier list belongs to the base class Instance, hence the cast. The element
             // expected below is therefore named after Instance and its package Common_Behavior,
             // not after UseCaseInstance, while the enclosing tag keeps the use-case name.
             Owned object = make("UseCaseInstance");
             as<uml::Instance>(object).getClassifier().AddRefTo("u1");
             return object;
         },
         0,
         "<" + kLong + "UseCaseInstance xmi.id = 'X..1' >\n" + kNoName0 +
             referenceElement("Behavioral_Elements.Common_Behavior.Instance.classifier", "Foundation.Core.Classifier",
                              "u1") +
             "</" + kLong + "UseCaseInstance>\n"},
        {"a use case: each simple list an attribute, the one with a UUID an element",
         [] {
             // The lists are filled in nearly the reverse of the order in which they are written,
             // so the expected text shows that the writer's own order counts and not the order of
             // the calls. Within one list the order of adding is kept: x1, x2, x3.
             return made<uml::UseCase>("UseCase", [](uml::UseCase& u) {
                 u.getExtensionPoint().AddRefTo("p1");
                 u.getInclude2().AddRefTo("n2");
                 u.getInclude().AddRefTo("n1");
                 u.getExtend().AddRefTo("x1");
                 u.getExtend().AddRefTo("x2");
                 u.getExtend().AddRefTo("x3");
                 // One reference that is not a plain id moves the whole list out of the
                 // attributes. With x1 and uuid=u-x both in extend2, x1 is written as an xmi.idref
                 // child beside the xmi.uuidref child, and no extend2 attribute appears. The other
                 // four lists hold plain ids only and stay attributes.
                 u.getExtend2().AddRefTo("x1");
                 u.getExtend2().AddRefTo("uuid=u-x");
             });
         },
         1,
         "<UML:UseCase xmi.id = 'X..1' \n" + kUnnamed + "\n" + kFlagsLine +
             "\n  extend = 'x1 x2 x3' include = 'n1' include2 = 'n2' extensionPoint = 'p1' >\n"
             "  <UML:UseCase.extend2>\n"
             "    <UML:Extend xmi.idref = 'x1'/>\n"
             "    <UML:Extend xmi.uuidref = 'u-x'/>\n"
             "  </UML:UseCase.extend2>\n"
             "</UML:UseCase>\n"},
        {"a use case, long form: the five lists in their order",
         [] {
             // In form 0 even a list of one plain id becomes an element. The order is extend2,
             // extend, include, include2, extensionPoint, again independent of the order of these
             // calls. Each list holds a different id or element type, so two lists swapped by
             // mistake would change the text.
             return made<uml::UseCase>("UseCase", [](uml::UseCase& u) {
                 u.getExtensionPoint().AddRefTo("p1");
                 u.getInclude2().AddRefTo("n2");
                 u.getInclude().AddRefTo("n1");
                 u.getExtend().AddRefTo("x2");
                 u.getExtend2().AddRefTo("x1");
             });
         },
         0,
         "<" + kLong + "UseCase xmi.id = 'X..1' >\n" + kNoName0 + longFlags() +
             referenceElement(kLong + "UseCase.extend2", kLong + "Extend", "x1") +
             referenceElement(kLong + "UseCase.extend", kLong + "Extend", "x2") +
             referenceElement(kLong + "UseCase.include", kLong + "Include", "n1") +
             referenceElement(kLong + "UseCase.include2", kLong + "Include", "n2") +
             referenceElement(kLong + "UseCase.extensionPoint", kLong + "ExtensionPoint", "p1") + "</" + kLong +
             "UseCase>\n"},
        {"an extension point without a location, long form: an empty element", [] { return make("ExtensionPoint"); },
         0,
         "<" + kLong + "ExtensionPoint xmi.id = 'X..1' >\n" + kNoName0 + "  <" + kLong + "ExtensionPoint.location></" +
             kLong + "ExtensionPoint.location>\n</" + kLong + "ExtensionPoint>\n"},
        {"an extension point without a location, short form: an empty attribute", [] { return make("ExtensionPoint"); },
         1, "<UML:ExtensionPoint xmi.id = 'X..1' \n" + kUnnamed + "\n  location = '' />\n"},
        {"an extension point: its location, then its references on a line of their own",
         [] {
             // The setters run in the opposite order to the text: location comes first, then
             // useCase, then extend.
             return made<uml::ExtensionPoint>("ExtensionPoint", [](uml::ExtensionPoint& p) {
                 p.getExtend().AddRefTo("x1");
                 p.setUseCase_ref("u1");
                 // Attribute values stand in single quotes, so an apostrophe in the text must be
                 // escaped or it would end the value early. The ampersand and both angle brackets
                 // are escaped as well.
                 p.setLocation("step 3 & 'after' <login>");
             });
         },
         1,
         "<UML:ExtensionPoint xmi.id = 'X..1' \n" + kUnnamed +
             "\n  location = 'step 3 &amp; &apos;after&apos; &lt;login&gt;' "
             "\n  useCase = 'u1' extend = 'x1' />\n"},
        {"a location over two lines: an element, the attribute line begun all the same",
         [] {
             // An XML parser turns a raw line break in an attribute value into a blank, so this
             // text could not survive as a plain attribute. It goes into an element instead, with
             // the break written as &#x000a;. The line that would have held the attribute is still
             // begun, which leaves two blanks alone on a line before the useCase line.
             return made<uml::ExtensionPoint>("ExtensionPoint", [](uml::ExtensionPoint& p) {
                 p.setLocation("step 3\nstep 4");
                 p.setUseCase_ref("u1");
             });
         },
         1,
         "<UML:ExtensionPoint xmi.id = 'X..1' \n" + kUnnamed +
             "\n  "
             "\n  useCase = 'u1' >\n"
             "  <UML:ExtensionPoint.location>step 3&#x000a;step 4</UML:ExtensionPoint.location>\n"
             "</UML:ExtensionPoint>\n"},
        {"an extension point, long form",
         [] {
             // The long form has no attribute lines for these features: location, useCase and
             // extend each become an element, in that order. The bracket in the location is
             // escaped in element text too.
             return made<uml::ExtensionPoint>("ExtensionPoint", [](uml::ExtensionPoint& p) {
                 p.getExtend().AddRefTo("x1");
                 p.setUseCase_ref("u1");
                 p.setLocation("a<b");
             });
         },
         0,
         "<" + kLong + "ExtensionPoint xmi.id = 'X..1' >\n" + kNoName0 + "  <" + kLong +
             "ExtensionPoint.location>a&lt;b</" + kLong + "ExtensionPoint.location>\n" +
             referenceElement(kLong + "ExtensionPoint.useCase", kLong + "UseCase", "u1") +
             referenceElement(kLong + "ExtensionPoint.extend", kLong + "Extend", "x1") + "</" + kLong +
             "ExtensionPoint>\n"},
        {"a new extend: its default condition always in the body", [] { return extend(); }, 1,
         "<UML:Extend xmi.id = 'X..1' \n" + kUnnamed +
             ">\n"
             "  <UML:Extend.condition>\n"
             "    <UML:BooleanExpression xmi.id = 'b1' \n"
             "      language = '' body = '' />\n"
             "  </UML:Extend.condition>\n"
             "</UML:Extend>\n"},
        {"an extend: references on a line of their own, the condition before a reference element",
         [] {
             // An href cannot stand in a list of ids, so extension leaves the attribute line and
             // becomes an element, while base and extensionPoint remain attributes. The condition
             // is an object of its own and is written in the body in any case, ahead of the
             // extension element.
             Owned object = extend();
             auto& e = as<uml::Extend>(object);
             e.getCondition()->setLanguage("OCL");
             e.getCondition()->setBody("user.isGuest()");
             e.getExtensionPoint().AddRefTo("p1");
             e.getExtensionPoint().AddRefTo("p2");
             e.setExtension_ref("href=other.xml|u9");
             e.setBase_ref("u1");
             return object;
         },
         1,
         "<UML:Extend xmi.id = 'X..1' \n" + kUnnamed +
             "\n  base = 'u1' extensionPoint = 'p1 p2' >\n"
             "  <UML:Extend.condition>\n"
             "    <UML:BooleanExpression xmi.id = 'b1' \n"
             "      language = 'OCL' body = 'user.isGuest()' />\n"
             "  </UML:Extend.condition>\n"
             "  <UML:Extend.extension>\n"
             "    <UML:UseCase xml:link = 'simple' href = 'other.xml|u9'/>\n"
             "  </UML:Extend.extension>\n"
             "</UML:Extend>\n"},
        {"an extend, long form",
         [] {
             // The language is left unset on purpose: the long form still writes its element,
             // empty, before the body. The greater-than sign in the body comes out as &gt;.
             Owned object = extend();
             auto& e = as<uml::Extend>(object);
             e.getCondition()->setBody("x > 1");
             e.getExtensionPoint().AddRefTo("p1");
             e.setExtension_ref("u2");
             e.setBase_ref("u1");
             return object;
         },
         0,
         "<" + kLong + "Extend xmi.id = 'X..1' >\n" + kNoName0 + "  <" + kLong +
             "Extend.condition>\n"
             "    <Foundation.Data_Types.BooleanExpression xmi.id = 'b1' >\n"
             "      <Foundation.Data_Types.Expression.language></Foundation.Data_Types.Expression.language>\n"
             "      <Foundation.Data_Types.Expression.body>x &gt; 1</Foundation.Data_Types.Expression.body>\n"
             "    </Foundation.Data_Types.BooleanExpression>\n"
             "  </" + kLong + "Extend.condition>\n" +
             referenceElement(kLong + "Extend.base", kLong + "UseCase", "u1") +
             referenceElement(kLong + "Extend.extension", kLong + "UseCase", "u2") +
             referenceElement(kLong + "Extend.extensionPoint", kLong + "ExtensionPoint", "p1") + "</" + kLong +
             "Extend>\n"},
        {"an include: addition before base",
         [] {
             // Base is set first but written second. The two ids differ, so exchanging the ends of
             // the include would be noticed.
             return made<uml::Include>("Include", [](uml::Include& i) {
                 i.setBase_ref("u2");
                 i.setAddition_ref("u1");
             });
         },
         1, "<UML:Include xmi.id = 'X..1' \n" + kUnnamed + "\n  addition = 'u1' base = 'u2' />\n"},
        {"an include, long form",
         [] {
             // A UUID reference keeps the same element and child tag as an id reference. Only the
             // attribute of the child changes, from xmi.idref to xmi.uuidref, and the uuid= prefix
             // is dropped from the value.
             return made<uml::Include>("Include", [](uml::Include& i) {
                 i.setBase_ref("uuid=u-b");
                 i.setAddition_ref("u1");
             });
         },
         0,
         "<" + kLong + "Include xmi.id = 'X..1' >\n" + kNoName0 +
             referenceElement(kLong + "Include.addition", kLong + "UseCase", "u1") +
             referenceElement(kLong + "Include.base", kLong + "UseCase", "u-b", "xmi.uuidref") + "</" + kLong +
             "Include>\n"},
    };
    expectTexts(cases, table_);
}

// A location read from its element is text even when empty; from an empty attribute it stays
// none, as it was written.
TEST(ExtensionPoints, ALocationReadFromAnEmptyElementIsEmptyText) {
    // No location is set, so form 0 writes an empty element and form 1 an empty attribute. Reading
    // the two texts back gives different results, an empty string and a null pointer, so code that
    // uses getLocation must be ready for null.
    Owned point = make("ExtensionPoint");
    auto location = [](const Owned& p) { return as<uml::ExtensionPoint>(p).getLocation(); };
    // EXPECT_STREQ treats a null pointer as different from an empty string, so this line does tell
    // empty text from no text.
    for (Owned& read : readBoth(written(*point, 0))) EXPECT_STREQ(location(read), "");
    // This half is checked with the DOM reader alone.
    EXPECT_EQ(location(readDom(written(*point, 1))), nullptr);
    // The same location is given as an attribute, as a short-named element and as a long-named
    // element. The blank inside the text must come through in all three.
    for (const char* text : {"<UML:ExtensionPoint location = 'a b'/>",
                             "<UML:ExtensionPoint><UML:ExtensionPoint.location>a b</UML:ExtensionPoint.location>"
                             "</UML:ExtensionPoint>",
                             "<Behavioral_Elements.Use_Cases.ExtensionPoint><Behavioral_Elements.Use_Cases."
                             "ExtensionPoint.location>a b</Behavioral_Elements.Use_Cases.ExtensionPoint.location>"
                             "</Behavioral_Elements.Use_Cases.ExtensionPoint>"})
        for (Owned& read : readBoth(text)) EXPECT_STREQ(location(read), "a b") << text;
}

// An extend's condition is read in place from the expression inside its element; an element
// with text and no expression leaves it as it was, with either reader.
TEST(Extends, TheConditionIsReadInPlaceAndKeptByAnElementWithoutAnExpression) {
    // Three condition elements follow one another: one with an expression, one with bare text and
    // one that is empty. If the later ones replaced or cleared the condition, the body would end
    // up as b or empty instead of a.
    const std::string text =
        "<UML:Extend><UML:Extend.condition><UML:BooleanExpression language = 'OCL' body = 'a'/></UML:Extend.condition>"
        "<UML:Extend.condition>b</UML:Extend.condition><UML:Extend.condition/></UML:Extend>";
    for (Owned& read : readBoth(text)) {
        auto& e = as<uml::Extend>(read);
        EXPECT_STREQ(e.getCondition()->getLanguage(), "OCL");
        EXPECT_STREQ(e.getCondition()->getBody(), "a");
        // Comparing with a std::string compares the characters; two char pointers would be
        // compared by address.
        EXPECT_EQ(e.getCondition()->getClassType(), std::string("BooleanExpression"));
    }
}

// Each end of a link is filled from its own element only: a document that lists the link on
// one side gives a one-sided link.
TEST_F(UseCases, AOneSidedDocumentGivesAOneSidedLink) {
    // The links pair up as follows: a use case's extend with an extend's extension, extend2 with
    // its base, include with an include's addition, include2 with its base, and extensionPoint
    // with an extension point's useCase. The document fills one end of each pair and leaves the
    // other out. For example, uc1 lists e1 under extend, but e1 names no extension.
    const std::string text =
        "<UML:Namespace xmi.id = 'ns'><UML:Namespace.ownedElement>"
        "<UML:UseCase xmi.id = 'uc1' extend = 'e1' include2 = 'i1'/>"
        "<UML:UseCase xmi.id = 'uc2' extensionPoint = 'p9'/>"
        "<UML:Extend xmi.id = 'e1' base = 'uc2' extensionPoint = 'p9'/>"
        "<UML:Include xmi.id = 'i1' addition = 'uc2'/>"
        "<UML:ExtensionPoint xmi.id = 'p9'/>"
        "</UML:Namespace.ownedElement></UML:Namespace>";
    for (bool sax : {false, true}) {
        SCOPED_TRACE(sax ? "event-driven reader" : "DOM reader");
        // Both passes read the same ids with the same table. The comparison of getBase with the
        // second use case therefore also requires that uc2 lead to the object of the current pass.
        Owned read = readWith(text, table_, sax);
        auto& parts = as<uml::Namespace>(read).getOwnedElement();
        // Items are counted from 1. ASSERT_EQ ends the whole test when the count is wrong, which
        // keeps the Item calls below within range, but the second reader is then not tried.
        ASSERT_EQ(parts.Count(), 5);
        auto& first = as<uml::UseCase>(*parts.Item(1));
        auto& second = as<uml::UseCase>(*parts.Item(2));
        auto& e = as<uml::Extend>(*parts.Item(3));
        auto& i = as<uml::Include>(*parts.Item(4));
        auto& p = as<uml::ExtensionPoint>(*parts.Item(5));
        EXPECT_EQ(first.getExtend().Count(), 1);
        EXPECT_EQ(e.getExtension_ref(), nullptr);  // the use case lists it; it names no extension
        // getBase gives the object itself, whereas the _ref getters give the stored reference,
        // which is null when the document names none. Although e1 has uc2 as its base, the extend2
        // list of uc2 stays empty, as the next line checks.
        EXPECT_EQ(e.getBase(), &second);
        EXPECT_EQ(second.getExtend2().Count(), 0);
        EXPECT_EQ(i.getBase_ref(), nullptr);
        EXPECT_EQ(first.getInclude2().Count(), 1);
        EXPECT_EQ(second.getInclude().Count(), 0);
        EXPECT_EQ(p.getUseCase_ref(), nullptr);
        // Both uc2 and e1 list p9, yet neither entry adds anything to the extension point's own
        // ends.
        EXPECT_EQ(p.getExtend().Count(), 0);
        EXPECT_EQ(second.getExtensionPoint().Count(), 1);
        EXPECT_EQ(e.getExtensionPoint().Count(), 1);
    }
}

// Every single reference of these packages keeps the first id of an attribute and the last
// reference of its feature elements; an element without children leaves it as it was.
TEST(Reading, SingleReferencesOfCollaborationsAndUseCases) {
    // Each row names the class, the attribute, the feature element and a getter for the stored
    // reference. A few rows spell the element in the long form, so both spellings are covered
    // without doubling the table. A new single reference in these packages needs a row here.
    expectSingleReferencesRead({
        {"Collaboration", "representedClassifier", "UML:Collaboration.representedClassifier",
         [](ZEL_BaseObj& o) { return as<uml::Collaboration>(o).getRepresentedClassifier_ref(); }},
        {"Collaboration", "representedOperation", "Behavioral_Elements.Collaborations.Collaboration.representedOperation",
         [](ZEL_BaseObj& o) { return as<uml::Collaboration>(o).getRepresentedOperation_ref(); }},
        {"Interaction", "context", "UML:Interaction.context",
         [](ZEL_BaseObj& o) { return as<uml::Interaction>(o).getContext_ref(); }},
        {"Message", "interaction", "UML:Message.interaction",
         [](ZEL_BaseObj& o) { return as<uml::Message>(o).getInteraction_ref(); }},
        {"Message", "activator", "UML:Message.activator",
         [](ZEL_BaseObj& o) { return as<uml::Message>(o).getActivator_ref(); }},
        {"Message", "sender", "UML:Message.sender", [](ZEL_BaseObj& o) { return as<uml::Message>(o).getSender_ref(); }},
        {"Message", "receiver", "Behavioral_Elements.Collaborations.Message.receiver",
         [](ZEL_BaseObj& o) { return as<uml::Message>(o).getReceiver_ref(); }},
        {"Message", "communicationConnection", "UML:Message.communicationConnection",
         [](ZEL_BaseObj& o) { return as<uml::Message>(o).getCommunicationConnection_ref(); }},
        {"Message", "action", "UML:Message.action", [](ZEL_BaseObj& o) { return as<uml::Message>(o).getAction_ref(); }},
        {"AssociationRole", "base", "UML:AssociationRole.base",
         [](ZEL_BaseObj& o) { return as<uml::AssociationRole>(o).getBase_ref(); }},
        {"AssociationEndRole", "base", "UML:AssociationEndRole.base",
         [](ZEL_BaseObj& o) { return as<uml::AssociationEndRole>(o).getBase_ref(); }},
        {"ExtensionPoint", "useCase", "UML:ExtensionPoint.useCase",
         [](ZEL_BaseObj& o) { return as<uml::ExtensionPoint>(o).getUseCase_ref(); }},
        {"Extend", "base", "UML:Extend.base", [](ZEL_BaseObj& o) { return as<uml::Extend>(o).getBase_ref(); }},
        {"Extend", "extension", "Behavioral_Elements.Use_Cases.Extend.extension",
         [](ZEL_BaseObj& o) { return as<uml::Extend>(o).getExtension_ref(); }},
        {"Include", "addition", "UML:Include.addition",
         [](ZEL_BaseObj& o) { return as<uml::Include>(o).getAddition_ref(); }},
        {"Include", "base", "UML:Include.base", [](ZEL_BaseObj& o) { return as<uml::Include>(o).getBase_ref(); }},
    });
}

// Every list of these packages takes each id of an attribute, however many blanks part them,
// and then each reference of its elements.
TEST(Reading, ReferenceListsOfCollaborationsAndUseCases) {
    // The last field is a plain function pointer. Giving listOf the class and its getter as
    // template arguments makes one ordinary function per row, so getters of different classes fit
    // the same field type.
    struct Case {
        const char* className;
        const char* feature;
        const char* featureTag;
        ZEL_ReferenceColl& (*list)(ZEL_BaseObj&);
    } cases[] = {
        {"Collaboration", "constrainingElement", "UML:Collaboration.constrainingElement",
         &listOf<uml::Collaboration, &uml::Collaboration::getConstrainingElement>},
        {"Message", "message4", "UML:Message.message4", &listOf<uml::Message, &uml::Message::getMessage4>},
        {"Message", "message3", "Behavioral_Elements.Collaborations.Message.message3",
         &listOf<uml::Message, &uml::Message::getMessage3>},
        {"Message", "predecessor", "UML:Message.predecessor", &listOf<uml::Message, &uml::Message::getPredecessor>},
        {"ClassifierRole", "base", "UML:ClassifierRole.base", &listOf<uml::ClassifierRole, &uml::ClassifierRole::getBase>},
        {"ClassifierRole", "availableFeature", "UML:ClassifierRole.availableFeature",
         &listOf<uml::ClassifierRole, &uml::ClassifierRole::getAvailableFeature>},
        {"ClassifierRole", "message2", "UML:ClassifierRole.message2",
         &listOf<uml::ClassifierRole, &uml::ClassifierRole::getMessage2>},
        {"ClassifierRole", "message1", "UML:ClassifierRole.message1",
         &listOf<uml::ClassifierRole, &uml::ClassifierRole::getMessage1>},
        {"ClassifierRole", "availableContents", "Behavioral_Elements.Collaborations.ClassifierRole.availableContents",
         &listOf<uml::ClassifierRole, &uml::ClassifierRole::getAvailableContents>},
        {"AssociationRole", "message", "UML:AssociationRole.message",
         &listOf<uml::AssociationRole, &uml::AssociationRole::getMessage>},
        {"AssociationEndRole", "availableQualifier", "UML:AssociationEndRole.availableQualifier",
         &listOf<uml::AssociationEndRole, &uml::AssociationEndRole::getAvailableQualifier>},
        {"UseCase", "extend2", "UML:UseCase.extend2", &listOf<uml::UseCase, &uml::UseCase::getExtend2>},
        {"UseCase", "extend", "UML:UseCase.extend", &listOf<uml::UseCase, &uml::UseCase::getExtend>},
        {"UseCase", "include", "Behavioral_Elements.Use_Cases.UseCase.include",
         &listOf<uml::UseCase, &uml::UseCase::getInclude>},
        {"UseCase", "include2", "UML:UseCase.include2", &listOf<uml::UseCase, &uml::UseCase::getInclude2>},
        {"UseCase", "extensionPoint", "UML:UseCase.extensionPoint",
         &listOf<uml::UseCase, &uml::UseCase::getExtensionPoint>},
        {"ExtensionPoint", "extend", "UML:ExtensionPoint.extend",
         &listOf<uml::ExtensionPoint, &uml::ExtensionPoint::getExtend>},
        {"Extend", "extensionPoint", "UML:Extend.extensionPoint", &listOf<uml::Extend, &uml::Extend::getExtensionPoint>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.feature);
        // The class tag is always short, while the feature tag is taken as the row gives it. Rows
        // with a long feature name therefore mix both naming forms in one document.
        const std::string tag = std::string("UML:") + c.className, feature = c.featureTag;
        // For UseCase.extend this gives an extend attribute holding a, two blanks and b, then a
        // feature element with one UUID reference and one href. The children have the same tag in
        // every row, whatever class the list refers to, so the entries must come from the
        // reference attributes.
        const std::string text = "<" + tag + " " + c.feature + " = 'a  b'><" + feature +
                                 "><UML:X xmi.uuidref = 'c'/><UML:X xml:link = 'simple' href = 'd.xml|e'/></" +
                                 feature + "></" + tag + ">";
        for (Owned& read : readBoth(text)) {
            ZEL_ReferenceColl& list = c.list(*read);
            // Two ids from the attribute and two references from the element make 4. A reader that
            // split at each single blank would add an empty entry between a and b. The assertion
            // also guards the ItemRef calls, which count from 1.
            ASSERT_EQ(list.Count(), 4);
            // A stored entry carries its kind as a prefix: anid= for an id, uuid= for a UUID,
            // href= for a link. The attribute's ids come before the element's references.
            EXPECT_STREQ(list.ItemRef(1), "anid=a");
            EXPECT_STREQ(list.ItemRef(2), "anid=b");
            EXPECT_STREQ(list.ItemRef(3), "uuid=c");
            EXPECT_STREQ(list.ItemRef(4), "href=d.xml|e");
        }
    }
}

// A class answers for its own features and for those of its bases, but only under the name of the
// class that declares them. So Actor knows GeneralizableElement.generalization but not Actor.name,
// and Include does not know Extend.base though it has a base of its own. Case matters: Extend2 is
// unknown where extend2 is a reference.
TEST(Kinds, UseCasesAnswerForTheirOwnAndTheirBasesElements) {
    expectKinds({
        {"UseCase", u"UML:UseCase.extend2", ZEL_BaseObj::NonCompositeRef},
        {"UseCase", u"Behavioral_Elements.Use_Cases.UseCase.extensionPoint", ZEL_BaseObj::NonCompositeRef},
        {"UseCase", u"UML:Classifier.feature", ZEL_BaseObj::CompositeRef},
        {"UseCase", u"UML:UseCase.Extend2", ZEL_BaseObj::UnknownKind},
        {"ExtensionPoint", u"UML:ExtensionPoint.location", ZEL_BaseObj::ScalarValuedAtt},
        {"ExtensionPoint", u"UML:ExtensionPoint.useCase", ZEL_BaseObj::NonCompositeRef},
        {"Extend", u"UML:Extend.condition", ZEL_BaseObj::ClassValuedAtt},
        {"Extend", u"UML:Extend.extensionPoint", ZEL_BaseObj::NonCompositeRef},
        {"Include", u"UML:Include.addition", ZEL_BaseObj::NonCompositeRef},
        {"Include", u"UML:Extend.base", ZEL_BaseObj::UnknownKind},
        {"Actor", u"UML:GeneralizableElement.generalization", ZEL_BaseObj::NonCompositeRef},
        {"Actor", u"UML:Actor.name", ZEL_BaseObj::UnknownKind},
        {"UseCaseInstance", u"UML:Instance.slot", ZEL_BaseObj::CompositeRef},
    });
    // The first list holds names the object must answer to, its own and those of its bases; the
    // second holds names it must refuse. The refused ones include a wrong case, such as actor, and
    // related classes, such as UseCase.
    expectIsA(*make("Actor"), {"Actor", "Classifier", "GeneralizableElement", "Namespace", "ModelElement", "Element"},
              {"UseCaseInstance", "actor", "UseCase"});
    // A use-case instance descends from Instance and not from Classifier, so it shares only
    // ModelElement and Element with the use case itself.
    expectIsA(*make("UseCaseInstance"), {"UseCaseInstance", "Instance", "ModelElement", "Element"},
              {"Classifier", "UseCase", "Object"});
    expectIsA(*make("UseCase"), {"UseCase", "Classifier", "Namespace"}, {"useCase", "Actor"});
    expectIsA(*make("Extend"), {"Extend", "Relationship", "ModelElement"}, {"Include", "GeneralizableElement"});
    expectIsA(*make("Include"), {"Include", "Relationship", "Element"}, {"Extend", "include"});
    expectIsA(*make("ExtensionPoint"), {"ExtensionPoint", "ModelElement"}, {"Relationship", "UseCase"});
    // The package name is the last part alone, without Behavioral_Elements. The cast is to a
    // reference, so an object that is no Element would raise std::bad_cast here.
    for (const char* name : {"Actor", "UseCase", "UseCaseInstance", "ExtensionPoint", "Extend", "Include"})
        EXPECT_STREQ(dynamic_cast<uml::Element&>(*make(name)).getPackageName(), "Use_Cases") << name;
    // Creation needs the exact spelling: a wrong case, the wrong package, or a package name after
    // the short prefix each give null. UMLCreate returns a bare pointer, and as null is expected
    // there is nothing to destroy.
    for (const char* name : {"UML:usecaseinstance", "Behavioral_Elements.Use_Cases.useCase", "EXTEND",
                             "Behavioral_Elements.Collaborations.UseCase", "UML:Use_Cases.Actor"})
        EXPECT_EQ(UMLCreate(name), nullptr) << name;
}
