// Comments, constraints, presentation elements, stereotypes and tagged values: their
// references, their exact texts, and what the two readers take back.
#include <string>

#include "tests/uml/UmlTestSupport.h"

using namespace umltest;

namespace {

// The cast is to a reference, so an object of another class throws instead of giving a null
// pointer.
uml::TaggedValue& tagged(const Owned& object) { return as<uml::TaggedValue>(object); }

// Both strings may be null, and such a string is later written as an empty one. No id is set here,
// so a tagged value made this way is written without xmi.id unless the caller sets one, as the
// stereotype test does.
Owned taggedValue(const char* tag, const char* value) {
    Owned object(UMLCreate("TaggedValue"));
    tagged(object).setTag(tag);
    tagged(object).setValue(value);
    return object;
}

}  // namespace

// One multi reference of each class, with two simple ids: an attribute in the short form, a
// feature element with the class's own tag and the target's tag in the long form.
TEST_F(WithTable, TheReferenceListOfEachAnnotatingClass) {
    // Both ids are registered before any list refers to them, and the same table is later given to
    // the written objects and to both readers.
    target("e1");
    target("e2");
    // The attribute name and the long element differ for each class, and so does the tag of the
    // referenced class: a Node's residents are written as Foundation.Core.Component, the others as
    // Foundation.Core.ModelElement. A new row needs all of these plus an accessor for the list.
    struct Case {
        const char* className;
        const char* feature;
        const char* longElement;
        const char* targetTag;
        ZEL_ReferenceColl& (*list)(ZEL_BaseObj&);
    } cases[] = {
        {"Comment", "annotatedElement", "Foundation.Core.Comment.annotatedElement", "Foundation.Core.ModelElement",
         [](ZEL_BaseObj& o) -> ZEL_ReferenceColl& { return dynamic_cast<uml::Comment&>(o).getAnnotatedElement(); }},
        {"Constraint", "constrainedElement", "Foundation.Core.Constraint.constrainedElement",
         "Foundation.Core.ModelElement",
         [](ZEL_BaseObj& o) -> ZEL_ReferenceColl& { return dynamic_cast<uml::Constraint&>(o).getConstrainedElement(); }},
        {"PresentationElement", "subject", "Foundation.Core.PresentationElement.subject", "Foundation.Core.ModelElement",
         [](ZEL_BaseObj& o) -> ZEL_ReferenceColl& { return dynamic_cast<uml::PresentationElement&>(o).getSubject(); }},
        {"Stereotype", "extendedElement", "Foundation.Extension_Mechanisms.Stereotype.extendedElement",
         "Foundation.Core.ModelElement",
         [](ZEL_BaseObj& o) -> ZEL_ReferenceColl& { return dynamic_cast<uml::Stereotype&>(o).getExtendedElement(); }},
        {"Node", "resident", "Foundation.Core.Node.resident", "Foundation.Core.Component",
         [](ZEL_BaseObj& o) -> ZEL_ReferenceColl& { return dynamic_cast<uml::Node&>(o).getResident(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        Owned object(UMLCreate(c.className));
        // The object is created without a table, so it gets one before the references are added
        // and written.
        object->setRefTable(table_);
        c.list(*object).AddRefTo("e1");
        c.list(*object).AddRefTo("e2");
        const std::string short_ = written(*object, 1), long_ = written(*object, 0);
        // The line break and two spaces in the pattern require the attribute to begin its own
        // line, and the closing space is part of it too. For Comment the pattern is a line
        // starting with annotatedElement = 'e1 e2'.
        EXPECT_NE(short_.find("\n  " + std::string(c.feature) + " = 'e1 e2' "), std::string::npos) << short_;
        // One feature element encloses one xmi.idref element per reference, in the order they were
        // added. The search covers the whole block with its indentation, so an extra element
        // between e1 and e2 would fail it.
        const std::string element = "  <" + std::string(c.longElement) + ">\n    <" + c.targetTag +
                                    " xmi.idref = 'e1'/>\n    <" + c.targetTag + " xmi.idref = 'e2'/>\n  </" +
                                    c.longElement + ">\n";
        EXPECT_NE(long_.find(element), std::string::npos) << long_;
        // Two texts through two readers give four copies per class. The count is asserted first,
        // because the second item may be asked for only if both references arrived.
        for (const std::string& text : {short_, long_}) {
            for (Owned& read : readBoth(text, table_)) {
                ASSERT_EQ(c.list(*read).Count(), 2);
                EXPECT_STREQ(c.list(*read).ItemRef(2), "anid=e2");
            }
        }
    }
}

TEST(AnnotationKinds, ChildElementsAndTypeTests) {
    // Each row gives a class, a feature tag in either spelling and the kind the class must report
    // for it. UnknownKind marks tags that are not the class's own or inherited:
    // UML:Diagram.subject has the right feature name but the wrong class, while
    // UML:GeneralizableElement.isRoot is accepted on a Stereotype because it is inherited.
    expectKinds({
        {"Comment", u"UML:Comment.annotatedElement", ZEL_BaseObj::NonCompositeRef},
        {"Constraint", u"Foundation.Core.Constraint.constrainedElement", ZEL_BaseObj::NonCompositeRef},
        {"PresentationElement", u"UML:PresentationElement.subject", ZEL_BaseObj::NonCompositeRef},
        {"PresentationElement", u"UML:Diagram.subject", ZEL_BaseObj::UnknownKind},
        {"PresentationElement", u"UML:ModelElement.name", ZEL_BaseObj::UnknownKind},
        {"Stereotype", u"UML:Stereotype.requiredTag", ZEL_BaseObj::CompositeRef},
        {"Stereotype", u"Foundation.Extension_Mechanisms.Stereotype.stereotypeConstraint", ZEL_BaseObj::CompositeRef},
        {"Stereotype", u"UML:Stereotype.icon", ZEL_BaseObj::ScalarValuedAtt},
        {"Stereotype", u"UML:GeneralizableElement.isRoot", ZEL_BaseObj::ScalarValuedAtt},
        {"TaggedValue", u"UML:TaggedValue.stereotype", ZEL_BaseObj::NonCompositeRef},
        {"TaggedValue", u"Foundation.Extension_Mechanisms.TaggedValue.value", ZEL_BaseObj::ScalarValuedAtt},
        {"TaggedValue", u"UML:ModelElement.name", ZEL_BaseObj::UnknownKind},
    });
    // These type tests explain the UnknownKind rows above: neither class is a ModelElement, so
    // ModelElement.name is not a feature of theirs. A tagged value is not even an Element.
    Owned presentation(UMLCreate("PresentationElement"));
    EXPECT_TRUE(presentation->isA("Element"));
    EXPECT_TRUE(presentation->isA("PresentationElement"));
    EXPECT_FALSE(presentation->isA("ModelElement"));
    Owned tag(UMLCreate("TaggedValue"));
    EXPECT_TRUE(tag->isA("TaggedValue"));
    EXPECT_FALSE(tag->isA("Element"));
    // The package name is the last package alone, without the "Foundation." that the long tags put
    // before it.
    EXPECT_STREQ(tagged(tag).getPackageName(), "Extension_Mechanisms");
}

TEST(TaggedValueTexts, SimpleAndOtherTags) {
    // The last row shows when an attribute is not used: a tag with a line break moves to a child
    // element, with the break written as &#x000a;, while the simple value stays an attribute. An
    // apostrophe does not count as such a case; it is escaped as &apos; within the single quotes.
    struct Case {
        const char* tag;
        const char* value;
        int32_t form;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, 1, "<UML:TaggedValue \n  tag = '' value = '' />\n"},
        {nullptr, nullptr, 0,
         "<Foundation.Extension_Mechanisms.TaggedValue >\n"
         "  <Foundation.Extension_Mechanisms.TaggedValue.tag></Foundation.Extension_Mechanisms.TaggedValue.tag>\n"
         "  <Foundation.Extension_Mechanisms.TaggedValue.value></Foundation.Extension_Mechanisms.TaggedValue.value>\n"
         "</Foundation.Extension_Mechanisms.TaggedValue>\n"},
        {"it's", "v", 1, "<UML:TaggedValue \n  tag = 'it&apos;s' value = 'v' />\n"},
        {"a\nb", "v", 1,
         "<UML:TaggedValue \n"
         "  value = 'v' >\n"
         "  <UML:TaggedValue.tag>a&#x000a;b</UML:TaggedValue.tag>\n"
         "</UML:TaggedValue>\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(*taggedValue(c.tag, c.value), c.form), c.expected);
        // The expected text doubles as input, so reading it and writing it in the same form must
        // give it back unchanged. None of the texts has an xmi.id, and the event-driven reader
        // must not add one here.
        Owned read = readSax(c.expected);
        EXPECT_EQ(written(*read, c.form), c.expected);
    }
    // The DOM reader gets one string as an attribute and the other as a child element, and must
    // decode the escapes in both places.
    Owned read = readDom("<UML:TaggedValue tag = 'it&apos;s'><UML:TaggedValue.value>a&#x000a;b</UML:TaggedValue.value>"
                         "</UML:TaggedValue>");
    EXPECT_STREQ(tagged(read).getTag(), "it's");
    EXPECT_STREQ(tagged(read).getValue(), "a\nb");
    Owned stored(UMLCreate("TaggedValue"));
    // An empty value counts as stored: the call returns true and the tag becomes an empty string,
    // not a null pointer.
    EXPECT_TRUE(stored->storeValue(u"tag", u"", nullptr));
    EXPECT_STREQ(tagged(stored).getTag(), "");
    // The stereotype is a single reference, so of the two ids only the first is kept, with the
    // "anid=" prefix.
    EXPECT_TRUE(stored->storeValue(u"stereotype", u"s1 s2", nullptr));
    EXPECT_STREQ(tagged(stored).getStereotype_ref(), "anid=s1");
}

// Read as a part of a model element's tagged values, a tagged value names the element, whatever
// its own element said.
TEST(TaggedValueReading, APartOfAModelElementNamesItsOwner) {
    // The first value names no element and the second names 'other'. Both must end up with c1, so
    // the owner's id has to replace what the attribute set and not merely fill a gap.
    const char* text = "<UML:Class xmi.id = 'c1'><UML:ModelElement.taggedValue>"
                       "<UML:TaggedValue tag = 'a'/>"
                       "<UML:TaggedValue tag = 'b' modelElement = 'other'/>"
                       "</UML:ModelElement.taggedValue></UML:Class>";
    for (Owned& read : readBoth(text)) {
        auto& parts = as<uml::ModelElement>(read).getTaggedValue();
        ASSERT_EQ(parts.Count(), 2);
        for (int32_t i = 1; i <= 2; ++i)
            EXPECT_STREQ(dynamic_cast<uml::TaggedValue&>(*parts.Item(i)).getModelElement_ref(), "anid=c1");
        // Written back as they were read, inside the element, each naming it.
        const std::string text = written(*read, 1);
        // The input gave the tagged values no ids, yet each is expected to be written with an
        // xmi.id. The pattern stops before the id's value, which the test does not fix.
        EXPECT_NE(text.find("  <UML:ModelElement.taggedValue>\n    <UML:TaggedValue xmi.id = "), std::string::npos)
            << text;
        // Even in the short form the owner reference comes out here as a nested element and not as
        // an attribute, so the start tag ends in " >".
        EXPECT_NE(text.find("tag = 'b' value = '' >\n      <UML:TaggedValue.modelElement>\n"
                            "        <UML:ModelElement xmi.idref = 'c1'/>"),
                  std::string::npos)
            << text;
    }
    // The owner has no id in the text, so its part can only name it by the id it has after
    // reading. The expected string is therefore built from getXid() and not written as a literal.
    Owned anonymous = readDom("<UML:ModelElement><UML:ModelElement.taggedValue><UML:TaggedValue/>"
                              "</UML:ModelElement.taggedValue></UML:ModelElement>");
    auto& part = dynamic_cast<uml::TaggedValue&>(*as<uml::ModelElement>(anonymous).getTaggedValue().Item(1));
    EXPECT_EQ(std::string(part.getModelElement_ref()), std::string("anid=") + anonymous->getXid());
}

TEST(StereotypeTexts, ItsStringsAndItsTwoCompositions) {
    Owned object(UMLCreate("Stereotype"));
    auto& stereotype = as<uml::Stereotype>(object);
    object->setXid("X..1");
    stereotype.setName("A");
    stereotype.setIcon("i.png");
    stereotype.setBaseClass("Class");
    // The null value is deliberate: the expected text shows it as value = ''.
    Owned tag = taggedValue("persistent", nullptr);
    tag->setXid("t1");
    stereotype.getRequiredTag().Add(tag.release());
    // The pointer is kept raw because getBody() needs the concrete type and the collection takes
    // the object a few lines later.
    auto* constraint = dynamic_cast<uml::Constraint*>(UMLCreate("Constraint"));
    constraint->setXid("c1");
    constraint->getBody()->setXid("b1");  // the DOM reader would give it one
    stereotype.getStereotypeConstraint().Add(constraint);
    // Attributes run from the base classes to the stereotype's own: name and visibility, the three
    // flags, then icon and baseClass. The tagged value closes at once, but the constraint cannot,
    // because its held body is written as a nested element.
    const std::string expected =
        "<UML:Stereotype xmi.id = 'X..1' \n"
        "  name = 'A' visibility = 'public' isSpecification = 'false' \n"
        "  isRoot = 'false' isLeaf = 'false' isAbstract = 'false' \n"
        "  icon = 'i.png' baseClass = 'Class' >\n"
        "  <UML:Stereotype.requiredTag>\n"
        "    <UML:TaggedValue xmi.id = 't1' \n"
        "      tag = 'persistent' value = '' />\n"
        "  </UML:Stereotype.requiredTag>\n"
        "  <UML:Stereotype.stereotypeConstraint>\n"
        "    <UML:Constraint xmi.id = 'c1' \n"
        "      name = '' visibility = 'public' isSpecification = 'false' >\n"
        "      <UML:Constraint.body>\n"
        "        <UML:BooleanExpression xmi.id = 'b1' \n"
        "          language = '' body = '' />\n"
        "      </UML:Constraint.body>\n"
        "    </UML:Constraint>\n"
        "  </UML:Stereotype.stereotypeConstraint>\n"
        "</UML:Stereotype>\n";
    EXPECT_EQ(written(*object, 1), expected);
    std::string withUnknown = expected;
    // An element of an unknown class goes just before the constraint, inside stereotypeConstraint.
    // The readers must skip it and still take the constraint that follows.
    withUnknown.insert(withUnknown.find("    <UML:Constraint xmi.id"), "<UML:NoSuchClass/>");
    for (Owned& read : readBoth(withUnknown)) {
        auto& copy = as<uml::Stereotype>(read);
        ASSERT_EQ(copy.getRequiredTag().Count(), 1);
        ASSERT_EQ(copy.getStereotypeConstraint().Count(), 1);
        // The stereotype does not name itself in its parts.
        EXPECT_EQ(dynamic_cast<uml::TaggedValue&>(*copy.getRequiredTag().Item(1)).getStereotype_ref(),
                  nullptr);
        EXPECT_STREQ(copy.getBaseClass(), "Class");
        // The comparison is with the text that lacks the unknown element, which must leave no
        // trace. It can be exact because every object in the text, down to the constraint's body,
        // has an id of its own.
        EXPECT_EQ(written(*read, 1), expected);
    }
}
