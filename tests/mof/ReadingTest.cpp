// What the DOM reader and the event-driven reader take from MOF elements.
#include <string>

#include "tests/mof/MofTestSupport.h"

using namespace moftest;

namespace {

// The object of the DOM path starts with the flag opposite to the expected result, so a pass shows
// that the reader wrote it. The empty attribute is the exception: there the flag starts as true
// and must stay true, which shows that nothing was written.
TEST(MofReading, ABooleanIsTrueOnlyForTheTextTrue) {
    struct Case {
        const char* text;
        bool before;  // the flag of the object that the DOM path reads into
        bool dom;
        bool sax;     // the event-driven reader makes a new object
    };
    // The comparison is exact: 'TRUE', 'True' and '1' all count as false. An empty attribute and a
    // feature element without xmi.value are not alike on the DOM path: the first leaves a true
    // flag as it is, the second turns it to false.
    const Case cases[] = {
        {"<Model:Class isSingleton = 'true'/>", false, true, true},
        {"<Model:Class isSingleton = 'TRUE'/>", true, false, false},
        {"<Model:Class isSingleton = '1'/>", true, false, false},
        {"<Model:Class isSingleton = ''/>", true, true, false},  // the DOM path leaves the flag
        {"<Model:Class><Model:Class.isSingleton xmi.value = 'true'/></Model:Class>", false, true, true},
        {"<Model.Class><Model.Class.isSingleton xmi.value = 'True'/></Model.Class>", true, false, false},
        {"<Model:Class><Model:Class.isSingleton/></Model:Class>", true, false, false},
    };
    for (const Case& c : cases) {
        testmodel::ParsedXml document(c.text);
        Owned object = create("Class");
        // Must come before internalize. A false result on a fresh object could not be told from a
        // flag that was never touched.
        as<mof::Class>(object).setIsSingleton(c.before);
        ASSERT_TRUE(object->internalize(document.root(), ""));
        EXPECT_EQ(as<mof::Class>(object).isSingleton(), c.dom) << c.text;
        Owned read = readSax(c.text);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(as<mof::Class>(read).isSingleton(), c.sax) << c.text;
    }
}

// A literal that is not known, is in the wrong case or is empty ends as public_vis and does not
// make the read fail. Both readers have to agree on that.
TEST(MofReading, AnEnumerationTakesItsOwnLiteralsOnly) {
    struct Case {
        const char* literal;
        mof::_VisibilityKind value;
    };
    const Case cases[] = {{"private_vis", mof::VisibilityKind_private_vis},
                          {"protected_vis", mof::VisibilityKind_protected_vis},
                          {"Private_vis", mof::VisibilityKind_public_vis},
                          {"private", mof::VisibilityKind_public_vis},  // the UML literal is no MOF one
                          {"", mof::VisibilityKind_public_vis}};
    for (const Case& c : cases) {
        const std::string literal = c.literal;
        // Each literal is tried as an attribute under the colon spelling and as a feature element
        // under the dot spelling. The feature element is named after GeneralizableElement, not
        // after Package, the class being read.
        for (const std::string& text :
             {"<Model:Package visibility = '" + literal + "'/>",
              "<Model.Package><Model.GeneralizableElement.visibility xmi.value = '" + literal +
                  "'/></Model.Package>"}) {
            for (Owned& read : readBoth(text)) {
                ASSERT_NE(read, nullptr);
                EXPECT_EQ(as<mof::GeneralizableElement>(read).getVisibility(), c.value) << text;
            }
        }
    }
}

// A single reference and a list treat several ids differently. For container = 'n1 n2' only n1 is
// kept, while constraints takes k1 and k2 from the attribute and then k3 from the element, three
// in all.
TEST(MofReading, ReferencesFromAttributesAndElements) {
    const std::string text =
        "<Model:TypedElement container = 'n1 n2' type = 'C1 C2' constraints = 'k1 k2'>"
        "<Model.TypedElement.type><Model.Classifier xmi.idref = 'C3'/><Model.Classifier xmi.uuidref = 'u4'/>"
        "</Model.TypedElement.type>"
        "<Model:ModelElement.constraints><Model:Constraint xmi.idref = 'k3'/></Model:ModelElement.constraints>"
        "<Model:ModelElement.requiredElements><Model:ModelElement xmi.idref = 'r1'/>"
        "</Model:ModelElement.requiredElements></Model:TypedElement>";
    for (Owned& read : readBoth(text)) {
        ASSERT_NE(read, nullptr);
        auto& typed = as<mof::TypedElement>(read);
        EXPECT_STREQ(typed.getContainer_ref(), "anid=n1");
        // An xmi.uuidref is stored with the mark uuid=, an xmi.idref with anid=, so the two kinds
        // of id stay distinct in the stored text.
        EXPECT_STREQ(typed.getType_ref(), "uuid=u4");  // the last reference element stays
        ASSERT_EQ(typed.getConstraints().Count(), 3);
        EXPECT_STREQ(typed.getConstraints().ItemRef(3), "anid=k3");
        EXPECT_EQ(typed.getRequiredElements().Count(), 0);  // held for clients, never read
        // The reference is kept as text and needs a table to become an object. readBoth was given
        // none here, so the text is present while the object is null.
        EXPECT_EQ(typed.getType(), nullptr);  // no table of its own
    }
    Owned element = create("TypedElement");
    // An empty value is accepted, since the call returns true, but it leaves the reference null
    // and not as a mark with nothing after it.
    EXPECT_TRUE(element->storeValue(u"type", u"", nullptr));
    EXPECT_EQ(as<mof::TypedElement>(element).getType_ref(), nullptr);
    EXPECT_FALSE(element->storeReference(u"Model:ModelElement.requiredElements", u"xmi.idref", u"r1"));
}

TEST(MofReading, TheSingleReferenceSetterMarksItsText) {
    Owned element = create("TypeAlias");
    auto& typed = as<mof::TypedElement>(element);
    // Only the first entry names std::pair: the element type of the list is deduced from it, and
    // the other braces convert to that type. A bare id gains anid=, a URL gains pntr=, and a text
    // that already carries uuid= is stored as given, not marked twice.
    for (auto [given, stored] : {std::pair{"C7", "anid=C7"}, {"http://x/y", "pntr=http://x/y"}, {"uuid=u", "uuid=u"}}) {
        typed.setType_ref(given);
        EXPECT_STREQ(typed.getType_ref(), stored);
    }
    // Null clears the reference; it is not stored as a marked empty text.
    typed.setType_ref(nullptr);
    EXPECT_EQ(typed.getType_ref(), nullptr);
}

TEST(MofReading, ContentsAreMadeByTheirTagsAndOwned) {
    const std::string text =
        "<Model.Package xmi.id = 'p'><Model.Namespace.contents>text<Model.Class xmi.id = 'c'/>"
        "<Model.Attribute.isDerived xmi.id = 'no class'/><UML:Class xmi.id = 'other library'/>"
        "<Model:Package xmi.id = 'inner'><Model:Namespace.contents><Model:DataType xmi.id = 'd'/>"
        "</Model:Namespace.contents></Model:Package></Model.Namespace.contents>"
        "<Model:Namespace.contents/></Model.Package>";
    // Declared outside the loop, so the table outlives the objects read into it, which keep a
    // pointer to it.
    Document document;
    for (Owned& read : readBoth(text, document.table())) {
        ASSERT_NE(read, nullptr);
        ZEL_ObjectColl& contents = as<mof::Package>(read).getContents();
        // Only the Class and the inner Package count. The loose text, the tag that names a feature
        // and the tag of the UML library make no part, and the empty second contents element
        // neither adds to the list nor clears it.
        ASSERT_EQ(contents.Count(), 2);
        EXPECT_STREQ(contents.Item(1)->getClassType(), "Class");
        // Being held in the contents does not fill in the container reference: that text comes
        // only from the element's own data, which has none here.
        EXPECT_EQ(dynamic_cast<mof::ModelElement*>(contents.Item(1))->getContainer_ref(), nullptr);
        // A part gets the same table as the object that holds it, so its own references can be
        // looked up there.
        EXPECT_EQ(contents.Item(1)->getRefTable(), document.table());
        auto* inner = dynamic_cast<mof::Package*>(contents.Item(2));
        ASSERT_NE(inner, nullptr);
        ASSERT_EQ(inner->getContents().Count(), 1);
        EXPECT_STREQ(inner->getContents().Item(1)->getXid(), "d");
    }
}

// Reading does not reset the object first. The name is replaced, but lists grow without a check
// for duplicates: the one supertype 'a' read twice gives two entries, and the one nested class
// gives two parts.
TEST(MofReading, ReadingTwiceAppendsAndReplaces) {
    testmodel::ParsedXml document(
        "<Model:Class name = 'N' supertypes = 'a'><Model:Namespace.contents><Model:Class/>"
        "</Model:Namespace.contents></Model:Class>");
    Owned object = create("Class");
    ASSERT_TRUE(object->internalize(document.root(), ""));
    ASSERT_TRUE(object->internalize(document.root(), ""));
    auto& klass = as<mof::Class>(object);
    EXPECT_STREQ(klass.getName(), "N");
    EXPECT_EQ(klass.getSupertypes().Count(), 2);
    EXPECT_EQ(klass.getContents().Count(), 2);
}

TEST(MofReading, AnElementThatLinksIntoAnotherDocumentReadsNothingElse) {
    testmodel::ParsedXml document(
        "<Model:Class xml:link = 'simple' href = 'other.xml|c9' name = 'N'>"
        "<Model:Class.isSingleton xmi.value = 'true'/></Model:Class>");
    Owned object = create("Class");
    // Success here means that the element was accepted as a link. The name and the flag beside the
    // link are passed over, and the link itself is only noted as pending, not followed.
    ASSERT_TRUE(object->internalize(document.root(), ""));
    EXPECT_EQ(object->storedXid(), nullptr);
    EXPECT_EQ(as<mof::Class>(object).getName(), nullptr);
    EXPECT_FALSE(as<mof::Class>(object).isSingleton());
    EXPECT_EQ(object->getXLink().getState(), SimpleXLink::linkPending);
}

TEST(MofReading, AnElementWithoutAnIdGetsADocumentLocalOne) {
    // An empty xmi.id counts as no id.
    testmodel::ParsedXml document("<Model:ModelElement xmi.id = ''/>");
    Owned first = create("ModelElement"), second = create("TypeAlias");
    ASSERT_TRUE(first->internalize(document.root(), ""));
    ASSERT_TRUE(second->internalize(document.root(), ""));
    // The first object's id is asked before the second's, the order in which the numbers are
    // expected to rise.
    const std::string a = first->getXid(), b = second->getXid();
    ASSERT_EQ(a.rfind("X..", 0), 0u);
    // Only the difference is checked, since earlier tests in the same run may have moved the count
    // on: after X..7 must come X..8. The substr(3) skips the three characters of the prefix.
    EXPECT_EQ(std::stoi(b.substr(3)), std::stoi(a.substr(3)) + 1);
}

// The DOM reader makes every kind of type code the type-code library knows by its tag; the
// event-driven reader makes the four its value knows, and leaves any other out.
TEST(MofReading, ADataTypeReadsItsTypeCode) {
    struct Case {
        const char* tag;
        bool bySax;
    };
    const Case cases[] = {{"XMI.CorbaTcAlias", true},   {"XMI.CorbaTcString", true}, {"XMI.CorbaTcEnum", true},
                          {"XMI.CorbaTcBoolean", true}, {"XMI.CorbaTcStruct", false}, {"XMI.CorbaTcLong", false},
                          {"XMI.CorbaTcSequence", false}};
    for (const Case& c : cases) {
        // Both spellings of the feature element must lead to the same type code.
        for (const char* feature : {"Model.DataType.typeCode", "Model:DataType.typeCode"}) {
            const std::string text = std::string("<Model:DataType><") + feature + "><XMI.CorbaTypeCode><" + c.tag +
                                     "/></XMI.CorbaTypeCode></" + feature + "></Model:DataType>";
            Owned dom = readDom(text), sax = readSax(text);
            ASSERT_NE(dom, nullptr);
            ASSERT_NE(sax, nullptr);
            EXPECT_NE(as<mof::DataType>(dom).getTypeCode().getTC(), nullptr) << text;
            // A type code that is not null could still be of the wrong kind, so the object is
            // written out again and its tag looked for in the text.
            EXPECT_NE(written(*dom, 1).find(std::string("      <") + c.tag), std::string::npos) << written(*dom, 1);
            // A kind that the event-driven reader leaves out does not fail the read: the data type
            // is still made, with a null type code.
            EXPECT_EQ(as<mof::DataType>(sax).getTypeCode().getTC() != nullptr, c.bySax) << text;
        }
    }
}

}  // namespace
