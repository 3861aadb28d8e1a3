// Features of MOF classes: structural features with their multiplicity, attributes,
// references, behavioral features, operations with the exceptions they raise, exceptions
// and parameters. Their texts in both naming forms, and what both readers take from them.
#include <string>

#include "mof/MofFlat.h"
#include "tests/mof/MofTestSupport.h"

using namespace moftest;

namespace {

// A new feature writes these two values even though nothing has set them, so a test that expects
// this text must leave scope and visibility alone. Form 0 gives a value an element of its own,
// with the literal in xmi.value.
const std::string kNewFeature0 =
    "  <Model.Feature.scope xmi.value = \"instance_level\" />\n"
    "  <Model.Feature.visibility xmi.value = \"public_vis\" />\n";
// The trailing space is part of the written text: either the closing bracket or a line break with
// the next attributes follows it directly. Without it the exact comparisons below would fail.
const std::string kNewFeature1 = "  scope = 'instance_level' visibility = 'public_vis' ";
// The four fields carry no names in form 0, so their position alone tells them apart: lower,
// upper, is_ordered, is_unique. A new multiplicity is 0, 0, false, false.
const std::string kNoMultiplicity0 =
    "    <XMI.field>0</XMI.field>\n    <XMI.field>0</XMI.field>\n"
    "    <XMI.field>false</XMI.field>\n    <XMI.field>false</XMI.field>\n";
const std::string kNoMultiplicity1 =
    "    <Model:MultiplicityType lower = '0' upper = '0' is_ordered = 'false' is_unique = 'false' />\n";

// The tests on this fixture need a table, because a reference is written as a plain id only when
// its target can be found there. The reference test below shows what comes out otherwise.
class MofFeatureText : public WithTable {};

TEST_F(MofFeatureText, AnAttributeWritesItsMultiplicityInsideItsElement) {
    // The type's target has to be in the table before anything is written, or the type could not
    // appear as the simple reference 'C1' in either form.
    target("C1");
    Owned object = inTable("Attribute", "a1");
    auto& attribute = as<mof::Attribute>(object);
    attribute.setName("size");
    attribute.setScope(mof::ScopeKind_classifier_level);
    attribute.setVisibility(mof::VisibilityKind_private_vis);
    // The values make a mix-up of fields visible: lower and upper differ (1 and -1), and so do
    // is_ordered and is_unique (true and false). is_unique keeps its initial false.
    attribute.getMultiplicity().lower = 1;
    attribute.getMultiplicity().upper = -1;
    attribute.getMultiplicity().is_ordered = true;
    attribute.setIsChangeable(true);
    attribute.setType_ref("C1");
    // In form 0 every value is a child element and the order is fixed: name and annotation, scope
    // and visibility, multiplicity, isChangeable, isDerived, and the type reference last. The
    // multiplicity therefore stands between values that form 1 writes side by side as attributes.
    EXPECT_EQ(written(*object, 0),
              "<Model.Attribute xmi.id = 'a1' >\n"
              "  <Model.ModelElement.name>size</Model.ModelElement.name>\n"
              "  <Model.ModelElement.annotation></Model.ModelElement.annotation>\n"
              "  <Model.Feature.scope xmi.value = \"classifier_level\" />\n"
              "  <Model.Feature.visibility xmi.value = \"private_vis\" />\n"
              "  <Model.StructuralFeature.multiplicity>\n"
              "    <XMI.field>1</XMI.field>\n"
              "    <XMI.field>-1</XMI.field>\n"
              "    <XMI.field>true</XMI.field>\n"
              "    <XMI.field>false</XMI.field>\n"
              "  </Model.StructuralFeature.multiplicity>\n"
              "  <Model.StructuralFeature.isChangeable xmi.value = \"true\"/>\n"
              "  <Model.Attribute.isDerived xmi.value = \"false\"/>\n"
              "  <Model.TypedElement.type>\n"
              "    <Model.Classifier xmi.idref = 'C1'/>\n"
              "  </Model.TypedElement.type>\n"
              "</Model.Attribute>\n");
    // In form 1 the scalar values and the simple type reference move into the start tag, one line
    // for each part of the ancestry that has any. The multiplicity is a structure and cannot be an
    // attribute, so it is what remains as content.
    EXPECT_EQ(written(*object, 1),
              "<Model:Attribute xmi.id = 'a1' \n"
              "  name = 'size' annotation = '' \n"
              "  scope = 'classifier_level' visibility = 'private_vis' \n"
              "  isChangeable = 'true' \n"
              "  isDerived = 'false' \n"
              "  type = 'C1' >\n"
              "  <Model:StructuralFeature.multiplicity>\n"
              "    <Model:MultiplicityType lower = '1' upper = '-1' is_ordered = 'true' is_unique = 'false' />\n"
              "  </Model:StructuralFeature.multiplicity>\n"
              "</Model:Attribute>\n");
    // Form -1 is not compared with a fixed text here, but it must carry the same values through a
    // round trip. Three forms and two readers make six passes over these checks.
    for (int32_t form : {0, 1, -1})
        for (Owned& read : readBoth(written(*object, form), table_)) {
            // The assertion ends the test on a failed read, before the casts below use the object.
            ASSERT_NE(read, nullptr);
            const mof::_MultiplicityType& m = as<mof::Attribute>(read).getMultiplicity();
            EXPECT_EQ(m.lower, 1);
            EXPECT_EQ(m.upper, -1);
            EXPECT_TRUE(m.is_ordered);
            EXPECT_FALSE(m.is_unique);
            EXPECT_TRUE(as<mof::Attribute>(read).isChangeable());
            EXPECT_EQ(as<mof::Attribute>(read).getScope(), mof::ScopeKind_classifier_level);
        }
}

// Each part of the ancestry writes its values once, in declaration order, however many
// paths lead to it.
TEST(MofFeatureForms, NewFeaturesWriteEachPartOnce) {
    // A row holds just what a class adds to the text common to model elements. The loop below
    // supplies the tags and the empty name and annotation.
    struct Case {
        const char* className;
        std::string form0;  // the content after the model element's values
        std::string form1;  // the attribute list after the model element's line
        // What stands between the start and end tags in form 1. It is empty for a class whose
        // values all fit in attributes, and holds the multiplicity element for the others.
        std::string content1;
    };
    // BehavioralFeature and Exception expect exactly the text of Feature, since they add no values
    // of their own. Reference expects that of StructuralFeature, because its two ends are unset
    // and an unset reference is not written. Parameter is no feature, so it has no scope or
    // visibility, and its multiplicity goes under its own tag. In form 1 a further part begins
    // with a line break and two spaces and ends with a space.
    const Case cases[] = {
        {"Feature", kNewFeature0, kNewFeature1, ""},
        {"BehavioralFeature", kNewFeature0, kNewFeature1, ""},
        {"Exception", kNewFeature0, kNewFeature1, ""},
        {"Operation", kNewFeature0 + "  <Model.Operation.isQuery xmi.value = \"false\"/>\n",
         kNewFeature1 + "\n  isQuery = 'false' ", ""},
        {"StructuralFeature",
         kNewFeature0 + "  <Model.StructuralFeature.multiplicity>\n" + kNoMultiplicity0 +
             "  </Model.StructuralFeature.multiplicity>\n"
             "  <Model.StructuralFeature.isChangeable xmi.value = \"false\"/>\n",
         kNewFeature1 + "\n  isChangeable = 'false' ",
         "  <Model:StructuralFeature.multiplicity>\n" + kNoMultiplicity1 + "  </Model:StructuralFeature.multiplicity>\n"},
        {"Attribute",
         kNewFeature0 + "  <Model.StructuralFeature.multiplicity>\n" + kNoMultiplicity0 +
             "  </Model.StructuralFeature.multiplicity>\n"
             "  <Model.StructuralFeature.isChangeable xmi.value = \"false\"/>\n"
             "  <Model.Attribute.isDerived xmi.value = \"false\"/>\n",
         kNewFeature1 + "\n  isChangeable = 'false' \n  isDerived = 'false' ",
         "  <Model:StructuralFeature.multiplicity>\n" + kNoMultiplicity1 + "  </Model:StructuralFeature.multiplicity>\n"},
        {"Reference",
         kNewFeature0 + "  <Model.StructuralFeature.multiplicity>\n" + kNoMultiplicity0 +
             "  </Model.StructuralFeature.multiplicity>\n"
             "  <Model.StructuralFeature.isChangeable xmi.value = \"false\"/>\n",
         kNewFeature1 + "\n  isChangeable = 'false' ",
         "  <Model:StructuralFeature.multiplicity>\n" + kNoMultiplicity1 + "  </Model:StructuralFeature.multiplicity>\n"},
        {"Parameter",
         "  <Model.Parameter.direction xmi.value = \"in_dir\" />\n  <Model.Parameter.multiplicity>\n" +
             kNoMultiplicity0 + "  </Model.Parameter.multiplicity>\n",
         "  direction = 'in_dir' ",
         "  <Model:Parameter.multiplicity>\n" + kNoMultiplicity1 + "  </Model:Parameter.multiplicity>\n"},
    };
    for (const Case& c : cases) {
        // The class name goes into the failure message, as the expectations in the loop are the
        // same lines for every row.
        SCOPED_TRACE(c.className);
        // These objects are made without an id or a table, so the start tags have no xmi.id.
        Owned object = create(c.className);
        const std::string name = c.className;
        // Whole texts are compared rather than searched, so a part written twice, left out or
        // moved makes the row fail.
        EXPECT_EQ(written(*object, 0), "<Model." + name + " >\n" + kEmptyNames0 + c.form0 + "</Model." + name + ">\n");
        // For Exception this gives the start tag's line, the empty names, the scope and visibility
        // line, then the bracket, and directly after it the end tag, as content1 is empty.
        EXPECT_EQ(written(*object, 1),
                  "<Model:" + name + " \n" + kEmptyNames1 + c.form1 + ">\n" + c.content1 + "</Model:" + name + ">\n");
    }
}

TEST(MofFeatureForms, AValueOutsideItsEnumerationIsAnEmptyLiteralAndReadsAsTheFirst) {
    Owned parameter = create("Parameter");
    // The direction literals in these tests have the values 0 to 3, so 7 has none. The flat setter
    // takes a plain number and stores it without a range check, which is how such a value gets
    // into the object.
    setDirection(parameter.get(), 7);
    EXPECT_NE(written(*parameter, 0).find("<Model.Parameter.direction xmi.value = \"\" />"), std::string::npos);
    // The bracket in the searched text also shows that direction is the last attribute of a new
    // parameter.
    EXPECT_NE(written(*parameter, 1).find("direction = '' >"), std::string::npos);
    // The round trip loses the value: 7 is written as an empty literal and comes back as 0. The
    // number itself appears in neither text, so no reader could restore it.
    for (int32_t form : {0, 1})
        for (Owned& read : readBoth(written(*parameter, form))) {
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(getDirection(read.get()), 0);
        }
}

TEST_F(MofFeatureText, AnOperationListsItsExceptionsAsAttributeOnlyWhenAllAreSimple) {
    // Both ids are put in the table, which makes the references to them simple and lets form 1 use
    // an attribute.
    enter({"x1", "x2"});
    Owned object = inTable("Operation", "o1");
    ZEL_ReferenceColl& exceptions = as<mof::Operation>(object).getExceptions();
    // An empty collection leaves no trace in the text, not even an empty element.
    EXPECT_EQ(written(*object, 0).find("exceptions"), std::string::npos);
    exceptions.AddRefTo("x1");
    exceptions.AddRefTo("x2");
    // The attribute holds the bare ids separated by a space, without the prefix that the stored
    // references have. The element then has no content.
    EXPECT_EQ(written(*object, 1),
              "<Model:Operation xmi.id = 'o1' \n" + kEmptyNames1 + kNewFeature1 + "\n  isQuery = 'false' \n"
              "  exceptions = 'x1 x2' >\n</Model:Operation>\n");
    // Form 0 uses the element even though both references are simple.
    EXPECT_NE(written(*object, 0).find("  <Model.Operation.isQuery xmi.value = \"false\"/>\n"
                                       "  <Model.Operation.exceptions>\n"
                                       "    <Model.Exception xmi.idref = 'x1'/>\n"
                                       "    <Model.Exception xmi.idref = 'x2'/>\n"
                                       "  </Model.Operation.exceptions>\n"),
              std::string::npos);
    // One reference that is not simple sends them all to the element.
    exceptions.RemoveRefTo("x2");
    // With x2 taken out and added again, the order is x1, u3, x2. The reference that is not simple
    // is thus neither first nor last, so a writer that looked at just one end of the list would
    // fail. It also shows that the order of adding is kept.
    exceptions.AddRefTo("uuid=u3");
    exceptions.AddRefTo("x2");
    const std::string text = written(*object, 1);
    // The attribute has to disappear completely. The readers append from the attribute and from
    // the element, so writing a reference in both places would double it on reading.
    EXPECT_EQ(text.find("exceptions ="), std::string::npos) << text;
    // The prefix of the stored reference picks the attribute: uuid= gives xmi.uuidref, while the
    // ids added without a prefix give xmi.idref.
    EXPECT_NE(text.find("  isQuery = 'false' >\n"
                        "  <Model:Operation.exceptions>\n"
                        "    <Model:Exception xmi.idref = 'x1'/>\n"
                        "    <Model:Exception xmi.uuidref = 'u3'/>\n"
                        "    <Model:Exception xmi.idref = 'x2'/>\n"
                        "  </Model:Operation.exceptions>\n"),
              std::string::npos)
        << text;
}

TEST_F(MofFeatureText, AReferenceWritesItsReferencedEndAndHoldsItsExposedEndOnly) {
    target("e1");
    Owned object = inTable("Reference", "r1");
    auto& reference = as<mof::Reference>(object);
    reference.setExposedEnd_ref("e1");
    // A bare id is stored with the prefix anid=, and the getter returns it in that form.
    EXPECT_STREQ(reference.getExposedEnd_ref(), "anid=e1");
    EXPECT_NE(reference.getExposedEnd(), nullptr);
    // The exposed end is set and its target can be found, yet no form mentions it. A document
    // therefore does not carry it, and code that needs it after reading must set it again.
    for (int32_t form : {0, 1, -1}) EXPECT_EQ(written(*object, form).find("exposedEnd"), std::string::npos);
    reference.setReferencedEnd_ref("e1");
    // A simple reference becomes the last attribute, after those of the structural feature.
    EXPECT_NE(written(*object, 1).find("  isChangeable = 'false' \n  referencedEnd = 'e1' >\n"), std::string::npos);
    // The searched text runs on to the end tag, which shows that the referenced end is the last
    // child in form 0.
    EXPECT_NE(written(*object, 0).find("  <Model.Reference.referencedEnd>\n"
                                       "    <Model.AssociationEnd xmi.idref = 'e1'/>\n"
                                       "  </Model.Reference.referencedEnd>\n"
                                       "</Model.Reference>\n"),
              std::string::npos);
    reference.setReferencedEnd_ref("elsewhere");  // in no table: not simple
    // A target that cannot be found yields an XML comment inside the element instead of an idref.
    // The element itself stays, and the comment starts at the beginning of its line.
    EXPECT_NE(written(*object, 1).find("  <Model:Reference.referencedEnd>\n"
                                       "<!-- Unavailable Model:AssociationEnd: anid=elsewhere -->\n"
                                       "  </Model:Reference.referencedEnd>\n"),
              std::string::npos);
    // Null clears the reference. The object behind it is then null, and the element is gone from
    // the text as well.
    reference.setReferencedEnd_ref(nullptr);
    EXPECT_EQ(reference.getReferencedEnd(), nullptr);
    EXPECT_EQ(written(*object, 0).find("referencedEnd"), std::string::npos);
}

TEST(MofFeatureReading, ADocumentsExposedEndIsReadByNeitherReader) {
    // One document covers several inputs: the exposed end under both spellings of its tag, and two
    // ids in an attribute whose reference can hold one.
    const std::string text =
        "<Model:Reference referencedEnd = 'e1 e2'>"
        "<Model:Reference.exposedEnd><Model:AssociationEnd xmi.idref = 'e3'/></Model:Reference.exposedEnd>"
        "<Model.Reference.exposedEnd><Model.AssociationEnd xmi.idref = 'e4'/></Model.Reference.exposedEnd>"
        "</Model:Reference>";
    for (Owned& read : readBoth(text)) {
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(as<mof::Reference>(read).getExposedEnd_ref(), nullptr);
        // The first id of the list is taken and the second is dropped without failing the read.
        EXPECT_STREQ(as<mof::Reference>(read).getReferencedEnd_ref(), "anid=e1");
    }
    Owned reference = create("Reference");
    // The kind and the storing calls answer differently. The tag is reported as a reference, so a
    // reader knows how to treat the element, but both store calls return false and the value is
    // not kept. A known kind is therefore no promise that the object takes what follows.
    EXPECT_EQ(reference->getSubElementKind(u"Model:Reference.exposedEnd"), ZEL_BaseObj::NonCompositeRef);
    EXPECT_FALSE(reference->storeReference(u"Model:Reference.exposedEnd", u"xmi.idref", u"e3"));
    EXPECT_FALSE(reference->storeValue(u"exposedEnd", u"e3", nullptr));
}

// The flag and enumeration values of the feature classes, from attributes and elements.
TEST(MofFeatureReading, FlagsAndLiteralsFromAttributesAndElements) {
    // The flat functions are used through plain pointers so that every value fits the same table
    // columns. Flags go through valueOf and setFlag, while enumerations fit as they are.
    auto scope = &getScope;
    auto setScopeTo = &setScope;
    auto changeable = &valueOf<&isChangeable>;
    auto setChangeable = &setFlag<&setIsChangeable>;
    auto query = &valueOf<&isQuery>;
    auto setQuery = &setFlag<&setIsQuery>;
    auto derived = &valueOf<&isDerived>;
    auto setDerived = &setFlag<&setIsDerived>;
    auto direction = &getDirection;
    auto setDirectionTo = &setDirection;
    // Features have their own visibility functions with a suffix. The ones without it belong to
    // another part of the model and would not reach this value.
    auto visibility = &getVisibility_Feature;
    auto setVisibilityTo = &setVisibility_Feature;
    // The three numbers are the value set beforehand and two expected results. The results differ
    // just where the attribute is empty: a starting 1 stays 1 in one and is 0 in the other. In the
    // remaining rows the starting value differs from the result, so that an input which is simply
    // ignored cannot pass, for example 3 becoming 0 for the unknown literal 'out'.
    const std::vector<ValueCase> cases = {
        // scope: literals compared exactly; an empty attribute leaves the value; an element
        // without a value gives the first literal.
        {"<Model:Feature scope = 'classifier_level'/>", scope, setScopeTo, 0, 1, 1},
        {"<Model:Feature scope = 'Classifier_level'/>", scope, setScopeTo, 1, 0, 0},
        {"<Model:Feature scope = 'private_vis'/>", scope, setScopeTo, 1, 0, 0},
        {"<Model:Feature scope = ''/>", scope, setScopeTo, 1, 1, 0},
        {"<Model:Feature><Model:Feature.scope/></Model:Feature>", scope, setScopeTo, 1, 0, 0},
        {"<Model.Feature><Model.Feature.scope xmi.value = 'classifier_level'/></Model.Feature>", scope,
         setScopeTo, 0, 1, 1},
        {"<Model:Attribute visibility = 'private_vis'/>", visibility, setVisibilityTo, 0, 2, 2},
        // flags: true for "true" only
        {"<Model:Attribute isChangeable = 'true'/>", changeable, setChangeable, 0, 1, 1},
        {"<Model:Attribute isChangeable = 'TRUE'/>", changeable, setChangeable, 1, 0, 0},
        {"<Model:Attribute isChangeable = '1'/>", changeable, setChangeable, 1, 0, 0},
        {"<Model:Attribute isChangeable = ''/>", changeable, setChangeable, 1, 1, 0},
        {"<Model:Reference><Model:StructuralFeature.isChangeable xmi.value = 'true'/></Model:Reference>",
         changeable, setChangeable, 0, 1, 1},
        {"<Model:Attribute isDerived = 'true'/>", derived, setDerived, 0, 1, 1},
        {"<Model.Attribute><Model.Attribute.isDerived xmi.value = 'True'/></Model.Attribute>", derived, setDerived,
         1, 0, 0},
        {"<Model:Operation isQuery = 'true'/>", query, setQuery, 0, 1, 1},
        {"<Model:Operation><Model:Operation.isQuery xmi.value = 'true'/></Model:Operation>", query, setQuery, 0, 1, 1},
        {"<Model:Parameter direction = 'return_dir'/>", direction, setDirectionTo, 0, 3, 3},
        {"<Model:Parameter><Model:Parameter.direction xmi.value = 'out_dir'/></Model:Parameter>", direction,
         setDirectionTo, 0, 1, 1},
        {"<Model:Parameter><Model.Parameter.direction xmi.value = 'inout_dir'/></Model:Parameter>", direction,
         setDirectionTo, 0, 2, 2},
        {"<Model:Parameter direction = 'out'/>", direction, setDirectionTo, 3, 0, 0},
    };
    expectValues(cases);
}

// A child that only another class knows is taken by none.
TEST(MofFeatureReading, AnExceptionTakesNoOperationElement) {
    Owned fresh = create("Exception");
    // Both children are well formed and would be taken by an Operation. In an Exception they must
    // be passed over without making the read fail.
    for (Owned& read : readBoth("<Model.Exception><Model.Operation.isQuery xmi.value = 'true'/>"
                                "<Model:Operation.exceptions><Model:Exception xmi.idref = 'x1'/>"
                                "</Model:Operation.exceptions></Model.Exception>")) {
        ASSERT_NE(read, nullptr);
        // Comparing with a new object's text shows that nothing at all was stored, not merely that
        // one value is missing.
        EXPECT_EQ(afterFirstLine(written(*read, 0)), afterFirstLine(written(*fresh, 0)));
    }
}

TEST(MofFeatureReading, ExceptionReferencesAreAppendedFromEveryForm) {
    // Three sources in one document: an attribute with two ids, an element with two references,
    // and an empty element in the other spelling.
    const std::string text =
        "<Model:Operation exceptions = 'x1 x2'>"
        "<Model:Operation.exceptions><Model:Exception xmi.idref = 'x3'/><Model:Exception xmi.uuidref = 'u4'/>"
        "</Model:Operation.exceptions><Model.Operation.exceptions/></Model:Operation>";
    for (Owned& read : readBoth(text)) {
        ASSERT_NE(read, nullptr);
        ZEL_ReferenceColl& exceptions = as<mof::Operation>(read).getExceptions();
        // Two from the attribute, two from the first element and none from the empty one make 4. A
        // later source adds to the list and does not replace it.
        ASSERT_EQ(exceptions.Count(), 4);
        const char* const expected[] = {"anid=x1", "anid=x2", "anid=x3", "uuid=u4"};
        // Items are counted from 1, hence the i - 1 for the array. The assertion on the count
        // keeps the loop inside the collection.
        for (int32_t i = 1; i <= 4; ++i) EXPECT_STREQ(exceptions.ItemRef(i), expected[i - 1]);
    }
    Owned operation = create("Operation");
    // An empty list is accepted as a value, so the call returns true although nothing is added.
    EXPECT_TRUE(operation->storeValue(u"exceptions", u"", nullptr));
    EXPECT_EQ(as<mof::Operation>(operation).getExceptions().Count(), 0);
}

// What the event-driven reader is told of each child element, and where the structures go.
TEST(MofFeatureReading, SubElementKindsAndTheMultiplicitiesHandedOut) {
    // The answer depends on the class as well as the tag. Operation.exceptions is a reference for
    // an Operation but unknown to an Exception, and a Parameter knows its own multiplicity but not
    // that of a structural feature. Inherited tags count too, and both spellings of a tag are
    // understood.
    expectKinds({
        {"Feature", u"Model:Feature.scope", ZEL_BaseObj::ScalarValuedAtt},
        {"Attribute", u"Model.Feature.visibility", ZEL_BaseObj::ScalarValuedAtt},
        {"Attribute", u"Model:StructuralFeature.multiplicity", ZEL_BaseObj::StructureValuedAtt},
        {"Attribute", u"Model.Attribute.isDerived", ZEL_BaseObj::ScalarValuedAtt},
        {"Attribute", u"Model:TypedElement.type", ZEL_BaseObj::NonCompositeRef},
        {"Reference", u"Model:Reference.referencedEnd", ZEL_BaseObj::NonCompositeRef},
        {"BehavioralFeature", u"Model:Feature.scope", ZEL_BaseObj::ScalarValuedAtt},
        {"BehavioralFeature", u"Model:Namespace.contents", ZEL_BaseObj::CompositeRef},
        {"BehavioralFeature", u"Model:Operation.isQuery", ZEL_BaseObj::UnknownKind},
        {"Operation", u"Model:Operation.exceptions", ZEL_BaseObj::NonCompositeRef},
        {"Operation", u"Model.Namespace.contents", ZEL_BaseObj::CompositeRef},
        {"Exception", u"Model:Operation.exceptions", ZEL_BaseObj::UnknownKind},
        {"Parameter", u"Model:Parameter.multiplicity", ZEL_BaseObj::StructureValuedAtt},
        {"Parameter", u"Model:StructuralFeature.multiplicity", ZEL_BaseObj::UnknownKind},
        {"Parameter", u"Model:Feature.scope", ZEL_BaseObj::UnknownKind},
    });
    Owned parameter = create("Parameter"), attribute = create("Attribute"), feature = create("Feature");
    // The pointers themselves are compared: the reader is given the structure inside the object,
    // so what it fills in needs no copying back.
    EXPECT_EQ(parameter->getCVA_Struct_Ptr(u"Model:Parameter.multiplicity"), getMultiplicity_Parameter(parameter.get()));
    EXPECT_EQ(parameter->getCVA_Struct_Ptr(u"Model:StructuralFeature.multiplicity"), nullptr);
    EXPECT_EQ(attribute->getCVA_Struct_Ptr(u"Model.StructuralFeature.multiplicity"), getMultiplicity(attribute.get()));
    // A Feature has no multiplicity. A Parameter has one, but it is reached through its own
    // function, so this one answers null for both.
    EXPECT_EQ(getMultiplicity(feature.get()), nullptr);
    EXPECT_EQ(getMultiplicity(parameter.get()), nullptr);
}

// A document of a class with its operation, the operation's parameter and the exception it
// raises, read by both readers: every part is made by its tag and keeps its values.
TEST(MofFeatureReading, AnOperationsParametersAreItsContents) {
    // The multiplicity's upper and is_unique differ from the initial 0 and false, so the checks
    // below fail if the structure was not read. The exception precedes the operation, which makes
    // them items 1 and 2.
    const std::string text =
        "<Model:Class xmi.id = 'c'><Model:Namespace.contents>"
        "<Model:Exception xmi.id = 'x' name = 'Overflow'/>"
        "<Model:Operation xmi.id = 'o' name = 'add' isQuery = 'true' exceptions = 'x'><Model:Namespace.contents>"
        "<Model:Parameter xmi.id = 'p' name = 'by' direction = 'inout_dir'><Model:Parameter.multiplicity>"
        "<Model:MultiplicityType lower = '1' upper = '3' is_ordered = 'false' is_unique = 'true'/>"
        "</Model:Parameter.multiplicity></Model:Parameter>"
        "</Model:Namespace.contents></Model:Operation></Model:Namespace.contents></Model:Class>";
    for (bool sax : {false, true}) {
        // Every pass has its own table, so 'x' can resolve only to the object read in that pass.
        // The document is declared before the object and so outlives it.
        Document document;
        Owned read = modeltest::readWith<Mof>(text, document.table(), sax);
        ASSERT_NE(read, nullptr);
        ZEL_ObjectColl& contents = as<mof::Class>(read).getContents();
        ASSERT_EQ(contents.Count(), 2);
        // A cast to a reference throws if the tag made an object of another class, which fails the
        // test without a separate check.
        auto& operation = dynamic_cast<mof::Operation&>(*contents.Item(2));
        EXPECT_TRUE(operation.isQuery());
        // The reference leads to the very object held in the contents, not to an equal one.
        EXPECT_EQ(operation.getExceptions().ReferencedItem(1), contents.Item(1));
        ASSERT_EQ(operation.getContents().Count(), 1);
        auto& parameter = dynamic_cast<mof::Parameter&>(*operation.getContents().Item(1));
        EXPECT_EQ(parameter.getDirection(), mof::DirectionKind_inout_dir);
        EXPECT_EQ(parameter.getMultiplicity().upper, 3);
        EXPECT_TRUE(parameter.getMultiplicity().is_unique);
    }
}

}  // namespace
