// Namespaces, generalizable elements, classifiers and their kinds: their exact texts in
// both naming forms, and what the two readers take back.
#include <string>
#include <vector>

#include "tests/uml/UmlTestSupport.h"

using namespace umltest;

namespace {

// Every occurrence of from replaced.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, since an empty one is found
    // at every position.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(ClassifierTexts, TheWorkedExampleInTheShortForm) {
    // Class is the one kind here with a line of its own, and so the one whose start tag ends in "
    // />" instead of "/>". The other kinds differ from each other in their tags and in whether
    // they have the line of flags.
    struct Case {
        const char* className;
        std::string expected;
    } cases[] = {
        {"Namespace", "<UML:Namespace xmi.id = 'X..1' \n" + kNameLine + "/>\n"},
        {"GeneralizableElement", "<UML:GeneralizableElement xmi.id = 'X..1' \n" + kNameLine + "\n" + kFlagsLine + "/>\n"},
        {"Classifier", "<UML:Classifier xmi.id = 'X..1' \n" + kNameLine + "\n" + kFlagsLine + "/>\n"},
        {"Class", "<UML:Class xmi.id = 'X..1' \n" + kNameLine + "\n" + kFlagsLine + "\n  isActive = 'false' />\n"},
        {"DataType", "<UML:DataType xmi.id = 'X..1' \n" + kNameLine + "\n" + kFlagsLine + "/>\n"},
        {"Interface", "<UML:Interface xmi.id = 'X..1' \n" + kNameLine + "\n" + kFlagsLine + "/>\n"},
        {"Component", "<UML:Component xmi.id = 'X..1' \n" + kNameLine + "\n" + kFlagsLine + "/>\n"},
        {"Node", "<UML:Node xmi.id = 'X..1' \n" + kNameLine + "\n" + kFlagsLine + "/>\n"},
    };
    for (const Case& c : cases) {
        Owned object = named(c.className);
        EXPECT_EQ(written(*object, 1), c.expected) << c.className;
        // Writing the object again shows that no value got lost on the way in; the class name
        // shows that the reader made the class that the tag names.
        for (Owned& read : readBoth(c.expected)) {
            ASSERT_NE(read, nullptr);
            EXPECT_STREQ(read->getClassType(), c.className);
            EXPECT_EQ(written(*read, 1), c.expected);
        }
    }
}

TEST(ClassifierTexts, TheWorkedExampleInTheLongForm) {
    Owned element = named("GeneralizableElement");
    EXPECT_EQ(written(*element, 0), "<Foundation.Core.GeneralizableElement xmi.id = 'X..1' >\n" + longModelElement() +
                                        longFlags() + "</Foundation.Core.GeneralizableElement>\n");
    Owned klass = named("Class");
    // The isActive element comes after the inherited flags, because a class writes the values of
    // its bases before its own.
    const std::string expected = "<Foundation.Core.Class xmi.id = 'X..1' >\n" + longModelElement() + longFlags() +
                                 "  <Foundation.Core.Class.isActive xmi.value = \"false\"/>\n"
                                 "</Foundation.Core.Class>\n";
    EXPECT_EQ(written(*klass, 0), expected);
    auto& active = dynamic_cast<uml::Class&>(*klass);
    // One flag of the class itself and one inherited flag are turned on, so that a mix-up of the
    // two levels would show. The layout is already fixed by the exact text above, so looking for
    // the two changed elements is enough before the text is read back.
    active.setIsActive(true);
    active.setIsAbstract(true);
    std::string text = written(*klass, 0);
    EXPECT_NE(text.find("<Foundation.Core.GeneralizableElement.isAbstract xmi.value = \"true\"/>"), std::string::npos);
    EXPECT_NE(text.find("<Foundation.Core.Class.isActive xmi.value = \"true\"/>"), std::string::npos);
    for (Owned& read : readBoth(text)) EXPECT_EQ(written(*read, 0), text);
}

// A DataType or an Interface differs from a bare classifier with the same data only in its
// element's tag and in the kind that its marker comment names.
TEST(ClassifierTexts, KindsWithoutFeaturesDifferFromAClassifierOnlyInTheirNames) {
    for (const std::string kind : {"DataType", "Interface"}) {
        for (int32_t form : {0, 1}) {
            Owned classifier = named("Classifier"), other = named(kind.c_str());
            // Both objects get the same data, with one feature from each level: a flag of the
            // generalizable element, a reference of the classifier and an owned part of the
            // namespace. Any difference between the two texts then comes from the kind alone.
            for (ZEL_BaseObj* object : {classifier.get(), other.get()}) {
                object->setQualifiedName("Model::A");
                auto& c = dynamic_cast<uml::Classifier&>(*object);
                c.setIsLeaf(true);
                c.getPowertypeRange().AddRefTo("uuid=p-1");
                c.getOwnedElement().Add(named("Class", "B", "X..2").release());
            }
            std::string expected = written(*classifier, form);
            // The character after the name decides what is replaced. In "<UML:Classifier xmi.id" a
            // blank follows and the name changes; in "UML:Classifier.powertypeRange" a dot follows
            // and it stays, because a feature keeps the name of the class that declares it, even
            // inside a DataType.
            for (const char* end : {" ", ">", "]"})
                expected = replaced(expected, std::string("Classifier") + end, kind + end);
            const std::string text = written(*other, form);
            EXPECT_EQ(text, expected);
            // Cuts off the first line, so that the rest can be compared with what an object
            // without a marker writes.
            const std::string unmarked = text.substr(text.find('\n') + 1);  // the marker is not read
            for (Owned& read : readBoth(text)) {
                EXPECT_EQ(read->getClassType(), kind);
                EXPECT_EQ(written(*read, form), unmarked);
            }
        }
    }
}

TEST(ClassifierTexts, EachPartOfAClassifierIsWrittenOnceInItsBasesOrder) {
    Owned object = named("Classifier");
    // Each list gets exactly one entry, so each feature element is expected exactly once. A
    // feature written both by a base and by the derived class would be found twice.
    auto& c = dynamic_cast<uml::Classifier&>(*object);
    object->setExtensionID("e1");
    c.getComment().AddRefTo("uuid=c-1");
    c.getGeneralization().AddRefTo("uuid=g-1");
    c.getParticipant().AddRefTo("uuid=p-1");
    c.getPowertypeRange().AddRefTo("uuid=r-1");
    c.getTemplateParameter().Add(UMLCreate("TemplateParameter"));
    c.getOwnedElement().Add(named("Class", "B", "X..2").release());
    c.getFeature().Add(named("ModelElement", "f", "X..3").release());
    const std::string text = written(*object, 0);
    // Position of the piece found before; each next piece must lie behind it, which turns the
    // order of the list below into the order required of the text.
    size_t last = 0;
    for (const char* piece :
         {"ModelElement.name>", "GeneralizableElement.isAbstract ", "<XMI.extension ", "ModelElement.comment>",
          "GeneralizableElement.generalization>", "Classifier.participant>", "Classifier.powertypeRange>",
          "ModelElement.templateParameter>", "Namespace.ownedElement>", "Classifier.feature>"}) {
        // The classifier's own lines, not those of its parts.
        const std::string line = piece[0] == '<' ? std::string("\n") + piece : std::string("\n  <Foundation.Core.") + piece;
        // The line break and the exact two blanks before "<" tie the match to the first level: the
        // lines of parts are indented further, and end tags start with "</". The extension block
        // is looked for without any indentation.
        size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << piece << "\n" << text;
        EXPECT_GT(at, last) << piece;
        // A second match behind the first would mean that the feature was written once more at the
        // same level.
        EXPECT_EQ(text.find(line, at + 1), std::string::npos) << piece << " twice";
        last = at;
    }
    EXPECT_EQ(written(*readDom(text), 0), text);  // the extension block is the DOM reader's
}

TEST(ClassifierTexts, ANamespaceWithPartsIsNeverClosedAtOnce) {
    Owned object = named("Namespace");
    // A namespace without parts has no ownedElement element at all, not an empty one.
    EXPECT_EQ(written(*object, 0).find("ownedElement"), std::string::npos);
    // release() gives the part up to the collection, so the smart pointer no longer deletes it.
    dynamic_cast<uml::Namespace&>(*object).getOwnedElement().Add(named("Class", "B", "X..2").release());
    // The part inside sits two levels deep: its tag is indented by four blanks and its attribute
    // lines by six, while the attribute lines of the namespace itself are indented by two. The
    // namespace ends its start tag with a plain ">" because a body follows, whereas the part,
    // which has none, closes at once.
    const std::string expected =
        "<UML:Namespace xmi.id = 'X..1' \n" + kNameLine +
        ">\n"
        "  <UML:Namespace.ownedElement>\n"
        "    <UML:Class xmi.id = 'X..2' \n"
        "      name = 'B' visibility = 'public' isSpecification = 'false' \n"
        "      isRoot = 'false' isLeaf = 'false' isAbstract = 'false' \n"
        "      isActive = 'false' />\n"
        "  </UML:Namespace.ownedElement>\n"
        "</UML:Namespace>\n";
    EXPECT_EQ(written(*object, 1), expected);
}

TEST(ClassifierReading, OwnedElementsAndFeaturesAreMadeByNameInDocumentOrder) {
    Document document;
    // The first text mixes two known classes with loose text and an unknown class, and adds a
    // second, empty feature element that must not clear the list. The second text names its
    // Interface in the long form inside short-form elements, so the two forms may be mixed within
    // one document.
    struct Case {
        const char* text;
        ZEL_ObjectColl& (*parts)(ZEL_BaseObj&);
    } cases[] = {
        {"<UML:Namespace><UML:Namespace.ownedElement>"
         "<UML:Class name = 'a'/>text<UML:NoSuchClass/><UML:Interface name = 'b'/>"
         "</UML:Namespace.ownedElement><UML:Namespace.ownedElement/></UML:Namespace>",
         [](ZEL_BaseObj& o) -> ZEL_ObjectColl& { return dynamic_cast<uml::Namespace&>(o).getOwnedElement(); }},
        {"<UML:Classifier><UML:Classifier.feature>"
         "<UML:Class name = 'a'/><UML:NoSuchClass/><Foundation.Core.Interface name = 'b'/>"
         "</UML:Classifier.feature></UML:Classifier>",
         [](ZEL_BaseObj& o) -> ZEL_ObjectColl& { return dynamic_cast<uml::Classifier&>(o).getFeature(); }},
    };
    for (const Case& c : cases) {
        for (bool sax : {false, true}) {
            SCOPED_TRACE(std::string(c.text) + (sax ? " (event-driven)" : " (DOM)"));
            Owned read = readWith(c.text, document.table(), sax);
            ZEL_ObjectColl& parts = c.parts(*read);
            // The unknown class and the loose text leave neither a part nor a gap, so the
            // Interface is the second item.
            ASSERT_EQ(parts.Count(), 2);
            EXPECT_STREQ(parts.Item(1)->getClassType(), "Class");
            EXPECT_STREQ(parts.Item(2)->getClassType(), "Interface");
            EXPECT_STREQ(dynamic_cast<uml::ModelElement&>(*parts.Item(2)).getName(), "b");
            // A part gets the table of the document it was read from; without it, its own
            // references could not be resolved by id.
            EXPECT_EQ(parts.Item(1)->getRefTable(), document.table());
        }
    }
}

TEST(ClassifierReading, FlagsTakeOnlyTheExactLiteralTrue) {
    // The expected value is the flag after reading into an object whose flag was true. An empty
    // attribute and a missing one leave it true, but a feature element without xmi.value turns it
    // off, as does any literal other than the exact "true".
    struct Case {
        const char* text;
        bool root;
    } cases[] = {
        {"<UML:GeneralizableElement isRoot = 'true'/>", true},
        {"<UML:GeneralizableElement isRoot = 'yes'/>", false},
        {"<UML:GeneralizableElement isRoot = ''/>", true},  // empty: unchanged
        {"<UML:GeneralizableElement/>", true},              // absent: unchanged
        {"<X><UML:GeneralizableElement.isRoot xmi.value = 'TRUE'/></X>", false},
        {"<X><UML:GeneralizableElement.isRoot xmi.value = '1'/></X>", false},
        {"<X><Foundation.Core.GeneralizableElement.isRoot/></X>", false},
        {"<X><Foundation.Core.GeneralizableElement.isRoot xmi.value = 'true'/></X>", true},
    };
    for (const Case& c : cases) {
        testmodel::ParsedXml document(c.text);
        Owned object(UMLCreate("GeneralizableElement"));
        // Starting from true is what tells "left unchanged" from "read as false"; from a false
        // start the two would look the same.
        dynamic_cast<uml::GeneralizableElement&>(*object).setIsRoot(true);
        // The tag of the root is not checked against the class, which is why a plain X can carry
        // the feature elements in the table.
        object->internalize(document.root(), "");
        EXPECT_EQ(dynamic_cast<uml::GeneralizableElement&>(*object).isRoot(), c.root) << c.text;
    }
}

TEST(ClassifierReading, TheEventDrivenReaderSetsFlagsByAnyOfTheirNames) {
    Owned klass(UMLCreate("Class"));
    auto& c = dynamic_cast<uml::Class&>(*klass);
    // A flag can be stored under its bare attribute name, its short element name or its long
    // element name. The function pointer reads back the flag that the name should reach.
    struct Case {
        const XMLCh* name;
        bool (*flag)(uml::Class&);
    } cases[] = {
        {u"isAbstract", [](uml::Class& k) { return k.isAbstract(); }},
        {u"UML:GeneralizableElement.isAbstract", [](uml::Class& k) { return k.isAbstract(); }},
        {u"Foundation.Core.GeneralizableElement.isLeaf", [](uml::Class& k) { return k.isLeaf(); }},
        {u"isActive", [](uml::Class& k) { return k.isActive(); }},
        {u"UML:Class.isActive", [](uml::Class& k) { return k.isActive(); }},
        {u"Foundation.Core.Class.isActive", [](uml::Class& k) { return k.isActive(); }},
    };
    for (const Case& c : cases) {
        // The return value tells whether the object knows the name. Storing "false" afterwards
        // proves that the name works in both directions and leaves the flag off for the next case,
        // which may test the same flag under another name.
        EXPECT_TRUE(klass->storeValue(c.name, u"true", nullptr));
        EXPECT_TRUE(c.flag(dynamic_cast<uml::Class&>(*klass))) << xmltext::toNarrow(c.name);
        EXPECT_TRUE(klass->storeValue(c.name, u"false", nullptr));
        EXPECT_FALSE(c.flag(dynamic_cast<uml::Class&>(*klass))) << xmltext::toNarrow(c.name);
    }
    // No case names isRoot, so it must still be off: none of the other names may reach it by
    // mistake.
    EXPECT_FALSE(c.isRoot());
    Owned dataType(UMLCreate("DataType"));
    // isActive belongs to Class, so a DataType refuses it by returning false.
    EXPECT_FALSE(dataType->storeValue(u"isActive", u"true", nullptr));
}

TEST(ClassifierReading, TheKindOfEachChildElement) {
    // Parts are composite, links to other objects are not, and flags are scalar. An inherited
    // feature is known by the class that declares it: a Classifier accepts
    // "UML:Namespace.ownedElement", but an Interface does not accept "UML:Interface.feature",
    // since that feature belongs to Classifier. Names are compared with case, so "Resident" is
    // unknown where "resident" is known.
    expectKinds({
        {"Namespace", u"Foundation.Core.Namespace.ownedElement", ZEL_BaseObj::CompositeRef},
        {"GeneralizableElement", u"UML:GeneralizableElement.specialization", ZEL_BaseObj::NonCompositeRef},
        {"GeneralizableElement", u"Foundation.Core.GeneralizableElement.isLeaf", ZEL_BaseObj::ScalarValuedAtt},
        {"Classifier", u"UML:Classifier.feature", ZEL_BaseObj::CompositeRef},
        {"Classifier", u"UML:Classifier.instance", ZEL_BaseObj::NonCompositeRef},
        {"Classifier", u"Foundation.Core.Classifier.objectFlowState", ZEL_BaseObj::NonCompositeRef},
        {"Classifier", u"UML:Namespace.ownedElement", ZEL_BaseObj::CompositeRef},
        {"Classifier", u"UML:GeneralizableElement.isRoot", ZEL_BaseObj::ScalarValuedAtt},
        {"Class", u"UML:Class.isActive", ZEL_BaseObj::ScalarValuedAtt},
        {"DataType", u"UML:Class.isActive", ZEL_BaseObj::UnknownKind},
        {"Component", u"Foundation.Core.Component.residentElement", ZEL_BaseObj::CompositeRef},
        {"Component", u"UML:Component.deploymentLocation", ZEL_BaseObj::NonCompositeRef},
        {"Node", u"UML:Node.resident", ZEL_BaseObj::NonCompositeRef},
        {"Node", u"UML:Node.Resident", ZEL_BaseObj::UnknownKind},
        {"Interface", u"UML:Interface.feature", ZEL_BaseObj::UnknownKind},
    });
}

TEST(ClassifierReading, BackEndsAreNeitherReadNorStoredNorWritten) {
    const char* text = "<UML:Classifier><UML:Classifier.instance><UML:Instance xmi.idref = 'i1'/>"
                       "</UML:Classifier.instance></UML:Classifier>";
    // The element is well formed and its kind is known, as the kinds test above shows, yet its
    // reference is dropped by both readers.
    for (Owned& read : readBoth(text)) EXPECT_EQ(as<uml::Classifier>(read).getInstance().Count(), 0);
    Owned object(UMLCreate("Classifier"));
    // Both ways of storing answer false, so the caller learns that the reference was not taken.
    EXPECT_FALSE(object->storeReference(u"UML:Classifier.instance", u"xmi.idref", u"i1"));
    EXPECT_FALSE(object->storeValue(u"instance", u"i1", nullptr));
    auto& c = as<uml::Classifier>(object);
    // The ends are filled directly, past the readers, so that there is something to write. All six
    // share the text "back", and one search in each naming form finds a leak from any of them.
    for (ZEL_ReferenceColl* end : {&c.getInstance(), &c.getCreateAction(), &c.getClassifierRole(),
                                   &c.getCollaboration(), &c.getClassifierInState(), &c.getObjectFlowState()})
        end->AddRefTo("uuid=back");
    EXPECT_EQ(written(*object, 0).find("back"), std::string::npos);
    EXPECT_EQ(written(*object, 1).find("back"), std::string::npos);
}

TEST(ClassifierTypes, EachAnswersForItselfAndItsAncestorsOnly) {
    // The names that must fail include a descendant, a sibling and a spelling in the wrong case. A
    // Stereotype is a generalizable element without being a namespace, and it is also the one
    // class here from another package.
    struct Case {
        const char* className;
        std::vector<const char*> yes, no;
    } cases[] = {
        {"Classifier", {"Classifier", "GeneralizableElement", "Namespace", "ModelElement", "Element", "ZEL_BaseObj"},
         {"Class", "classifier"}},
        {"Class", {"Class", "Classifier", "Namespace", "GeneralizableElement"}, {"DataType"}},
        {"DataType", {"DataType", "Classifier", "Namespace", "GeneralizableElement"}, {"Class"}},
        {"Component", {"Component", "Classifier"}, {"Node", "Interface"}},
        {"Stereotype", {"Stereotype", "GeneralizableElement", "ModelElement"}, {"Namespace", "Classifier"}},
    };
    for (const Case& c : cases) {
        Owned object(UMLCreate(c.className));
        for (const char* name : c.yes) EXPECT_TRUE(object->isA(name)) << c.className << " " << name;
        for (const char* name : c.no) EXPECT_FALSE(object->isA(name)) << c.className << " " << name;
        EXPECT_STREQ(dynamic_cast<uml::Element&>(*object).getPackageName(),
                     std::string(c.className) == "Stereotype" ? "Extension_Mechanisms" : "Core");
    }
}

// Lists of 25 or 45 simple ids break before every twentieth; a reference that is not simple
// sends the whole list to a feature element.
TEST_F(WithTable, LongIdListsOfGeneralizationsAndDeploymentLocations) {
    struct Case {
        const char* className;
        int count;
        const char* attribute;
        const char* element;
        ZEL_ReferenceColl& (*list)(ZEL_BaseObj&);
    } cases[] = {
        {"GeneralizableElement", 25, "generalization", "<UML:GeneralizableElement.generalization>",
         [](ZEL_BaseObj& o) -> ZEL_ReferenceColl& { return dynamic_cast<uml::GeneralizableElement&>(o).getGeneralization(); }},
        {"Component", 45, "deploymentLocation", "<UML:Component.deploymentLocation>",
         [](ZEL_BaseObj& o) -> ZEL_ReferenceColl& { return dynamic_cast<uml::Component&>(o).getDeploymentLocation(); }},
        {"Stereotype", 45, "extendedElement", "<UML:Stereotype.extendedElement>",
         [](ZEL_BaseObj& o) -> ZEL_ReferenceColl& { return dynamic_cast<uml::Stereotype&>(o).getExtendedElement(); }},
    };
    for (const Case& c : cases) {
        Owned object = named(c.className);
        object->setRefTable(table_);
        // Fills the list and gives back the attribute text expected for it, line breaks included:
        // one break for 25 ids and two for 45.
        const std::string ids = addSimpleIds(c.list(*object), c.attribute, c.count);
        std::string text = written(*object, 1);
        const std::string attribute = "\n  " + std::string(c.attribute) + " = '" + ids + "' />\n";
        // The sizes are unsigned, so a text shorter than the attribute would make the subtraction
        // below wrap around.
        ASSERT_GE(text.size(), attribute.size());
        // The compared end of the text includes " />", so the list must be the last attribute and
        // the element must close without a body.
        EXPECT_EQ(text.substr(text.size() - attribute.size()), attribute) << text;
        for (Owned& read : readBoth(text, table_)) {
            ASSERT_EQ(c.list(*read).Count(), c.count);
            // The last id stands behind the last line break. Finding it whole, as
            // "anid=generalization25" for 25 ids, shows that a break separates ids just as a blank
            // does.
            EXPECT_STREQ(c.list(*read).ItemRef(c.count), ("anid=" + std::string(c.attribute) + std::to_string(c.count)).c_str());
        }

        // One reference into another document cannot be given as a plain id. The list is not split
        // between an attribute and an element, so the 25 or 45 simple ids move into the element
        // with it.
        c.list(*object).AddRefTo("href=Other.xml|x");
        text = written(*object, 1);
        EXPECT_EQ(text.find(std::string(c.attribute) + " = '"), std::string::npos) << text;
        EXPECT_EQ(text.find("' />"), std::string::npos) << text;  // not closed at once
        EXPECT_NE(text.find(c.element), std::string::npos) << text;
        // The added reference must come back together with the simple ones: 26 or 46 in all.
        for (Owned& read : readBoth(text, table_)) EXPECT_EQ(c.list(*read).Count(), c.count + 1);
    }
}

TEST(ComponentTexts, ResidencesAreWrittenInOneFeatureElementAndReadBackWithTheTable) {
    Document document;
    Owned object = named("Component");
    object->setRefTable(document.table());
    auto& component = as<uml::Component>(object);
    EXPECT_EQ(written(*object, 0).find("residentElement"), std::string::npos);
    for (const char* id : {"r1", "r2"}) {
        // UMLCreate returns a plain pointer, which is handed to the component's list; the two
        // fixed ids make the text predictable.
        ZEL_BaseObj* residence = UMLCreate("ElementResidence");
        residence->setXid(id);
        component.getResidentElement().Add(residence);
    }
    const std::string expected = "<UML:Component xmi.id = 'X..1' \n" + kNameLine + "\n" + kFlagsLine +
                                 ">\n"
                                 "  <UML:Component.residentElement>\n"
                                 "    <UML:ElementResidence xmi.id = 'r1' \n"
                                 "      visibility = 'public' />\n"
                                 "    <UML:ElementResidence xmi.id = 'r2' \n"
                                 "      visibility = 'public' />\n"
                                 "  </UML:Component.residentElement>\n"
                                 "</UML:Component>\n";
    EXPECT_EQ(written(*object, 1), expected);
    std::string withUnknown = expected;
    // Puts an element of an unknown class between the two residences, where a reader that stopped
    // at it would lose the second one.
    withUnknown.insert(withUnknown.find("    <UML:ElementResidence xmi.id = 'r2'"), "<UML:NoSuchClass/>");
    for (bool sax : {false, true}) {
        Owned read = readWith(withUnknown, document.table(), sax);
        auto& parts = as<uml::Component>(read).getResidentElement();
        ASSERT_EQ(parts.Count(), 2);
        for (int32_t i = 1; i <= 2; ++i) {
            EXPECT_STREQ(parts.Item(i)->getClassType(), "ElementResidence");
            EXPECT_EQ(parts.Item(i)->getRefTable(), document.table());
            // The component does not name itself as the residence's location.
            EXPECT_EQ(dynamic_cast<uml::ElementResidence&>(*parts.Item(i)).getImplementationLocation_ref(), nullptr);
        }
        // The text written again equals the one without the unknown element, so nothing of it was
        // kept.
        EXPECT_EQ(written(*read, 1), expected);
    }
}
