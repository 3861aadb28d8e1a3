// Associations with their ends, and imports: their texts in both naming forms, and what
// both readers take from them.
#include <string>

#include "mof/MofFlat.h"
#include "tests/mof/MofTestSupport.h"

using namespace moftest;

namespace {

// The attribute line for the flags an association inherits, all at their defaults. The blank
// before the line break belongs to the expected text.
const std::string kFlags1 = "  isRoot = 'false' isLeaf = 'false' isAbstract = 'false' visibility = 'public_vis' \n";

class MofAssociationText : public WithTable {};

// One association with two ends is compared whole in the short form and in parts in the long form,
// then read back from both. The first end has values set away from their defaults and the second
// keeps them, so the texts show both.
TEST_F(MofAssociationText, AnAssociationWritesItsEndsAsContents) {
    target("C1");
    Owned object = inTable("Association", "A");
    auto& association = as<mof::Association>(object);
    association.setIsDerived(true);
    // Casting to a reference makes an object of another class throw std::bad_cast at once, where a
    // pointer cast would give a null to test.
    auto& end = dynamic_cast<mof::AssociationEnd&>(*MOFCreate("AssociationEnd"));
    end.setXid("e1");
    end.setIsNavigable(true);
    end.setAggregation(mof::AggregationKind_composite);
    // The bounds 1 and -1 differ from the default 0 and 0 that the second end shows, and the
    // negative one checks that the sign survives writing and reading.
    end.getMultiplicity().lower = 1;
    end.getMultiplicity().upper = -1;
    // The id is given bare. It is written as type = 'C1' in the short form, but reads back below
    // with its prefix, as "anid=C1".
    end.setType_ref("C1");
    association.getContents().Add(&end);
    association.getContents().Add(MOFCreate("AssociationEnd"));
    // No id was set on this end, so the one it carries is taken from the object and put into the
    // expected text. Items are counted from 1.
    const std::string second = association.getContents().Item(2)->getXid();
    // Added last but written first: the place in the text follows the feature, not the order of
    // the calls.
    association.getSupertypes().AddRefTo("uuid=u-general");  // written before the ends
    // In the short form plain values and the simple type reference are attributes, while the
    // supertypes, the contents and the multiplicity are elements. The second end has no type, so
    // its attribute list ends after isChangeable, with no empty type attribute.
    EXPECT_EQ(written(*object, 1),
              "<Model:Association xmi.id = 'A' \n" + kEmptyNames1 + kFlags1 +
                  "  isDerived = 'true' >\n"
                  "  <Model:GeneralizableElement.supertypes>\n"
                  "    <Model:GeneralizableElement xmi.uuidref = 'u-general'/>\n"
                  "  </Model:GeneralizableElement.supertypes>\n"
                  "  <Model:Namespace.contents>\n"
                  "    <Model:AssociationEnd xmi.id = 'e1' \n"
                  "      name = '' annotation = '' \n"
                  "      isNavigable = 'true' aggregation = 'composite' isChangeable = 'false' \n"
                  "      type = 'C1' >\n"
                  "      <Model:AssociationEnd.multiplicity>\n"
                  "        <Model:MultiplicityType lower = '1' upper = '-1' is_ordered = 'false' is_unique = 'false' />\n"
                  "      </Model:AssociationEnd.multiplicity>\n"
                  "    </Model:AssociationEnd>\n"
                  "    <Model:AssociationEnd xmi.id = '" + second + "' \n"
                  "      name = '' annotation = '' \n"
                  "      isNavigable = 'false' aggregation = 'none' isChangeable = 'false' >\n"
                  "      <Model:AssociationEnd.multiplicity>\n"
                  "        <Model:MultiplicityType lower = '0' upper = '0' is_ordered = 'false' is_unique = 'false' />\n"
                  "      </Model:AssociationEnd.multiplicity>\n"
                  "    </Model:AssociationEnd>\n"
                  "  </Model:Namespace.contents>\n"
                  "</Model:Association>\n");
    const std::string long0 = written(*object, 0);
    EXPECT_NE(long0.find("  <Model.Association.isDerived xmi.value = \"true\"/>\n"), std::string::npos) << long0;
    // The long form's element has "isDerived xmi.value =", so "isDerived =" could only come from
    // an attribute.
    EXPECT_EQ(long0.find("isDerived ="), std::string::npos);
    // The multiplicity fields carry no names here, so their order alone gives them meaning: lower,
    // upper, is_ordered, is_unique. It is also written between aggregation and isChangeable, not
    // after all the plain values as in the short form. Flags end in "/> without a blank and
    // enumerations with one, which the exact comparison depends on.
    EXPECT_NE(long0.find("      <Model.AssociationEnd.isNavigable xmi.value = \"true\"/>\n"
                         "      <Model.AssociationEnd.aggregation xmi.value = \"composite\" />\n"
                         "      <Model.AssociationEnd.multiplicity>\n"
                         "        <XMI.field>1</XMI.field>\n"
                         "        <XMI.field>-1</XMI.field>\n"
                         "        <XMI.field>false</XMI.field>\n"
                         "        <XMI.field>false</XMI.field>\n"
                         "      </Model.AssociationEnd.multiplicity>\n"
                         "      <Model.AssociationEnd.isChangeable xmi.value = \"false\"/>\n"
                         "      <Model.TypedElement.type>\n"),
              std::string::npos)
        << long0;
    // Both texts go through both readers, so the checks below run on four copies.
    for (int32_t form : {0, 1}) {
        for (Owned& read : readBoth(written(*object, form), table_)) {
            ASSERT_NE(read, nullptr);
            EXPECT_TRUE(as<mof::Association>(read).isDerived());
            ZEL_ObjectColl& ends = as<mof::Association>(read).getContents();
            ASSERT_EQ(ends.Count(), 2);
            // The first end is the one with values set, so a reader that dropped them would leave
            // defaults and fail here.
            auto& copy = dynamic_cast<mof::AssociationEnd&>(*ends.Item(1));
            EXPECT_TRUE(copy.isNavigable());
            EXPECT_EQ(copy.getAggregation(), mof::AggregationKind_composite);
            EXPECT_EQ(copy.getMultiplicity().upper, -1);
            EXPECT_STREQ(copy.getType_ref(), "anid=C1");
        }
    }
}

// The same import is written with no reference, then with an id, then with a uuid, since each case
// puts the namespace in a different place or leaves it out.
TEST_F(MofAssociationText, AnImportWritesItsNamespaceAsAnIdWhenItIsSimple) {
    target("N");
    Owned object = inTable("Import", "i1");
    auto& import = as<mof::Import>(object);
    // An unset reference is null, not empty text, and neither form may mention it at all.
    EXPECT_EQ(import.getImportedNamespace_ref(), nullptr);
    for (int32_t form : {0, 1}) EXPECT_EQ(written(*object, form).find("importedNamespace"), std::string::npos);
    import.setVisibility(mof::VisibilityKind_protected_vis);
    import.setIsClustered(true);
    import.setImportedNamespace_ref("N");
    EXPECT_STREQ(import.getImportedNamespace_ref(), "anid=N");
    // The stored text is only a reference; this checks that it also resolves to an object.
    EXPECT_NE(import.getImportedNamespace(), nullptr);
    // An import with nothing nested still gets a separate end tag on its own line, not a
    // self-closing start tag.
    EXPECT_EQ(written(*object, 1), "<Model:Import xmi.id = 'i1' \n" + kEmptyNames1 +
                                       "  visibility = 'protected_vis' isClustered = 'true' \n"
                                       "  importedNamespace = 'N' >\n</Model:Import>\n");
    // The long form has no attribute for the reference, so even a simple id becomes an element
    // with xmi.idref.
    EXPECT_EQ(written(*object, 0),
              "<Model.Import xmi.id = 'i1' >\n"
              "  <Model.ModelElement.name></Model.ModelElement.name>\n"
              "  <Model.ModelElement.annotation></Model.ModelElement.annotation>\n"
              "  <Model.Import.visibility xmi.value = \"protected_vis\" />\n"
              "  <Model.Import.isClustered xmi.value = \"true\"/>\n"
              "  <Model.Import.importedNamespace>\n"
              "    <Model.Namespace xmi.idref = 'N'/>\n"
              "  </Model.Import.importedNamespace>\n"
              "</Model.Import>\n");
    // A uuid is never simple: the start tag stays open and the reference is an element.
    import.setImportedNamespace_ref("uuid=u-N");
    EXPECT_EQ(written(*object, 1), "<Model:Import xmi.id = 'i1' \n" + kEmptyNames1 +
                                       "  visibility = 'protected_vis' isClustered = 'true' >\n"
                                       "  <Model:Import.importedNamespace>\n"
                                       "    <Model:Namespace xmi.uuidref = 'u-N'/>\n"
                                       "  </Model:Import.importedNamespace>\n</Model:Import>\n");
}

// The values of ends, associations and imports, from attributes and elements.
TEST(MofAssociationReading, FlagsAndLiteralsFromAttributesAndElements) {
    // The flag functions are wrapped so that they fit the same table columns as getAggregation and
    // setAggregation, which are passed as they are.
    auto derived = &valueOf<&isDerived_Association>;
    auto setDerived = &setFlag<&setIsDerived_Association>;
    auto navigable = &valueOf<&isNavigable>;
    auto setNavigable = &setFlag<&setIsNavigable>;
    auto changeable = &valueOf<&isChangeable_AssociationEnd>;
    auto setChangeable = &setFlag<&setIsChangeable_AssociationEnd>;
    auto clustered = &valueOf<&isClustered>;
    auto setClustered = &setFlag<&setIsClustered>;
    // Values are matched exactly: 'yes' and 'TRUE' do not count as true, and 'Shared' or 'Private'
    // fall back to 0. The rows with correct literals show the numbers: shared is 1 and composite
    // 2, protected_vis is 1 and private_vis 2. Only the rows with an empty attribute have last two
    // numbers that differ, as in 1, 1, 0 for isDerived. In every row the first number differs from
    // the last; keep that when adding one.
    const std::vector<ValueCase> cases = {
        {"<Model:Association isDerived = 'true'/>", derived, setDerived, 0, 1, 1},
        {"<Model:Association isDerived = 'false'/>", derived, setDerived, 1, 0, 0},
        {"<Model:Association isDerived = 'yes'/>", derived, setDerived, 1, 0, 0},
        {"<Model:Association isDerived = ''/>", derived, setDerived, 1, 1, 0},
        {"<Model.Association><Model.Association.isDerived xmi.value = 'TRUE'/></Model.Association>", derived,
         setDerived, 1, 0, 0},
        {"<Model:AssociationEnd><Model:AssociationEnd.isNavigable xmi.value = 'true'/></Model:AssociationEnd>",
         navigable, setNavigable, 0, 1, 1},
        {"<Model:AssociationEnd aggregation = 'composite'/>", &getAggregation, &setAggregation, 0, 2, 2},
        {"<Model:AssociationEnd aggregation = 'Shared'/>", &getAggregation, &setAggregation, 2, 0, 0},
        {"<Model:AssociationEnd aggregation = ''/>", &getAggregation, &setAggregation, 2, 2, 0},
        {"<Model.AssociationEnd><Model.AssociationEnd.aggregation xmi.value = 'shared'/></Model.AssociationEnd>",
         &getAggregation, &setAggregation, 0, 1, 1},
        {"<Model:AssociationEnd isChangeable = 'true'/>", changeable, setChangeable, 0, 1, 1},
        {"<Model:Import visibility = 'private_vis'/>", &getVisibility_Import, &setVisibility_Import, 0, 2, 2},
        {"<Model:Import visibility = 'Private'/>", &getVisibility_Import, &setVisibility_Import, 1, 0, 0},
        {"<Model:Import><Model:Import.visibility xmi.value = 'protected_vis'/></Model:Import>",
         &getVisibility_Import, &setVisibility_Import, 0, 1, 1},
        {"<Model:Import isClustered = 'true'/>", clustered, setClustered, 0, 1, 1},
        {"<Model.Import><Model.Import.isClustered xmi.value = 'true'/></Model.Import>", clustered, setClustered, 0,
         1, 1},
    };
    expectValues(cases);
}

// An import's one reference: the first id of its attribute, the last reference element.
TEST(MofAssociationReading, AnImportKeepsOneNamespace) {
    // A null expected means that no reference may be stored, which is not the same as an empty
    // one.
    struct Case {
        const char* text;
        const char* expected;
    };
    // From 'n1 n2' the first id stays, and a list of blanks stores nothing. With two elements the
    // later one wins, and its href is stored as "pntr=", not "href=". An empty second
    // importedNamespace element does not clear the "uuid=u" read before it.
    const Case cases[] = {
        {"<Model:Import importedNamespace = 'n1 n2'/>", "anid=n1"},
        {"<Model:Import importedNamespace = '   '/>", nullptr},
        {"<Model:Import><Model:Import.importedNamespace><Model:Namespace xmi.idref = 'n1'/>"
         "<Model:Namespace href = 'other.xml|n2'/></Model:Import.importedNamespace></Model:Import>",
         "pntr=other.xml|n2"},
        {"<Model.Import><Model.Import.importedNamespace><Model.Namespace xmi.uuidref = 'u'/>"
         "</Model.Import.importedNamespace><Model.Import.importedNamespace/></Model.Import>",
         "uuid=u"},
    };
    // No table is passed here, as only the stored texts are compared and nothing has to resolve.
    for (const Case& c : cases)
        for (Owned& read : readBoth(c.text)) {
            ASSERT_NE(read, nullptr);
            if (c.expected) EXPECT_STREQ(getImportedNamespace_ref(read.get()), c.expected) << c.text;
            else EXPECT_EQ(getImportedNamespace_ref(read.get()), nullptr) << c.text;
        }
    Owned import = create("Import");
    // A blank attribute is accepted, hence true, though it leaves the reference null. The
    // element's qualified name is refused below even with a usable id, because storeValue takes
    // this reference only under its attribute name.
    EXPECT_TRUE(import->storeValue(u"importedNamespace", u" ", nullptr));
    EXPECT_EQ(getImportedNamespace_ref(import.get()), nullptr);
    EXPECT_FALSE(import->storeValue(u"Model:Import.importedNamespace", u"n1", nullptr));
}

TEST(MofAssociationReading, SubElementKindsAndTheMultiplicityHandedOut) {
    // Names are given with a dot or a colon after Model, and both must be known. Association also
    // answers for the contents it inherits from Namespace. An end's isChangeable is its own
    // feature, so the name qualified with StructuralFeature is unknown to it.
    expectKinds({
        {"Association", u"Model:Association.isDerived", ZEL_BaseObj::ScalarValuedAtt},
        {"Association", u"Model:Namespace.contents", ZEL_BaseObj::CompositeRef},
        {"AssociationEnd", u"Model.AssociationEnd.isNavigable", ZEL_BaseObj::ScalarValuedAtt},
        {"AssociationEnd", u"Model:AssociationEnd.aggregation", ZEL_BaseObj::ScalarValuedAtt},
        {"AssociationEnd", u"Model:AssociationEnd.multiplicity", ZEL_BaseObj::StructureValuedAtt},
        {"AssociationEnd", u"Model:AssociationEnd.isChangeable", ZEL_BaseObj::ScalarValuedAtt},
        {"AssociationEnd", u"Model:StructuralFeature.isChangeable", ZEL_BaseObj::UnknownKind},
        {"Import", u"Model:Import.visibility", ZEL_BaseObj::ScalarValuedAtt},
        {"Import", u"Model.Import.importedNamespace", ZEL_BaseObj::NonCompositeRef},
    });
    Owned end = create("AssociationEnd"), association = create("Association");
    // Both calls must give the same address, so a reader filling the structure writes into the end
    // itself and not into a copy.
    EXPECT_EQ(end->getCVA_Struct_Ptr(u"Model.AssociationEnd.multiplicity"), getMultiplicity_AssociationEnd(end.get()));
    EXPECT_EQ(getMultiplicity_AssociationEnd(association.get()), nullptr);
    // On an object of another class the flat functions do not fail: a flag or a literal reads as
    // 0, a pointer as null, and the setter has to return quietly. As 0 is also a real value, a
    // caller cannot tell a wrong class from a false flag.
    EXPECT_EQ(isDerived_Association(end.get()), 0);
    setIsDerived_Association(end.get(), 1);
    EXPECT_EQ(getVisibility_Import(association.get()), 0);
    EXPECT_EQ(getImportedNamespace_ref(association.get()), nullptr);
}

}  // namespace
