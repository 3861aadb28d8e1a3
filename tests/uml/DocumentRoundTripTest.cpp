// Whole documents as other tools write them, read by either reader and written again:
// narrow texts beyond ASCII, references to top-level objects, tagged values nested in a model
// element. What a reader takes in is written back, and a second round gives the same text.
#include <algorithm>
#include <string>
#include <vector>

#include "runtime/RefTableFunctions.h"
#include "tests/support/TextSamples.h"
#include "tests/uml/DocumentReading.h"

using namespace umltest;

namespace {

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// ---- Texts beyond ASCII through the generated classes ------------------------------------

TEST(DocumentText, NarrowTextsComeBackAsUtf8FromEitherReaderInEitherForm) {
    for (const testsupport::TextSample& s : testsupport::textSamples()) {
        // One name fits an attribute list, the other holds a line break and goes to an element.
        const std::string broken = s.narrow + "\n" + s.narrow;
        Owned simple(UMLCreate("Class")), multiline(UMLCreate("Class"));
        as<uml::Class>(simple).setName(s.narrow.c_str());
        as<uml::Class>(multiline).setName(broken.c_str());
        for (int32_t form : {0, 1}) {
            SCOPED_TRACE(std::string(s.what) + ", form " + std::to_string(form));
            std::ostringstream content;
            simple->externalize(content, 0, form, nullptr);
            multiline->externalize(content, 0, form, nullptr);
            const std::string text = xmitest::document(content.str());
            EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) << text;
            for (bool sax : {false, true}) {
                SCOPED_TRACE(readerName(sax));
                ReadDocument read(text, sax);
                ASSERT_TRUE(read.ok());
                ASSERT_EQ(read.objects().size(), 2u);
                EXPECT_EQ(std::string(read.at<uml::Class>(0).getName()), s.narrowBack);
                EXPECT_EQ(std::string(read.at<uml::Class>(1).getName()), s.narrowBack + "\n" + s.narrowBack);
            }
        }
    }
}

// ---- References to top-level objects --------------------------------------------------------

// Elements that name their top-level namespace, and a top-level tagged value naming a
// top-level class, as tools of either form write them.
const char* const kTopLevelForm1 =
    "<UML:Namespace xmi.id = 'ns' name = 'Top'>\n"
    "  <UML:Namespace.ownedElement>\n"
    "    <UML:Class xmi.id = 'c1' name = 'Inner' namespace = 'ns'/>\n"
    "    <UML:DataType xmi.id = 'd1' name = 'Integer'>\n"
    "      <UML:ModelElement.namespace><UML:Namespace xmi.idref = 'ns'/></UML:ModelElement.namespace>\n"
    "    </UML:DataType>\n"
    "  </UML:Namespace.ownedElement>\n"
    "</UML:Namespace>\n"
    "<UML:Class xmi.id = 'c2' name = 'Loose' namespace = 'ns'/>\n"
    "<UML:TaggedValue xmi.id = 't1' tag = 'documentation' value = 'stands alone' modelElement = 'c2'/>\n";

const char* const kTopLevelForm0 =
    "<Foundation.Core.Namespace xmi.id = 'ns'>\n"
    "  <Foundation.Core.ModelElement.name>Top</Foundation.Core.ModelElement.name>\n"
    "  <Foundation.Core.Namespace.ownedElement>\n"
    "    <Foundation.Core.Class xmi.id = 'c1'>\n"
    "      <Foundation.Core.ModelElement.name>Inner</Foundation.Core.ModelElement.name>\n"
    "      <Foundation.Core.ModelElement.namespace>\n"
    "        <Foundation.Core.Namespace xmi.idref = 'ns'/>\n"
    "      </Foundation.Core.ModelElement.namespace>\n"
    "    </Foundation.Core.Class>\n"
    "    <Foundation.Core.DataType xmi.id = 'd1'>\n"
    "      <Foundation.Core.ModelElement.name>Integer</Foundation.Core.ModelElement.name>\n"
    "      <Foundation.Core.ModelElement.namespace>\n"
    "        <Foundation.Core.Namespace xmi.idref = 'ns'/>\n"
    "      </Foundation.Core.ModelElement.namespace>\n"
    "    </Foundation.Core.DataType>\n"
    "  </Foundation.Core.Namespace.ownedElement>\n"
    "</Foundation.Core.Namespace>\n"
    "<Foundation.Core.Class xmi.id = 'c2'>\n"
    "  <Foundation.Core.ModelElement.name>Loose</Foundation.Core.ModelElement.name>\n"
    "  <Foundation.Core.ModelElement.namespace>\n"
    "    <Foundation.Core.Namespace xmi.idref = 'ns'/>\n"
    "  </Foundation.Core.ModelElement.namespace>\n"
    "</Foundation.Core.Class>\n"
    "<Foundation.Extension_Mechanisms.TaggedValue xmi.id = 't1'>\n"
    "  <Foundation.Extension_Mechanisms.TaggedValue.tag>documentation</Foundation.Extension_Mechanisms.TaggedValue.tag>\n"
    "  <Foundation.Extension_Mechanisms.TaggedValue.value>stands alone</Foundation.Extension_Mechanisms.TaggedValue.value>\n"
    "  <Foundation.Extension_Mechanisms.TaggedValue.modelElement>\n"
    "    <Foundation.Core.Class xmi.idref = 'c2'/>\n"
    "  </Foundation.Extension_Mechanisms.TaggedValue.modelElement>\n"
    "</Foundation.Extension_Mechanisms.TaggedValue>\n";

TEST(DocumentReferences, ReferencesToTopLevelObjectsAreWrittenAsReferences) {
    for (const char* fixture : {kTopLevelForm1, kTopLevelForm0}) {
        for (bool sax : {false, true}) {
            SCOPED_TRACE(std::string(readerName(sax)) + " of\n" + fixture);
            ReadDocument first(xmitest::document(fixture), sax);
            ASSERT_TRUE(first.ok());
            ASSERT_EQ(first.objects().size(), 3u);
            auto& top = first.at<uml::Namespace>(0);
            auto& inner = dynamic_cast<uml::Class&>(*top.getOwnedElement().Item(1));
            EXPECT_EQ(inner.getNamespace(), &top);
            EXPECT_EQ(first.at<uml::Class>(1).getNamespace(), &top);
            EXPECT_EQ(first.at<uml::TaggedValue>(2).getModelElement(), first.objects()[1].get());

            for (int32_t form : {0, 1}) {
                SCOPED_TRACE("written in form " + std::to_string(form));
                const std::string once = first.written(form);
                EXPECT_EQ(once.find("Unavailable"), std::string::npos) << once;
                EXPECT_EQ(once.find("No ref to"), std::string::npos) << once;
                if (form == 0) {
                    EXPECT_EQ(occurrences(once, "<Foundation.Core.Namespace xmi.idref = 'ns'/>"), 3u) << once;
                    EXPECT_EQ(occurrences(once, "<Foundation.Core.ModelElement xmi.idref = 'c2'/>"), 1u) << once;
                } else {
                    EXPECT_EQ(occurrences(once, "namespace = 'ns'"), 3u) << once;
                    EXPECT_EQ(occurrences(once, "modelElement = 'c2'"), 1u) << once;
                }
                ReadDocument second(once, sax);
                ASSERT_TRUE(second.ok());
                EXPECT_EQ(second.written(form), once);
            }
        }
    }
}

// An object that its owner then adds to a composition of the same table stays one entry.
TEST(DocumentReferences, ATopLevelObjectAddedToACompositionIsEnteredOnce) {
    ReadDocument read(xmitest::document(kTopLevelForm1), false);
    ASSERT_TRUE(read.ok());
    RefTablePtr* table = read.objects()[1]->getRefTable();
    const int32_t entries = table->getObjects().Count();
    Owned holder(UMLCreate("Namespace"));
    holder->setRefTable(table);
    as<uml::Namespace>(holder).getOwnedElement().Add(read.objects()[1].get());
    EXPECT_EQ(table->getObjects().Count(), entries);
    as<uml::Namespace>(holder).getOwnedElement().Remove(1);  // the document keeps it
}

// A small model exported by another tool in both forms: its elements name their top-level
// model, and both files, written again, give the same text but for the objects' own ids.
// The two files give some objects different ids of their own ("attribute:Attrib1" against
// "attribute:Attrib1:class:KlasseA"), and ids made while reading count on across documents:
// objects are compared without them. References keep their ids.
std::string withoutOwnIds(const std::string& text) {
    const std::string key = "xmi.id = '";
    std::string out;
    size_t from = 0;
    for (size_t at; (at = text.find(key, from)) != std::string::npos;) {
        const size_t close = text.find('\'', at + key.size());
        if (close == std::string::npos) break;
        out.append(text, from, at - from);
        from = close + 1;
        if (from < text.size() && text[from] == ' ') ++from;
    }
    return out.append(text, from, std::string::npos);
}

TEST(DocumentReferences, AnotherToolsModelInBothFormsReadsToTheSameObjects) {
    if (corpusFile("").empty()) GTEST_SKIP() << "the shared corpus is not beside the repository";
    auto file = [](const char* name) { return fileText(corpusFile(name)); };
    for (bool sax : {false, true}) {
        SCOPED_TRACE(readerName(sax));
        std::vector<std::string> texts[2];  // each file written in form 0 and 1
        for (int32_t i : {0, 1}) {
            ReadDocument read(file(i ? "jeckle.de.1-1.xmi" : "jeckle.de.1-0.xmi"), sax);
            ASSERT_TRUE(read.ok());
            ASSERT_EQ(read.objects().size(), 1u);
            auto& model = read.at<uml::Model>(0);
            auto& package = dynamic_cast<uml::Package&>(*model.getOwnedElement().Item(1));
            EXPECT_EQ(package.getNamespace(), &model);
            for (int32_t form : {0, 1}) texts[i].push_back(withoutOwnIds(read.written(form)));
        }
        EXPECT_EQ(texts[0], texts[1]);
        for (const std::string& text : texts[0]) EXPECT_EQ(text.find("Unavailable"), std::string::npos) << text;
    }
}

// The first object of the class among the owned elements of the namespace, at any depth.
ZEL_BaseObj* findOwned(ZEL_BaseObj& space, const char* className) {
    auto* ns = dynamic_cast<uml::Namespace*>(&space);
    for (int32_t i = 1; ns && i <= ns->getOwnedElement().Count(); ++i) {
        ZEL_BaseObj* part = ns->getOwnedElement().Item(i);
        if (part->isA(className)) return part;
        if (ZEL_BaseObj* found = findOwned(*part, className)) return found;
    }
    return nullptr;
}

// A commercial tool's export holds a collaboration whose classifier roles name their base
// class by an attribute: the roles keep it, and it resolves to the class in the same document.
TEST(DocumentReferences, AnotherToolsCollaborationKeepsItsRolesBases) {
    if (corpusFile("").empty()) GTEST_SKIP() << "the shared corpus is not beside the repository";
    const std::string text = fileText(corpusFile("shapechange-dm_sqlite.xml"));
    const char* const root = "EAID_11111111_5487_4080_A7F4_41526CB0AA00";
    for (bool sax : {false, true}) {
        SCOPED_TRACE(readerName(sax));
        ReadDocument read(text, sax);
        ASSERT_TRUE(read.ok());
        ASSERT_FALSE(read.objects().empty());
        ZEL_BaseObj* found = findOwned(*read.objects()[0], "Collaboration");
        ASSERT_NE(found, nullptr);
        auto& collaboration = as<uml::Collaboration>(*found);
        EXPECT_STREQ(collaboration.getName(), "Collaborations");
        EXPECT_EQ(collaboration.getInteraction().Count(), 0);
        auto& roles = collaboration.getOwnedElement();
        ASSERT_EQ(roles.Count(), 2);
        for (int32_t i = 1; i <= 2; ++i) {
            auto& role = as<uml::ClassifierRole>(*roles.Item(i));
            ASSERT_EQ(role.getBase().Count(), 1);
            EXPECT_EQ(role.getBase().ItemRef(1), "anid=" + std::string(root));
            ZEL_BaseObj* base = role.getBase().ReferencedItem(1);
            ASSERT_NE(base, nullptr);
            EXPECT_STREQ(as<uml::Class>(*base).getName(), "EARootClass");
        }
        const std::string again = read.written(1);
        // Each role of the document, in each collaboration, writes its base back.
        EXPECT_EQ(occurrences(again, "base = '" + std::string(root) + "' >\n"), occurrences(text, "<UML:ClassifierRole "));
        EXPECT_EQ(again.find("Unavailable"), std::string::npos);
    }
}

// ---- Tagged values and a diagram nested in a model element ----------------------------------

// As an early editor writes them (form 0) and as a commercial tool does (form 1).
const char* const kNestedForm0 =
    "<Foundation.Core.Class xmi.id = 'xmi.92' xmi.uuid = 'S.101329'>\n"
    "  <Foundation.Core.ModelElement.name>Account</Foundation.Core.ModelElement.name>\n"
    "  <Foundation.Core.ModelElement.taggedValue>\n"
    "    <Foundation.Extension_Mechanisms.TaggedValue xmi.id = 'xmi.96'>\n"
    "      <Foundation.Extension_Mechanisms.TaggedValue.tag>persistence</Foundation.Extension_Mechanisms.TaggedValue.tag>\n"
    "      <Foundation.Extension_Mechanisms.TaggedValue.value>transient</Foundation.Extension_Mechanisms.TaggedValue.value>\n"
    "      <Foundation.Extension_Mechanisms.TaggedValue.modelElement>\n"
    "        <Foundation.Core.Class xmi.idref = 'xmi.92'/>\n"
    "      </Foundation.Extension_Mechanisms.TaggedValue.modelElement>\n"
    "    </Foundation.Extension_Mechanisms.TaggedValue>\n"
    "    <Foundation.Extension_Mechanisms.TaggedValue xmi.id = 'xmi.97'>\n"
    "      <Foundation.Extension_Mechanisms.TaggedValue.tag>documentation</Foundation.Extension_Mechanisms.TaggedValue.tag>\n"
    "      <Foundation.Extension_Mechanisms.TaggedValue.value>An account &amp; its points</Foundation.Extension_Mechanisms.TaggedValue.value>\n"
    "    </Foundation.Extension_Mechanisms.TaggedValue>\n"
    "  </Foundation.Core.ModelElement.taggedValue>\n"
    "  <Foundation.Core.ModelElement.ownedDiagram>\n"
    "    <Diagramming.Diagram xmi.id = 'xmi.98'>\n"
    "      <Diagramming.Diagram.name>Main</Diagramming.Diagram.name>\n"
    "    </Diagramming.Diagram>\n"
    "  </Foundation.Core.ModelElement.ownedDiagram>\n"
    "</Foundation.Core.Class>\n";

const char* const kNestedForm1 =
    "<UML:Class name = 'Account' xmi.id = 'EAID_1' isRoot = 'false'>\n"
    "  <UML:ModelElement.taggedValue>\n"
    "    <UML:TaggedValue tag = 'persistence' value = 'transient'/>\n"
    "    <UML:TaggedValue tag = 'documentation' value = 'An account &amp; its points'/>\n"
    "  </UML:ModelElement.taggedValue>\n"
    "  <UML:ModelElement.ownedDiagram><UML:Diagram name = 'Main'/></UML:ModelElement.ownedDiagram>\n"
    "</UML:Class>\n";

void expectNestedParts(const ReadDocument& read) {
    ASSERT_EQ(read.objects().size(), 1u);
    auto& element = read.at<uml::Class>(0);
    EXPECT_STREQ(element.getName(), "Account");
    ZEL_ObjectColl& values = element.getTaggedValue();
    ASSERT_EQ(values.Count(), 2);
    const char* const tags[] = {"persistence", "documentation"};
    const char* const texts[] = {"transient", "An account & its points"};
    for (int32_t i = 1; i <= 2; ++i) {
        auto& value = dynamic_cast<uml::TaggedValue&>(*values.Item(i));
        EXPECT_STREQ(value.getTag(), tags[i - 1]);
        EXPECT_STREQ(value.getValue(), texts[i - 1]);
        EXPECT_EQ(value.getModelElement(), &element);
    }
    ZEL_ObjectColl& diagrams = element.getOwnedDiagram();
    ASSERT_EQ(diagrams.Count(), 1);
    EXPECT_STREQ(dynamic_cast<uml::Diagram&>(*diagrams.Item(1)).getName(), "Main");
    EXPECT_EQ(dynamic_cast<uml::Diagram&>(*diagrams.Item(1)).getOwner(), &element);
}

TEST(DocumentTaggedValues, TwoNestedTaggedValuesAndADiagramSurviveReadWriteRead) {
    for (const char* fixture : {kNestedForm0, kNestedForm1}) {
        for (bool sax : {false, true}) {
            SCOPED_TRACE(std::string(readerName(sax)) + " of\n" + fixture);
            ReadDocument first(xmitest::document(fixture), sax);
            ASSERT_TRUE(first.ok());
            expectNestedParts(first);
            for (int32_t form : {0, 1}) {
                SCOPED_TRACE("written in form " + std::to_string(form));
                const std::string once = first.written(form);
                ReadDocument second(once, sax);
                ASSERT_TRUE(second.ok());
                expectNestedParts(second);
                EXPECT_EQ(second.written(form), once);
            }
        }
    }
}

// What a client builds without such parts writes what it always wrote: nothing of them.
TEST(DocumentTaggedValues, AnElementWithoutNestedPartsWritesNoneOfTheirElements) {
    Owned element(UMLCreate("Class"));
    element->setXid("c");
    for (int32_t form : {0, 1, -1}) {
        EXPECT_EQ(written(*element, form).find("taggedValue"), std::string::npos);
        EXPECT_EQ(written(*element, form).find("ownedDiagram"), std::string::npos);
    }
    EXPECT_EQ(written(*element, 1),
              "<UML:Class xmi.id = 'c' \n"
              "  name = '' visibility = 'public' isSpecification = 'false' \n"
              "  isRoot = 'false' isLeaf = 'false' isAbstract = 'false' \n"
              "  isActive = 'false' />\n");
}

}  // namespace

// ---- Values given by reference ------------------------------------------------------------

// An early editor writes a multiplicity shared by several ends once and names it from the
// others; each end reads a copy of its own. A name of a value not read before in the same
// top-level object, or of a value of another class, leaves the end's multiplicity empty.
const char* const kSharedMultiplicity =
    "<UML:Association xmi.id = 'as'>\n"
    "  <UML:Association.connection>\n"
    "    <UML:AssociationEnd xmi.id = 'e1'>\n"
    "      <UML:AssociationEnd.qualifier>\n"
    "        <UML:Attribute xmi.id = 'q'><UML:Attribute.initialValue>\n"
    "          <UML:Expression xmi.id = 'x1' body = '1'/>\n"
    "        </UML:Attribute.initialValue></UML:Attribute>\n"
    "      </UML:AssociationEnd.qualifier>\n"
    "      <UML:AssociationEnd.multiplicity><UML:Multiplicity xmi.id = 'm1'><UML:Multiplicity.range>\n"
    "        <UML:MultiplicityRange xmi.id = 'r1' lower = '0' upper = '-1'>\n"
    "          <UML:MultiplicityRange.multiplicity><UML:Multiplicity xmi.idref = 'm1'/></UML:MultiplicityRange.multiplicity>\n"
    "        </UML:MultiplicityRange>\n"
    "      </UML:Multiplicity.range></UML:Multiplicity></UML:AssociationEnd.multiplicity>\n"
    "    </UML:AssociationEnd>\n"
    "    <UML:AssociationEnd xmi.id = 'e2'><UML:AssociationEnd.multiplicity>\n"
    "      <UML:Multiplicity xmi.idref = 'm1'/>\n"
    "    </UML:AssociationEnd.multiplicity></UML:AssociationEnd>\n"
    "    <UML:AssociationEnd xmi.id = 'e3'><UML:AssociationEnd.multiplicity>\n"
    "      <UML:Multiplicity xmi.idref = 'm9'/>\n"
    "    </UML:AssociationEnd.multiplicity></UML:AssociationEnd>\n"
    "    <UML:AssociationEnd xmi.id = 'e4'><UML:AssociationEnd.multiplicity>\n"
    "      <UML:Multiplicity xmi.idref = 'x1'/>\n"
    "    </UML:AssociationEnd.multiplicity></UML:AssociationEnd>\n"
    "  </UML:Association.connection>\n"
    "</UML:Association>\n"
    "<UML:AssociationEnd xmi.id = 'e5'><UML:AssociationEnd.multiplicity>\n"
    "  <UML:Multiplicity xmi.idref = 'm1'/>\n"
    "</UML:AssociationEnd.multiplicity></UML:AssociationEnd>\n";

uml::Multiplicity& multiplicityOf(ZEL_BaseObj& end) { return *as<uml::AssociationEnd>(end).getMultiplicity(); }

TEST(DocumentValuesByReference, AValueNamedByItsIdIsReadAsACopyOfIt) {
    for (bool sax : {false, true}) {
        SCOPED_TRACE(readerName(sax));
        ReadDocument read(xmitest::document(kSharedMultiplicity), sax);
        ASSERT_TRUE(read.ok());
        ASSERT_EQ(read.objects().size(), 2u);
        ZEL_ObjectColl& ends = read.at<uml::Association>(0).getConnection();
        ASSERT_EQ(ends.Count(), 4);
        uml::Multiplicity& shared = multiplicityOf(*ends.Item(1));
        uml::Multiplicity& copy = multiplicityOf(*ends.Item(2));
        ASSERT_EQ(shared.getRange().Count(), 1);
        ASSERT_EQ(copy.getRange().Count(), 1);
        auto& range = dynamic_cast<uml::MultiplicityRange&>(*copy.getRange().Item(1));
        EXPECT_NE(&range, shared.getRange().Item(1));
        EXPECT_EQ(range.getLower(), 0);
        EXPECT_EQ(range.getUpper(), -1);
        // Another object: none of the shared value's ids, and no reference to it.
        EXPECT_STRNE(copy.storedXid() ? copy.storedXid() : "", "m1");
        EXPECT_STRNE(range.storedXid(), "r1");
        EXPECT_EQ(range.getMultiplicity_ref(), nullptr);
        for (int32_t i : {3, 4}) EXPECT_EQ(multiplicityOf(*ends.Item(i)).getRange().Count(), 0) << i;
        EXPECT_EQ(multiplicityOf(*read.objects()[1]).getRange().Count(), 0);

        // Written again, the copy stands on its own.
        ReadDocument second(read.written(1), sax);
        ASSERT_TRUE(second.ok());
        EXPECT_EQ(multiplicityOf(*second.at<uml::Association>(0).getConnection().Item(2)).getRange().Count(), 1);
    }
}

// An id given to several values names the one read last before the reference, also after
// a copy was made, and among many values read before it.
TEST(DocumentValuesByReference, AnIdNamesTheNewestValueOfIt) {
    auto end = [](const std::string& multiplicity) {
        return "<UML:AssociationEnd><UML:AssociationEnd.multiplicity>" + multiplicity +
               "</UML:AssociationEnd.multiplicity></UML:AssociationEnd>\n";
    };
    auto value = [](const std::string& id, int ranges) {
        std::string text = "<UML:Multiplicity xmi.id = '" + id + "'><UML:Multiplicity.range>";
        for (int i = 0; i < ranges; ++i) text += "<UML:MultiplicityRange lower = '1' upper = '2'/>";
        return text + "</UML:Multiplicity.range></UML:Multiplicity>";
    };
    auto reference = [](const std::string& id) { return "<UML:Multiplicity xmi.idref = '" + id + "'/>"; };
    // ranges each end's multiplicity has once read
    std::vector<std::pair<std::string, int32_t>> ends = {
        {value("m", 1), 1}, {reference("m"), 1}, {value("m", 2), 2}, {reference("m"), 2}};
    for (int i = 0; i < 40; ++i) ends.push_back({value("n" + std::to_string(i), i % 3 + 1), i % 3 + 1});
    ends.push_back({reference("m"), 2});
    ends.push_back({reference("n31"), 2});
    ends.push_back({reference("n4"), 2});
    ends.push_back({reference("n40"), 0});
    std::string content = "<UML:Association><UML:Association.connection>\n";
    for (const auto& [multiplicity, ranges] : ends) content += end(multiplicity);
    content += "</UML:Association.connection></UML:Association>\n";
    for (bool sax : {false, true}) {
        SCOPED_TRACE(readerName(sax));
        ReadDocument read(xmitest::document(content), sax);
        ASSERT_TRUE(read.ok());
        ZEL_ObjectColl& readEnds = read.at<uml::Association>(0).getConnection();
        ASSERT_EQ(readEnds.Count(), static_cast<int32_t>(ends.size()));
        for (size_t i = 0; i < ends.size(); ++i)
            EXPECT_EQ(multiplicityOf(*readEnds.Item(static_cast<int32_t>(i + 1))).getRange().Count(), ends[i].second)
                << ends[i].first;
    }
}

// A value held by value is one element: the first element inside the feature element is
// the value, the elements after it are passed over with their ids, and a reference to one of
// those names nothing.
TEST(DocumentValuesByReference, AValueIsReadFromTheFirstOfItsElements) {
    auto multiplicity = [](const char* id, const char* upper) {
        return std::string("<UML:Multiplicity xmi.id = '") + id + "'><UML:Multiplicity.range>" +
               "<UML:MultiplicityRange xmi.id = '" + id + ".r' lower = '1' upper = '" + upper + "'/>" +
               "</UML:Multiplicity.range></UML:Multiplicity>";
    };
    auto attribute = [](const std::string& id, const std::string& multiplicity, const std::string& value) {
        return "<UML:Attribute xmi.id = '" + id + "'>\n"
               "  <UML:StructuralFeature.multiplicity>" + multiplicity + "</UML:StructuralFeature.multiplicity>\n"
               "  <UML:Attribute.initialValue>" + value + "</UML:Attribute.initialValue>\n"
               "</UML:Attribute>\n";
    };
    const std::string content =
        "<UML:Class xmi.id = 'c'><UML:Classifier.feature>\n" +
        attribute("a1", multiplicity("m1", "7") + "\n" + multiplicity("m2", "9"),
                  "<UML:Expression xmi.id = 'x1' body = 'one'/><UML:Expression xmi.id = 'x2' language = 'l' body = 'two'/>") +
        attribute("a2", "<UML:Multiplicity xmi.idref = 'm1'/>", "<UML:Expression xmi.idref = 'x1'/>") +
        attribute("a3", "<UML:Multiplicity xmi.idref = 'm2'/>", "<UML:Expression xmi.idref = 'x2'/>") +
        "</UML:Classifier.feature></UML:Class>\n";
    for (bool sax : {false, true}) {
        SCOPED_TRACE(readerName(sax));
        ReadDocument read(xmitest::document(content), sax);
        ASSERT_TRUE(read.ok()) << read.error();
        ZEL_ObjectColl& attributes = read.at<uml::Class>(0).getFeature();
        ASSERT_EQ(attributes.Count(), 3);
        for (int32_t i : {1, 2}) {
            SCOPED_TRACE(i);
            auto& a = as<uml::Attribute>(*attributes.Item(i));
            ZEL_ObjectColl& ranges = a.getMultiplicity()->getRange();
            ASSERT_EQ(ranges.Count(), 1);
            EXPECT_EQ(dynamic_cast<uml::MultiplicityRange&>(*ranges.Item(1)).getUpper(), 7);
            EXPECT_STREQ(a.getInitialValue()->getBody(), "one");
            EXPECT_EQ(a.getInitialValue()->getLanguage(), nullptr);
        }
        auto& first = as<uml::Attribute>(*attributes.Item(1));
        EXPECT_STREQ(first.getMultiplicity()->storedXid(), "m1");
        EXPECT_STREQ(first.getInitialValue()->storedXid(), "x1");
        // Nothing of the values passed over is read, so nothing names them.
        auto& third = as<uml::Attribute>(*attributes.Item(3));
        EXPECT_EQ(third.getMultiplicity()->getRange().Count(), 0);
        EXPECT_EQ(third.getInitialValue()->getBody(), nullptr);
        EXPECT_EQ(findById("m2.r", &UMLContext), nullptr);
    }
}

// A document cannot make the reader build much more than it holds: copies stop once they
// would add more than a megabyte of text.
TEST(DocumentValuesByReference, CopiesStopAtTheirBudget) {
    std::string ranges;
    for (int i = 0; i < 5000; ++i) ranges += "<UML:MultiplicityRange lower = '1' upper = '2'/>";
    std::string content = "<UML:Association><UML:Association.connection>\n"
                          "<UML:AssociationEnd><UML:AssociationEnd.multiplicity><UML:Multiplicity xmi.id = 'big'>"
                          "<UML:Multiplicity.range>" +
                          ranges + "</UML:Multiplicity.range></UML:Multiplicity></UML:AssociationEnd.multiplicity>"
                                   "</UML:AssociationEnd>\n";
    for (int i = 0; i < 3; ++i)
        content += "<UML:AssociationEnd><UML:AssociationEnd.multiplicity><UML:Multiplicity xmi.idref = 'big'/>"
                   "</UML:AssociationEnd.multiplicity></UML:AssociationEnd>\n";
    content += "</UML:Association.connection></UML:Association>\n";
    for (bool sax : {false, true}) {
        SCOPED_TRACE(readerName(sax));
        ReadDocument read(xmitest::document(content), sax);
        ASSERT_TRUE(read.ok());
        ZEL_ObjectColl& ends = read.at<uml::Association>(0).getConnection();
        ASSERT_EQ(ends.Count(), 4);
        // Each copy is about 400 kB of text: two fit, the third does not.
        for (int32_t i : {1, 2, 3}) EXPECT_EQ(multiplicityOf(*ends.Item(i)).getRange().Count(), 5000) << i;
        EXPECT_EQ(multiplicityOf(*ends.Item(4)).getRange().Count(), 0);
    }
}

// A value too large for the budget is refused, and refused again, until it is read anew:
// then it is copied as it is now, and a smaller value is copied whatever came before.
TEST(DocumentValuesByReference, AValueRefusedForItsSizeIsCopiedOnceReadAnewSmaller) {
    auto script = [](const std::string& attributes) {
        return "<UML:Action.script><UML:ActionExpression " + attributes + "/></UML:Action.script>\n";
    };
    auto action = [&](const char* id, const char* named) {
        return std::string("<UML:ActionSequence.action><UML:CallAction xmi.id = '") + id + "'>" +
               script(std::string("xmi.idref = '") + named + "'") + "</UML:CallAction></UML:ActionSequence.action>\n";
    };
    const std::string large((1 << 20) + 1, 'x');
    const std::string content = "<UML:ActionSequence xmi.id = 's'>\n" +
                                script("xmi.id = 'big' body = '" + large + "'") + action("a1", "big") +
                                action("a2", "big") + script("body = 'short'") + action("a3", "big") +
                                "</UML:ActionSequence>\n";
    for (bool sax : {false, true}) {
        SCOPED_TRACE(readerName(sax));
        ReadDocument read(xmitest::document(content), sax);
        ASSERT_TRUE(read.ok());
        auto& sequence = read.at<uml::ActionSequence>(0);
        EXPECT_STREQ(sequence.getScript()->getBody(), "short");
        ASSERT_EQ(sequence.getAction().Count(), 3);
        const std::string bodies[] = {"", "", "short"};
        for (int32_t i = 1; i <= 3; ++i) {
            const char* body = as<uml::Action>(*sequence.getAction().Item(i)).getScript()->getBody();
            EXPECT_EQ(std::string(body ? body : ""), bodies[i - 1]) << i;
        }
    }
}
