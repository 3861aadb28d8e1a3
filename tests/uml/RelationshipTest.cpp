// Relationships: generalizations, flows, associations with their ends, association classes
// and the dependency kinds. Their exact texts in both naming forms, and what the two readers
// take back.
#include <string>
#include <vector>

#include "tests/uml/UmlTestSupport.h"
#include "uml/UmlFlat.h"

using namespace umltest;

namespace {

// The values a new end writes as attributes in form 1. The multiplicity is missing here because it
// is written as an element. The text ends in a blank, so a test can put the closing bracket
// straight after it.
const std::string kEndValues1 =
    "isNavigable = 'false' ordering = 'unordered' aggregation = 'none' targetScope = 'instance' "
    "changeability = 'changeable' ";

// A new end whose multiplicity has an id, so that a copy read back writes the same text.
ZEL_BaseObj* newEnd(const char* id, const char* multiplicityId) {
    // The end is returned as a raw pointer that the caller must place: one test puts it in an
    // Owned, another adds it to an association's connection list.
    ZEL_BaseObj* end = UMLCreate("AssociationEnd");
    end->setXid(id);
    // The multiplicity is used without a check, which relies on the factory giving a new end one
    // from the start.
    as<uml::AssociationEnd>(*end).getMultiplicity()->setXid(multiplicityId);
    return end;
}

// Ids entered in the document's table, so that references to them are simple.
class Relationships : public WithTable {};

}  // namespace

TEST(GeneralizationTexts, ANewOneHasAnEmptyDiscriminatorThatReadsBackEmpty) {
    Owned object = withId("Generalization", "g1");
    // With nothing set, form 0 still writes the discriminator as an element with no text between
    // its tags, while form 1 writes it as an attribute with empty quotes.
    const std::string long_ = "<Foundation.Core.Generalization xmi.id = 'g1' >\n" + kNoName0 +
                              "  <Foundation.Core.Generalization.discriminator></Foundation.Core.Generalization.discriminator>\n"
                              "</Foundation.Core.Generalization>\n";
    const std::string short_ = "<UML:Generalization xmi.id = 'g1' \n" + kNoName1 + "  discriminator = '' />\n";
    EXPECT_EQ(written(*object, 0), long_);
    EXPECT_EQ(written(*object, 1), short_);
    for (Owned& read : readBoth(long_)) {
        // EXPECT_STREQ tells a null pointer from an empty string, so this holds only if the reader
        // stores an empty text and does not leave the value unset.
        EXPECT_STREQ(as<uml::Generalization>(read).getDiscriminator(), "");
        EXPECT_EQ(written(*read, 0), long_);
    }
}

TEST_F(Relationships, AGeneralizationWritesItsSimpleReferencesAfterOneLineEnd) {
    // The ids have to be in the table before the references are written. The same table goes to
    // the readers below.
    enter({"c1", "p1", "t1"});
    Owned object = inTable("Generalization", "g1");
    auto& generalization = as<uml::Generalization>(object);
    generalization.setChild_ref("c1");
    generalization.setParent_ref("p1");
    generalization.setPowertype_ref("t1");
    generalization.setDiscriminator("kind");
    // The three references share one line in the order child, parent, powertype, with a single
    // blank between them. As no element follows, the tag closes itself.
    const std::string expected = "<UML:Generalization xmi.id = 'g1' \n" + kNoName1 +
                                 "  discriminator = 'kind' \n"
                                 "  child = 'c1' parent = 'p1' powertype = 't1' />\n";
    EXPECT_EQ(written(*object, 1), expected);
    for (Owned& read : readBoth(expected, table_)) {
        // The text holds the bare id p1, and the reader gives it back with the prefix that marks a
        // reference by id: 'p1' becomes "anid=p1".
        EXPECT_STREQ(as<uml::Generalization>(read).getParent_ref(), "anid=p1");
        EXPECT_STREQ(as<uml::Generalization>(read).getDiscriminator(), "kind");
        EXPECT_EQ(written(*read, 1), expected);
    }

    // A uuid reference is not simple: that one goes to its element and is counted.
    generalization.setParent_ref("uuid=u-p");
    // Only the parent moves. The child and powertype stay attributes on their line, and the tag
    // now has to stay open to hold the parent's element.
    const std::string withElement = "<UML:Generalization xmi.id = 'g1' \n" + kNoName1 +
                                    "  discriminator = 'kind' \n"
                                    "  child = 'c1' powertype = 't1' >\n"
                                    "  <UML:Generalization.parent>\n"
                                    "    <UML:GeneralizableElement xmi.uuidref = 'u-p'/>\n"
                                    "  </UML:Generalization.parent>\n"
                                    "</UML:Generalization>\n";
    EXPECT_EQ(written(*object, 1), withElement);
    for (Owned& read : readBoth(withElement, table_)) {
        // The prefix chooses the attribute in both directions: "uuid=u-p" is written as
        // xmi.uuidref = 'u-p' and comes back as "uuid=u-p", while the child beside it still comes
        // back by id.
        EXPECT_STREQ(as<uml::Generalization>(read).getParent_ref(), "uuid=u-p");
        EXPECT_STREQ(as<uml::Generalization>(read).getChild_ref(), "anid=c1");
    }
}

TEST_F(Relationships, EachListOfAFlowIsJudgedByItself) {
    enter({"a", "b"});
    Owned object = inTable("Flow", "f1");
    auto& flow = as<uml::Flow>(object);
    // The target gets one simple id and one uuid, so the whole list becomes an element, and even
    // 'a' is written there as an xmi.idref. The source gets two simple ids and stays the attribute
    // 'a b'. That 'a' stands in both lists has no effect on either.
    flow.getTarget().AddRefTo("a");
    flow.getTarget().AddRefTo("uuid=u-t");
    flow.getSource().AddRefTo("a");
    flow.getSource().AddRefTo("b");
    // The source comes first in the text although the target was filled first, because attributes
    // belong to the opening tag and elements can only follow it.
    const std::string expected = "<UML:Flow xmi.id = 'f1' \n" + kNoName1 +
                                 "  source = 'a b' >\n"
                                 "  <UML:Flow.target>\n"
                                 "    <UML:ModelElement xmi.idref = 'a'/>\n"
                                 "    <UML:ModelElement xmi.uuidref = 'u-t'/>\n"
                                 "  </UML:Flow.target>\n"
                                 "</UML:Flow>\n";
    EXPECT_EQ(written(*object, 1), expected);
    for (Owned& read : readBoth(expected, table_)) {
        // Both entries of the mixed list must survive, the one by id and the one by uuid. The text
        // comparison after it also fixes their order.
        EXPECT_EQ(as<uml::Flow>(read).getTarget().Count(), 2);
        EXPECT_EQ(written(*read, 1), expected);
    }
}

TEST(RelationshipTexts, ARelationshipIsAModelElementUnderItsOwnNames) {
    Owned object = withId("Relationship", "r1");
    as<uml::ModelElement>(object).setName("R");
    const std::string short_ = "<UML:Relationship xmi.id = 'r1' \n  name = 'R' visibility = 'public' isSpecification = 'false' />\n";
    EXPECT_EQ(written(*object, 1), short_);
    const std::string long_ = written(*object, 0);
    // The text is cut before its first line end, so only the opening tag is compared here.
    EXPECT_EQ(long_.substr(0, long_.find('\n')), "<Foundation.Core.Relationship xmi.id = 'r1' >");
    // The last place where two blanks stand before a bracket is the start of the last indented
    // element. The compared tail therefore shows that nothing comes between the model element's
    // values and the closing tag.
    EXPECT_EQ(long_.substr(long_.rfind("  <")), "  <Foundation.Core.ModelElement.isSpecification xmi.value = \"false\"/>\n"
                                                "</Foundation.Core.Relationship>\n");
    for (const std::string& text : {short_, long_})
        for (Owned& read : readBoth(text)) {
            // The class type is the bare name whichever form was read: neither the UML: prefix nor
            // the Foundation.Core. prefix is part of it.
            EXPECT_STREQ(read->getClassType(), "Relationship");
            EXPECT_STREQ(as<uml::ModelElement>(read).getName(), "R");
        }
}

// The multiplicity stands between targetScope and changeability in the long form, and is the
// only element of the end's own values in the short one.
TEST(AssociationEndTexts, ADefaultEndInEachForm) {
    // The end and its multiplicity both get fixed ids, since the exact texts below contain them.
    Owned end(newEnd("e1", "m1"));
    const std::string short_ = "<UML:AssociationEnd xmi.id = 'e1' \n" + kNoName1 + "  " + kEndValues1 +
                               ">\n"
                               "  <UML:AssociationEnd.multiplicity>\n"
                               "    <UML:Multiplicity xmi.id = 'm1' />\n"
                               "  </UML:AssociationEnd.multiplicity>\n"
                               "</UML:AssociationEnd>\n";
    // The comparison is exact, so the blanks count: a boolean value ends in "/> directly after its
    // quote, while an enumeration value has a blank before the slash. An empty multiplicity has an
    // opening and a closing line here, but a single self-closing tag in the short form.
    const std::string long_ = "<Foundation.Core.AssociationEnd xmi.id = 'e1' >\n" + kNoName0 +
                              "  <Foundation.Core.AssociationEnd.isNavigable xmi.value = \"false\"/>\n"
                              "  <Foundation.Core.AssociationEnd.ordering xmi.value = \"unordered\" />\n"
                              "  <Foundation.Core.AssociationEnd.aggregation xmi.value = \"none\" />\n"
                              "  <Foundation.Core.AssociationEnd.targetScope xmi.value = \"instance\" />\n"
                              "  <Foundation.Core.AssociationEnd.multiplicity>\n"
                              "    <Foundation.Data_Types.Multiplicity xmi.id = 'm1' >\n"
                              "    </Foundation.Data_Types.Multiplicity>\n"
                              "  </Foundation.Core.AssociationEnd.multiplicity>\n"
                              "  <Foundation.Core.AssociationEnd.changeability xmi.value = \"changeable\" />\n"
                              "</Foundation.Core.AssociationEnd>\n";
    EXPECT_EQ(written(*end, 1), short_);
    EXPECT_EQ(written(*end, 0), long_);
    for (const std::string& text : {short_, long_})
        for (Owned& read : readBoth(text)) {
            // Each copy is written in both forms whichever form it was read from. Two texts
            // through two readers give four copies, so this also covers reading one form and
            // writing the other.
            EXPECT_EQ(written(*read, 1), short_);
            EXPECT_EQ(written(*read, 0), long_);
        }
}

TEST(AssociationTexts, TwoEndsInTheOrderTheyWereAdded) {
    Owned object = withId("Association", "a1");
    // An association without ends writes no connection element at all, so its tag closes right
    // after the flags.
    EXPECT_EQ(written(*object, 1), "<UML:Association xmi.id = 'a1' \n" + kNoName1 + kFlagsLine + "/>\n");
    auto& association = as<uml::Association>(object);
    ZEL_BaseObj* to = newEnd("e2", "m2");
    // One value differs from the default, so that the two ends can be told apart by more than
    // their ids.
    as<uml::AssociationEnd>(*to).setAggregation(uml::AggregationKind_composite);
    // The end e2 was created first but is added second. The expected text has e1 before e2, so the
    // order of the Add calls decides.
    association.getConnection().Add(newEnd("e1", "m1"));
    association.getConnection().Add(to);
    // Builds the text of an end as it stands inside a connection, two levels deeper than an
    // outermost object. The four extra blanks before kNoName1 bring its line to the six used for
    // the other attributes.
    auto end = [](const char* id, const char* aggregation, const char* multiplicity) {
        return std::string("    <UML:AssociationEnd xmi.id = '") + id + "' \n" + "    " + kNoName1 +
               "      isNavigable = 'false' ordering = 'unordered' aggregation = '" + aggregation +
               "' targetScope = 'instance' changeability = 'changeable' >\n"
               "      <UML:AssociationEnd.multiplicity>\n"
               "        <UML:Multiplicity xmi.id = '" + multiplicity + "' />\n"
               "      </UML:AssociationEnd.multiplicity>\n"
               "    </UML:AssociationEnd>\n";
    };
    const std::string expected = "<UML:Association xmi.id = 'a1' \n" + kNoName1 + kFlagsLine +
                                 ">\n"
                                 "  <UML:Association.connection>\n" +
                                 end("e1", "none", "m1") + end("e2", "composite", "m2") +
                                 "  </UML:Association.connection>\n"
                                 "</UML:Association>\n";
    EXPECT_EQ(written(*object, 1), expected);
    for (Owned& read : readBoth(expected)) {
        ZEL_ObjectColl& ends = as<uml::Association>(read).getConnection();
        // The assertion stops the test here if an end is missing, before Item is asked for a
        // position that does not exist. Positions count from 1.
        ASSERT_EQ(ends.Count(), 2);
        // Ends read inside an association do not learn it.
        for (int32_t i = 1; i <= 2; ++i) {
            // The list hands out base objects, so the class is checked by a cast, and a null
            // result ends the test before the pointer is used.
            auto* e = dynamic_cast<uml::AssociationEnd*>(ends.Item(i));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->getAssociation_ref(), nullptr);
        }
        EXPECT_EQ(written(*read, 1), expected);
    }
}

// A composition takes any class the factory makes; code that needs an end or a qualifier
// casts with a check and passes over the rest.
TEST(AssociationParts, AnyClassIsKeptAndPassedOverByACheckedCast) {
    // The connection holds a class beside the end, and the qualifier list holds an attribute, an
    // operation and a name the factory does not know. The first four are real classes in places
    // where calling code may expect only ends or attributes.
    const char* text =
        "<UML:Association xmi.id = 'a1'><UML:Association.connection>"
        "<UML:Class xmi.id = 'k1'/>"
        "<UML:AssociationEnd xmi.id = 'e1'><UML:AssociationEnd.qualifier>"
        "<UML:Attribute xmi.id = 'q1'/><UML:Operation xmi.id = 'o1'/><UML:NoSuchClass/>"
        "</UML:AssociationEnd.qualifier></UML:AssociationEnd>"
        "</UML:Association.connection></UML:Association>";
    for (Owned& read : readBoth(text)) {
        ZEL_ObjectColl& parts = as<uml::Association>(read).getConnection();
        // Both the class k1 and the end e1 are counted, so a caller must not take the count as the
        // number of ends.
        ASSERT_EQ(parts.Count(), 2);
        std::vector<std::string> ends, qualifiers;
        for (int32_t i = 1; i <= parts.Count(); ++i) {
            auto* end = dynamic_cast<uml::AssociationEnd*>(parts.Item(i));
            // For k1 the cast gives null and the loop goes on. Without this check the next line
            // would use a null pointer.
            if (!end) continue;
            ends.push_back(end->getXid());
            // The same check one level down: q1 is an attribute and is collected, while the
            // operation o1 is counted in the list but not collected.
            for (int32_t k = 1; k <= end->getQualifier().Count(); ++k)
                if (auto* q = dynamic_cast<uml::Attribute*>(end->getQualifier().Item(k))) qualifiers.push_back(q->getXid());
            // Three children were in the text and two are in the list. The unknown one is dropped,
            // and the two known ones before it are kept.
            EXPECT_EQ(end->getQualifier().Count(), 2);
        }
        EXPECT_EQ(ends, std::vector<std::string>{"e1"});
        EXPECT_EQ(qualifiers, std::vector<std::string>{"q1"});
        const std::string again = written(*read, 1);
        // The parts that the casts passed over must still be written, or saving a document after
        // reading it would lose them.
        EXPECT_NE(again.find("<UML:Class xmi.id = 'k1'"), std::string::npos) << again;
        EXPECT_NE(again.find("<UML:Operation xmi.id = 'o1'"), std::string::npos) << again;
    }
}

TEST_F(Relationships, AnEndKeepsTheLastTypeReferenceAndReadsNoBackEnd) {
    // The type is a single reference but gets two targets here, k1 and then k2. The link end is a
    // well-formed reference too, so its absence from the copy is not caused by its text.
    const char* text =
        "<UML:AssociationEnd xmi.id = 'e1'><UML:AssociationEnd.type>"
        "<UML:Classifier xmi.idref = 'k1'/><UML:Classifier xmi.idref = 'k2'/></UML:AssociationEnd.type>"
        "<UML:AssociationEnd.linkEnd><UML:LinkEnd xmi.idref = 'l1'/></UML:AssociationEnd.linkEnd>"
        "</UML:AssociationEnd>";
    for (Owned& read : readBoth(text, table_)) {
        // Each target replaces the one before it, so k2 remains. Neither id was entered in the
        // table, and the reference is kept all the same.
        EXPECT_STREQ(as<uml::AssociationEnd>(read).getType_ref(), "anid=k2");
        // The element for the link end is accepted and skipped: the read goes on, but the list
        // stays empty.
        EXPECT_EQ(as<uml::AssociationEnd>(read).getLinkEnd().Count(), 0);
    }
    // An association treats its links in the same way as an end treats its link ends.
    const char* association = "<UML:Association><UML:Association.link><UML:Link xmi.idref = 'l1'/>"
                              "</UML:Association.link></UML:Association>";
    for (Owned& read : readBoth(association, table_)) EXPECT_EQ(as<uml::Association>(read).getLink().Count(), 0);
}

TEST(AssociationClassTexts, EachPartIsWrittenOnceAssociationFirst) {
    Owned object = withId("AssociationClass", "ac1");
    as<uml::ModelElement>(object).setName("Job");
    // The names come from both branches, Association with Relationship and Class with Classifier
    // and Namespace, down to the bases they share. A check that followed just one branch would
    // fail on the other's names.
    for (const char* yes : {"AssociationClass", "Association", "GeneralizableElement", "Relationship", "Class",
                            "Classifier", "Namespace", "ModelElement", "Element", "ZEL_BaseObj"})
        EXPECT_TRUE(object->isA(yes)) << yes;
    // Part of the class's own name, other classes of the model and a name that differs only in the
    // case of its first letter are all refused, so the match is on the exact name.
    for (const char* no : {"AssociationEnd", "Dependency", "DataType", "Feature", "associationClass"})
        EXPECT_FALSE(object->isA(no)) << no;
    // The name line and the flags belong to bases reached through both branches, yet each stands
    // once. The class's own isActive follows them on a separate line. The line end before it is
    // added here because kFlagsLine does not bring one.
    const std::string expected = "<UML:AssociationClass xmi.id = 'ac1' \n"
                                 "  name = 'Job' visibility = 'public' isSpecification = 'false' \n" +
                                 kFlagsLine + "\n  isActive = 'false' />\n";
    EXPECT_EQ(written(*object, 1), expected);
    const std::string long_ = written(*object, 0);
    // The first and the last position of the tag agree when it stands once. If each branch wrote
    // the shared base again, they would differ.
    EXPECT_EQ(long_.find("<Foundation.Core.ModelElement.name>"), long_.rfind("<Foundation.Core.ModelElement.name>"));
    EXPECT_LT(long_.find("GeneralizableElement.isAbstract"), long_.find("Class.isActive"));
    for (const std::string& text : {expected, long_})
        for (Owned& read : readBoth(text)) {
            // Both forms are read, but each copy is written in the short one, so the long text has
            // to carry every value that the short text shows.
            EXPECT_STREQ(read->getClassType(), "AssociationClass");
            EXPECT_EQ(written(*read, 1), expected);
        }
}

// In a positive form a list of simple ids is an attribute, broken before every 20th id; one
// id that is not simple sends its whole list to an element. Each list is judged by itself.
TEST_F(Relationships, LongIdListsOfEveryReferenceListOfTheseClasses) {
    // One row for each list: the class to create, the attribute's name, the opening tag of the
    // list's element, the class named in a reference element, and how to reach the list from a
    // base object.
    struct Case {
        const char* className;
        // The name also serves as the stem of the sample ids, so entry 20 of the client list is
        // client20.
        const char* attribute;
        const char* element;
        const char* target;
        // A plain function pointer, filled from the listOf template, so that one loop can handle
        // lists that belong to different classes.
        ZEL_ReferenceColl& (*list)(ZEL_BaseObj&);
    } cases[] = {
        {"Usage", "client", "<UML:Dependency.client>", "ModelElement",
         &listOf<uml::Dependency, &uml::Dependency::getClient>},
        {"Dependency", "supplier", "<UML:Dependency.supplier>", "ModelElement",
         &listOf<uml::Dependency, &uml::Dependency::getSupplier>},
        {"Binding", "argument", "<UML:Binding.argument>", "ModelElement",
         &listOf<uml::Binding, &uml::Binding::getArgument>},
        {"Flow", "source", "<UML:Flow.source>", "ModelElement",
         &listOf<uml::Flow, &uml::Flow::getSource>},
        {"Operation", "method", "<UML:Operation.method>", "Method",
         &listOf<uml::Operation, &uml::Operation::getMethod>},
        {"AssociationEnd", "specification", "<UML:AssociationEnd.specification>", "Classifier",
         &listOf<uml::AssociationEnd, &uml::AssociationEnd::getSpecification>},
    };
    for (const Case& c : cases) {
        // The checks below are the same for each row, so a failure message has to name the list it
        // came from.
        SCOPED_TRACE(c.attribute);
        Owned object = inTable(c.className, "X..1");
        // The call fills the list and returns the text expected between the quotes. With 25 ids
        // the text passes the 20th and so contains a line break.
        const std::string ids = addSimpleIds(c.list(*object), c.attribute, 25);
        std::string text = written(*object, 1);
        const std::string attribute = "\n  " + std::string(c.attribute) + " = '" + ids + "' ";
        EXPECT_NE(text.find(attribute), std::string::npos) << text;
        EXPECT_EQ(text.find(c.element), std::string::npos) << text;
        // Skipping five characters drops "<UML:" from the tag, so "<UML:Dependency.client>"
        // becomes "Dependency.client>". That tail is the same in both naming forms and can be
        // searched for in the long text.
        EXPECT_NE(written(*object, 0).find(c.element + 5), std::string::npos);  // in form 0 every list is an element
        for (Owned& read : readBoth(text, table_)) {
            ASSERT_EQ(c.list(*read).Count(), 25);
            // The 20th id stands right after the line break. Checking it shows that the break
            // separates ids like a blank and does not become part of one.
            EXPECT_STREQ(c.list(*read).ItemRef(20), ("anid=" + std::string(c.attribute) + "20").c_str());
        }

        // A link into another document is not simple, so this 26th entry changes how the 25 before
        // it are written as well.
        c.list(*object).AddRefTo("href=Other.xml|x9");
        text = written(*object, 1);
        // The attribute must be gone and not just shortened. Ids left there beside the element
        // would put the same references in the text twice.
        EXPECT_EQ(text.find(std::string(c.attribute) + " = '"), std::string::npos) << text;
        ASSERT_NE(text.find(c.element), std::string::npos) << text;
        // The prefix "href=" is taken off and the rest is written unchanged, with the bar between
        // the file and the id, on an element named after the row's target class.
        const std::string link = "    <UML:" + std::string(c.target) + " xml:link = 'simple' href = 'Other.xml|x9'/>\n";
        EXPECT_NE(text.find(link), std::string::npos) << text;
        for (Owned& read : readBoth(text, table_)) EXPECT_EQ(c.list(*read).Count(), 26);
    }
}

TEST_F(Relationships, ADependencysListsAreEachAnAttributeOrAnElement) {
    enter({"c1", "s1", "s2"});
    Owned object = inTable("Dependency", "d1");
    auto& dependency = as<uml::Dependency>(object);
    dependency.getSupplier().AddRefTo("s1");
    dependency.getSupplier().AddRefTo("s2");
    // The client list is still empty and leaves no trace in the text, not even an empty attribute.
    EXPECT_EQ(written(*object, 1), "<UML:Dependency xmi.id = 'd1' \n" + kNoName1 + "  supplier = 's1 s2' />\n");
    dependency.getClient().AddRefTo("c1");
    dependency.getSupplier().AddRefTo("href=Other.xml|s9");
    // The client is written before the supplier although it was filled later. The supplier's
    // element lists the three references in the order they were added, first the two ids and then
    // the link.
    const std::string expected = "<UML:Dependency xmi.id = 'd1' \n" + kNoName1 +
                                 "  client = 'c1' >\n"
                                 "  <UML:Dependency.supplier>\n"
                                 "    <UML:ModelElement xmi.idref = 's1'/>\n"
                                 "    <UML:ModelElement xmi.idref = 's2'/>\n"
                                 "    <UML:ModelElement xml:link = 'simple' href = 'Other.xml|s9'/>\n"
                                 "  </UML:Dependency.supplier>\n"
                                 "</UML:Dependency>\n";
    EXPECT_EQ(written(*object, 1), expected);
    for (Owned& read : readBoth(expected, table_)) EXPECT_EQ(written(*read, 1), expected);

    // Two blanks stand between c1 and c2. They count as one gap, so the list gets three ids and no
    // empty one. Only c1 was entered in the table, but c2 and c3 are kept too.
    const std::string threeIds = "<UML:Dependency client = 'c1  c2 c3'/>";
    for (Owned& read : readBoth(threeIds, table_)) {
        auto& client = as<uml::Dependency>(read).getClient();
        ASSERT_EQ(client.Count(), 3);
        EXPECT_STREQ(client.ItemRef(1), "anid=c1");
        EXPECT_STREQ(client.ItemRef(3), "anid=c3");
    }
    // An empty attribute gives an empty list, not a list with one empty reference.
    for (Owned& read : readBoth("<UML:Dependency client = '' supplier = ''/>", table_)) {
        EXPECT_EQ(as<uml::Dependency>(read).getClient().Count(), 0);
        EXPECT_EQ(as<uml::Dependency>(read).getSupplier().Count(), 0);
    }
}

TEST(AbstractionTexts, TheMappingIsAlwaysWrittenAndCounted) {
    Owned object = withId("Abstraction", "ab1");
    // The mapping exists from the start and is used without a check. It gets a fixed id because
    // the expected text names it.
    as<uml::Abstraction>(object).getMapping()->setXid("x1");
    const std::string expected = "<UML:Abstraction xmi.id = 'ab1' \n"
                                 "  name = '' visibility = 'public' isSpecification = 'false' >\n"
                                 "  <UML:Abstraction.mapping>\n"
                                 "    <UML:MappingExpression xmi.id = 'x1' \n"
                                 "      language = '' body = '' />\n"
                                 "  </UML:Abstraction.mapping>\n"
                                 "</UML:Abstraction>\n";
    EXPECT_EQ(written(*object, 1), expected);
    for (Owned& read : readBoth(expected)) EXPECT_EQ(written(*read, 1), expected);
    const char* empty = "<UML:Abstraction><UML:Abstraction.mapping/></UML:Abstraction>";
    // The copy still has a mapping object, which is why it can be asked for its language. That
    // language is null here and not an empty string, so a caller has to check it before use.
    for (Owned& read : readBoth(empty)) EXPECT_EQ(as<uml::Abstraction>(read).getMapping()->getLanguage(), nullptr);
}

TEST(DependencyKinds, FlatFunctionsTakeTheirClassAndWhatDerivesFromIt) {
    Owned usage(UMLCreate("Usage")), permission(UMLCreate("Permission")), binding(UMLCreate("Binding"));
    // A usage is a dependency but not an abstraction. A flat function answers null for an object
    // of the wrong class, so callers can ask without checking the class first.
    EXPECT_EQ(getMapping(usage.get()), nullptr);
    // The addresses are compared: the function gives the object's own list and no copy, so a
    // change through it changes the object.
    EXPECT_EQ(getClient(usage.get()), &as<uml::Dependency>(usage).getClient());
    EXPECT_EQ(getSupplier(permission.get()), &as<uml::Dependency>(permission).getSupplier());
    EXPECT_EQ(getArgument(usage.get()), nullptr);
    EXPECT_NE(getArgument(binding.get()), nullptr);
    // A null object is answered with null as well, like an object of the wrong class.
    EXPECT_EQ(getClient(nullptr), nullptr);

    // Neither end had an id: the pair operation gives each one, and each names the other.
    Owned element(UMLCreate("Class"));
    setClient_and_inverse(usage.get(), element.get());
    // Both ids are asserted before the strings below are built from them, as a std::string must
    // not be made from a null pointer.
    ASSERT_NE(usage->storedXid(), nullptr);
    ASSERT_NE(element->storedXid(), nullptr);
    EXPECT_EQ(getClient(usage.get())->ItemRef(1), "anid=" + std::string(element->storedXid()));
    // The inverse side: the class lists the usage among its client dependencies, just as the usage
    // lists the class as its client.
    EXPECT_EQ(as<uml::ModelElement>(element).getClientDependency().ItemRef(1), "anid=" + std::string(usage->storedXid()));
    for (const char* name : {"Usage", "Permission", "Binding", "Abstraction"}) {
        Owned object(UMLCreate(name));
        EXPECT_TRUE(object->isA("Dependency") && object->isA("Relationship")) << name;
        // Each kind must refuse a sibling. Usage is tested against Permission, and the other three
        // against Usage, so that no kind is tested against itself.
        EXPECT_FALSE(object->isA(std::string(name) == "Usage" ? "Permission" : "Usage")) << name;
    }
}

TEST(RelationshipKinds, TheKindOfEachChildElement) {
    using K = ZEL_BaseObj;
    // A class answers for its own names and for those of its bases, in both naming forms, but not
    // for a sibling's: Permission does not know Binding.argument. The name must match exactly, as
    // the row with a blank at its end shows. Operation.specification is a scalar for an operation
    // and unknown for a method, so the answer depends on the class as well as on the name.
    expectKinds({
        {"Generalization", u"UML:Generalization.child", K::NonCompositeRef},
        {"Generalization", u"Foundation.Core.Generalization.discriminator", K::ScalarValuedAtt},
        {"Generalization", u"UML:ModelElement.name", K::ScalarValuedAtt},
        {"Generalization", u"UML:Generalization.discriminator ", K::UnknownKind},
        {"Flow", u"UML:Flow.source", K::NonCompositeRef},
        {"Association", u"UML:Association.connection", K::CompositeRef},
        {"Association", u"UML:Association.associationRole", K::NonCompositeRef},
        {"Association", u"UML:GeneralizableElement.isRoot", K::ScalarValuedAtt},
        {"AssociationEnd", u"UML:AssociationEnd.qualifier", K::CompositeRef},
        {"AssociationEnd", u"Foundation.Core.AssociationEnd.multiplicity", K::ClassValuedAtt},
        {"AssociationEnd", u"UML:AssociationEnd.associationEndRole", K::NonCompositeRef},
        {"AssociationClass", u"UML:Association.connection", K::CompositeRef},
        {"AssociationClass", u"UML:Classifier.feature", K::CompositeRef},
        {"AssociationClass", u"UML:Class.isActive", K::ScalarValuedAtt},
        {"Abstraction", u"UML:Abstraction.mapping", K::ClassValuedAtt},
        {"Abstraction", u"UML:Dependency.client", K::NonCompositeRef},
        {"Binding", u"Foundation.Core.Binding.argument", K::NonCompositeRef},
        {"Permission", u"UML:Binding.argument", K::UnknownKind},
        {"Attribute", u"UML:Feature.owner", K::NonCompositeRef},
        {"Attribute", u"UML:StructuralFeature.multiplicity", K::ClassValuedAtt},
        {"Attribute", u"UML:Attribute.initialValue", K::ClassValuedAtt},
        {"Method", u"UML:BehavioralFeature.parameter", K::CompositeRef},
        {"Method", u"UML:Method.body", K::ClassValuedAtt},
        {"Method", u"UML:Operation.specification", K::UnknownKind},
        {"Operation", u"UML:Operation.specification", K::ScalarValuedAtt},
        {"Parameter", u"UML:Parameter.defaultValue", K::ClassValuedAtt},
        {"Parameter", u"UML:Parameter.event", K::NonCompositeRef},
    });
}
