// Reading the UML foundation core: the DOM reader's rules and the store operations of the
// event-driven reader, on small documents that show each rule.
#include "tests/uml/UmlTestSupport.h"

using namespace umltest;
using uml::ModelElement;

namespace {

// The reference points into the object that the Owned holds. A test that assigns a new document to
// its Owned must call this again rather than keep the old reference.
ModelElement& element(const Owned& object) { return as<ModelElement>(object); }

}  // namespace

// A single reference follows two different rules. Among nested elements the last one wins, so uuid
// b replaces id a; in an attribute with several ids the first one is taken, so 'a b c' gives a.
TEST(DomReading, ASingleReferenceKeepsTheLastElementAndTheFirstIdOfAList) {
    Owned read = readDom(
        "<UML:ModelElement><UML:ModelElement.namespace>"
        "<UML:Namespace xmi.idref = 'a'/><UML:Namespace xmi.uuidref = 'b'/>"
        "</UML:ModelElement.namespace></UML:ModelElement>");
    EXPECT_STREQ(element(read).getNamespace_ref(), "uuid=b");
    // The same attribute form fills a list feature with every id. Leading, trailing and doubled
    // spaces produce no empty entries, so ' a  b c ' gives exactly three references.
    read = readDom("<UML:ModelElement namespace = 'a b c' clientDependency = ' a  b c '/>");
    EXPECT_STREQ(element(read).getNamespace_ref(), "anid=a");
    auto& dependencies = element(read).getClientDependency();
    // Asserted rather than expected, because the lines below read the items at positions 1 and 3
    // and make sense only with three entries present.
    ASSERT_EQ(dependencies.Count(), 3);
    EXPECT_STREQ(dependencies.ItemRef(1), "anid=a");
    EXPECT_STREQ(dependencies.ItemRef(3), "anid=c");
}

// A link of another kind than 'simple' is a plain link to its href, through both readers: a
// single reference takes it over what came before, a list adds it.
TEST(BothReaders, ALinkOfAnotherKindIsAPlainLink) {
    // The same reference elements are placed under both a single and a list feature of one
    // document, so each case shows at once what replaces and what accumulates.
    const std::string single = "UML:ModelElement.namespace", multi = "UML:ModelElement.clientDependency";
    struct Case {
        std::string references;  // the reference elements, inside each feature element
        const char* last;        // the single reference after them
        std::vector<std::string> all;
    };
    // The prefix tells the kinds apart: "pntr=" for a plain link, "href=" for a simple one and
    // "anid=" for an id. In the second case the single reference moves from a to b.xml while the
    // list keeps both; in the third the link adds nothing, so a remains in both.
    const Case cases[] = {
        {"<R xml:link = 'other' href = 'http://x/m#a'/>", "pntr=http://x/m#a", {"pntr=http://x/m#a"}},
        {"<R xmi.idref = 'a'/><R xml:link = 'extended' href = 'b.xml'/>", "pntr=b.xml", {"anid=a", "pntr=b.xml"}},
        {"<R xmi.idref = 'a'/><R xml:link = 'other'/>", "anid=a", {"anid=a"}},  // no href: nothing
        {"<R xml:link = 'simple' href = 'B.xml|b1'/>", "href=B.xml|b1", {"href=B.xml|b1"}},
    };
    for (const Case& c : cases) {
        const std::string xml = "<UML:ModelElement><" + single + ">" + c.references + "</" + single + "><" + multi +
                                ">" + c.references + "</" + multi + "></UML:ModelElement>";
        // Each result is checked against the same expectations, so the two readers cannot drift
        // apart on these rules. The XML is added to the messages because the loop has no trace of
        // its own.
        for (Owned& read : readBoth(xml)) {
            ASSERT_NE(read, nullptr) << xml;
            EXPECT_STREQ(element(read).getNamespace_ref(), c.last) << xml;
            ZEL_ReferenceColl& list = element(read).getClientDependency();
            std::vector<std::string> all;
            for (int32_t i = 1; i <= list.Count(); ++i) all.push_back(list.ItemRef(i));
            EXPECT_EQ(all, c.all) << xml;
        }
    }
}

// The literals are matched with their case: 'True' is read as false, and 'Private' falls back to
// public, as an empty value does. In the fourth case the nested element is applied after the
// attribute, so protected replaces private.
TEST(DomReading, BooleansAndEnumerationsTakeOnlyTheirExactLiterals) {
    struct Case {
        const char* text;
        bool specification;
        uml::_VisibilityKind visibility;
    } cases[] = {
        {"<UML:ModelElement isSpecification = 'true' visibility = 'private'/>", true, uml::VisibilityKind_private},
        {"<UML:ModelElement isSpecification = 'True' visibility = 'Private'/>", false, uml::VisibilityKind_public},
        // Elements come after the attributes: a child without xmi.value clears the flag.
        {"<UML:ModelElement isSpecification = 'true'><UML:ModelElement.isSpecification/></UML:ModelElement>", false,
         uml::VisibilityKind_public},
        {"<Foundation.Core.ModelElement visibility = 'private'><Foundation.Core.ModelElement.visibility "
         "xmi.value = 'protected'/></Foundation.Core.ModelElement>",
         false, uml::VisibilityKind_protected},
        {"<UML:ModelElement visibility = ''/>", false, uml::VisibilityKind_public},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Owned read = readDom(c.text);
        EXPECT_EQ(element(read).isSpecification(), c.specification);
        EXPECT_EQ(element(read).getVisibility(), c.visibility);
    }
}

// An element with a simple link stands for an object elsewhere, so its own content is passed over:
// neither the name attribute nor the nested name is stored, and no id is made for it.
TEST(DomReading, ASimpleLinkSetsOnlyTheLink) {
    Owned read = readDom("<UML:ModelElement xml:link = 'simple' href = 'Other.xml|id.1' name = 'x'>"
                         "<UML:ModelElement.name>y</UML:ModelElement.name></UML:ModelElement>");
    EXPECT_EQ(read->storedXid(), nullptr);
    EXPECT_EQ(element(read).getName(), nullptr);
    // The link is recorded but still pending. From 'Other.xml|id.1' the part after the bar is kept
    // as the reference, in the usual "anid=" form.
    EXPECT_EQ(read->getXLink().getState(), SimpleXLink::linkPending);
    EXPECT_STREQ(read->getXLink().getReference(), "anid=id.1");
}

// The frame's own attributes (id, uuid, link) wherever they stand among the others, and
// only by their exact names.
TEST(DomReading, TheFrameAttributesWhereverTheyStand) {
    // A null id means that none may be stored, and a null uuid accepts either null or empty text.
    // The last row is the one for order: the simple link comes after the id, yet still keeps it
    // from being stored. The 'extended' row is read as an ordinary object, and its id loses the
    // spaces around it.
    struct Case {
        const char* text;
        const char* id;  // "X.." for a made one
        const char* uuid;
        bool link;
    } cases[] = {
        {"<UML:ModelElement name = 'n' xmi.uuid = 'u1' visibility = 'private' xmi.id = 'i1'/>", "i1", "u1", false},
        {"<UML:ModelElement xmi.idref = 'r' xmi.uuidref = 'q' xmlns:xmi = 'urn:x' xmi.ids = 'z' name = 'n'/>", "X..",
         nullptr, false},
        {"<UML:ModelElement xmi.id = '' xmi.uuid = '' xml:link = ''/>", "X..", nullptr, false},
        {"<UML:ModelElement xml:link = 'extended' xmi.id = ' i2 '/>", "i2", nullptr, false},
        {"<UML:ModelElement name = 'n' xmi.id = 'i3' href = 'O.xml|a' xml:link = 'simple'/>", nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Owned read = readDom(c.text);
        ASSERT_TRUE(read);
        // The placeholder avoids building a std::string from a null pointer, which is undefined,
        // and gives a readable message when an expected id is absent.
        const std::string id = read->storedXid() ? read->storedXid() : "<none>";
        // A made id is checked by its beginning alone, since the rest is not fixed: rfind with
        // position 0 can match only at the very start.
        if (!c.id) EXPECT_EQ(read->storedXid(), nullptr);
        else if (std::string(c.id) == "X..") EXPECT_EQ(id.rfind("X..", 0), 0u) << id;
        else EXPECT_EQ(id, c.id);
        if (c.uuid) EXPECT_STREQ(read->getUuid(), c.uuid);
        else EXPECT_TRUE(!read->getUuid() || !*read->getUuid()) << read->getUuid();
        EXPECT_EQ(read->getXLink().getState() == SimpleXLink::linkPending, c.link);
    }
}

// Both parts are left out of the list, yet the element around them is still read: one bad part
// does not make the whole document fail.
TEST(DomReading, APartThatCannotBeMadeOrFailsToReadIsDropped) {
    // A plain base object reads nothing and answers false; an unknown tag makes nothing.
    Owned read = readDom(
        "<UML:ModelElement><UML:ModelElement.templateParameter>"
        "<ZEL_BaseObj/><UML:NoSuchClass/>"
        "</UML:ModelElement.templateParameter></UML:ModelElement>");
    EXPECT_EQ(element(read).getTemplateParameter().Count(), 0);
}

// The features are given as an attribute and as nested elements, and both forms must be ignored. A
// reference that got through either way would show in the two checks.
TEST(DomReading, BackEndReferencesAreNeverRead) {
    Owned read = readDom("<UML:ModelElement stereotype = 's'><UML:ModelElement.stereotype>"
                         "<UML:Stereotype xmi.idref = 's'/></UML:ModelElement.stereotype>"
                         "<UML:ModelElement.behavior><UML:StateMachine xmi.idref = 'b'/></UML:ModelElement.behavior>"
                         "</UML:ModelElement>");
    EXPECT_EQ(element(read).getStereotype_ref(), nullptr);
    EXPECT_EQ(element(read).getBehavior().Count(), 0);
}

// The short and the long form of a name are both recognized, but the class prefix is required and
// case counts, so a bare "name" is unknown here. A back end such as stereotype does have a kind,
// although storing into it is refused.
TEST(SaxStore, TheKindOfEachChildElement) {
    Owned object(UMLCreate("ModelElement"));
    struct Case {
        const XMLCh* name;
        ZEL_BaseObj::SubElementKind kind;
    } cases[] = {
        {u"UML:ModelElement.namespace", ZEL_BaseObj::NonCompositeRef},
        {u"Foundation.Core.ModelElement.templateParameter", ZEL_BaseObj::CompositeRef},
        {u"UML:ModelElement.name", ZEL_BaseObj::ScalarValuedAtt},
        {u"Foundation.Core.ModelElement.isSpecification", ZEL_BaseObj::ScalarValuedAtt},
        {u"UML:ModelElement.stereotype", ZEL_BaseObj::NonCompositeRef},
        {u"UML:ModelElement.taggedValue", ZEL_BaseObj::CompositeRef},
        {u"UML:ModelElement.ownedDiagram", ZEL_BaseObj::CompositeRef},
        {u"UML:ModelElement.partition", ZEL_BaseObj::NonCompositeRef},
        {u"UML:Element.name", ZEL_BaseObj::UnknownKind},
        {u"name", ZEL_BaseObj::UnknownKind},
        {u"uml:ModelElement.name", ZEL_BaseObj::UnknownKind},
    };
    for (const Case& c : cases) EXPECT_EQ(object->getSubElementKind(c.name), c.kind) << xmltext::toNarrow(c.name);
}

// The result tells whether the name was accepted, not whether the value was meaningful. Unlike
// getSubElementKind, storeValue also takes the bare feature name.
TEST(SaxStore, ValuesByLongShortOrBareNameAndANullValueIsEmpty) {
    Owned object(UMLCreate("ModelElement"));
    auto& me = element(object);
    EXPECT_TRUE(object->storeValue(u"isSpecification", u"true", nullptr));
    EXPECT_TRUE(me.isSpecification());
    EXPECT_TRUE(object->storeValue(u"UML:ModelElement.visibility", u"private", nullptr));
    EXPECT_EQ(me.getVisibility(), uml::VisibilityKind_private);
    EXPECT_TRUE(object->storeValue(u"Foundation.Core.ModelElement.name", u" A ", nullptr));
    EXPECT_STREQ(me.getName(), "A");
    // Null resets each feature in its own way: a string becomes empty rather than null, the
    // visibility goes back to public and the flag to false. Each was given another value first, so
    // the reset can be seen.
    EXPECT_TRUE(object->storeValue(u"name", nullptr, nullptr));
    EXPECT_STREQ(me.getName(), "");
    EXPECT_TRUE(object->storeValue(u"visibility", nullptr, nullptr));
    EXPECT_EQ(me.getVisibility(), uml::VisibilityKind_public);
    EXPECT_TRUE(object->storeValue(u"isSpecification", nullptr, nullptr));
    EXPECT_FALSE(me.isSpecification());
    EXPECT_TRUE(object->storeValue(u"xmi.id", u"i1", nullptr));
    EXPECT_STREQ(object->getXid(), "i1");
    EXPECT_FALSE(object->storeValue(u"Name", u"B", nullptr));
    EXPECT_FALSE(object->storeValue(u"stereotype", u"s", nullptr));  // a back end
}

// A single reference is replaced by each store, while a list grows. For comment, "c1 c2" adds two
// entries and a null id list adds none, though it still counts as accepted.
TEST(SaxStore, ReferencesFromIdListsAndFromReferenceElements) {
    Owned object(UMLCreate("ModelElement"));
    auto& me = element(object);
    EXPECT_TRUE(object->storeValue(u"namespace", u"a b", nullptr));
    EXPECT_STREQ(me.getNamespace_ref(), "anid=a");
    EXPECT_TRUE(object->storeValue(u"comment", u"c1 c2", nullptr));
    EXPECT_TRUE(object->storeValue(u"comment", nullptr, nullptr));
    EXPECT_EQ(me.getComment().Count(), 2);
    EXPECT_TRUE(object->storeReference(u"UML:ModelElement.namespace", u"xmi.uuidref", u"u1"));
    EXPECT_STREQ(me.getNamespace_ref(), "uuid=u1");
    // An attribute that names no reference leaves the reference as it was.
    EXPECT_TRUE(object->storeReference(u"UML:ModelElement.namespace", u"name", u"x"));
    EXPECT_STREQ(me.getNamespace_ref(), "uuid=u1");
    EXPECT_TRUE(object->storeReference(u"Foundation.Core.ModelElement.binding", u"href", u"http:x"));
    EXPECT_STREQ(me.getBinding_ref(), "pntr=http:x");
    // A null value in a reference element does add an entry, unlike the null id list above, so the
    // count goes from 2 to 3.
    EXPECT_TRUE(object->storeReference(u"UML:ModelElement.comment", u"xmi.idref", nullptr));
    EXPECT_EQ(me.getComment().Count(), 3);
    EXPECT_FALSE(object->storeReference(u"UML:ModelElement.stereotype", u"xmi.idref", u"s"));
}

// Ownership depends on the result. An accepted part belongs to the object and must not be
// destroyed here; a refused one stays with the caller, so the test destroys it itself.
TEST(SaxStore, PartsUnderTheirCompositionsOnly) {
    Owned object(UMLCreate("ModelElement"));
    ZEL_BaseObj* part = UMLCreate("Element");
    EXPECT_TRUE(object->storeContainedObject(u"UML:ModelElement.templateParameter", part));
    EXPECT_EQ(element(object).getTemplateParameter().Count(), 1);
    ZEL_BaseObj* refused = UMLCreate("Element");
    EXPECT_FALSE(object->storeContainedObject(u"UML:ModelElement.namespace", refused));
    UMLDestroy(refused);
}

// Text that already starts with a known prefix is kept, lower-case "http:" gets "pntr=", and the
// rest is taken as an id. "HTTP:x" is therefore an id, and empty text is stored as "anid=" rather
// than as no reference.
TEST(Accessors, SingleReferencesKeepTheirKindPrefix) {
    Owned object(UMLCreate("ModelElement"));
    auto& me = element(object);
    struct Case {
        const char* given;
        const char* stored;
    } cases[] = {
        {"id7", "anid=id7"},       {"http:doc", "pntr=http:doc"}, {"uuid=A-1", "uuid=A-1"},
        {"href=f.xml|id7", "href=f.xml|id7"}, {"HTTP:x", "anid=HTTP:x"}, {"", "anid="},
    };
    for (const Case& c : cases) {
        me.setBinding_ref(c.given);
        EXPECT_STREQ(me.getBinding_ref(), c.stored) << c.given;
    }
    // Hands the setter a pointer into its own storage. The value left by the last case, "anid=",
    // must survive this and must not gain a second prefix. Only null removes the reference.
    me.setBinding_ref(me.getBinding_ref());
    EXPECT_STREQ(me.getBinding_ref(), "anid=");
    me.setBinding_ref(nullptr);
    EXPECT_EQ(me.getBinding_ref(), nullptr);
    EXPECT_EQ(me.getBinding(), nullptr);  // no table
}

// The type test answers for the class itself and for its bases, up to ZEL_BaseObj, and compares
// names with their case. Empty and null names match nothing.
TEST(Accessors, TypeTestsAndPackageNames) {
    Owned object(UMLCreate("ModelElement"));
    EXPECT_TRUE(object->isA("ModelElement"));
    EXPECT_TRUE(object->isA("Element"));
    EXPECT_TRUE(object->isA("ZEL_BaseObj"));
    EXPECT_FALSE(object->isA("modelElement"));
    EXPECT_FALSE(object->isA(""));
    EXPECT_FALSE(object->isA(nullptr));
    EXPECT_STREQ(object->getClassType(), "ModelElement");
    EXPECT_STREQ(element(object).getPackageName(), "Core");
}
