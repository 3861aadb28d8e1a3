// The library's entry (its factory's names, destruction, the global context) and what every
// MOF class shares: its type test, its package, the members written by hand.
#include <iterator>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "tests/mof/MofTestSupport.h"

using namespace moftest;

namespace {

// Pairs a class name with a check for that class, so that a loop over names known only at run time
// can still test the C++ type behind each.
struct Built {
    const char* name;
    bool (*exactly)(ZEL_BaseObj&);  // the object is of this class, not of one derived from it
};

// The cast gives null for an unrelated object, and typeid on the dereferenced pointer then looks
// at the object's real type. A Package given to exactly<mof::ModelElement> passes the cast but
// fails the comparison, so the result is false.
template <class T>
bool exactly(ZEL_BaseObj& object) {
    T* typed = dynamic_cast<T*>(&object);
    return typed && typeid(*typed) == typeid(T);
}

// Turns each entry of MOF_CLASSES into one row: the class name becomes the text and also picks the
// instance of exactly. The second macro argument is not used, and the trailing comma separates the
// rows.
#define BUILT(Class, Package) Built{#Class, &exactly<mof::Class>},
const Built kBuilt[] = {MOF_CLASSES(BUILT)};
#undef BUILT

// The 23 metaclasses of the package, each built.
const char* const kMetaclasses[] = {
    "ModelElement", "Namespace",  "GeneralizableElement", "Package",     "TypedElement",      "Classifier",
    "Class",        "DataType",   "TypeAlias",            "Feature",     "StructuralFeature", "Attribute",
    "Reference",    "BehavioralFeature", "Operation",     "Exception",   "Parameter",         "Association",
    "AssociationEnd", "Import",   "Constraint",           "Constant",    "Tag"};

// Near misses of accepted names: wrong case, stray spaces, a wrong or doubled separator, a prefix
// alone, another package. The list serves the lookup by name and the lookup by tag.
// "Model:ZEL_BaseObj" belongs here although "ZEL_BaseObj" and "RefBasePkg.ZEL_BaseObj" are
// accepted.
const char* const kRefused[] = {
    "", "modelElement", "MODELELEMENT", "class", "Model:class", "model:Class", "model.Class", "Model Class",
    "Model:Class ", " Class", "Class ", "Model:", "Model.", "Model", "UML:Class", "Foundation.Core.Class",
    "Model:ZEL_BaseObj", "Model.ZEL_BaseObj", "RefBasePkg.Class", "Model:Model:Class", "Model.Model.Class",
    "Model:Foundation.Core.Class", "zel_baseobj", "..", "Model::Class", "Model.ModelElement.name",
};

// Checked while compiling: if the context or these model classes became copyable, this test file
// would no longer build.
static_assert(!std::is_copy_constructible_v<MOF_Context> && !std::is_copy_assignable_v<MOF_Context>);
static_assert(!std::is_copy_constructible_v<mof::DataType> && !std::is_copy_assignable_v<mof::Package>);

TEST(MOFCreate, AcceptsEachClassUnderItsThreeNames) {
    std::set<std::string> built;
    for (const Built& c : kBuilt) {
        // A failed insertion means that the class list names a class twice, which the comparison
        // of sets at the end could not show.
        EXPECT_TRUE(built.insert(c.name).second) << c.name;
        for (const std::string& name : {std::string(c.name), "Model:" + std::string(c.name), "Model." + std::string(c.name)}) {
            Owned object = create(name.c_str());
            ASSERT_NE(object, nullptr) << name;
            // The C++ type and the reported class name are checked apart, so a factory entry that
            // builds a base or a derived class is caught even if the name it reports is right.
            EXPECT_TRUE(c.exactly(*object)) << name;
            EXPECT_STREQ(object->getClassType(), c.name) << name;
            // storedXid looks at the id without asking for one to be made; a new object has none
            // yet.
            EXPECT_EQ(object->storedXid(), nullptr);
            EXPECT_STREQ(dynamic_cast<mof::ModelElement&>(*object).getPackageName(), "Model");
        }
    }
    // Comparing whole sets works in both directions: a metaclass missing from MOF_CLASSES fails,
    // and so does one that kMetaclasses does not list.
    EXPECT_EQ(built, std::set<std::string>(std::begin(kMetaclasses), std::end(kMetaclasses)));
    // The common base class is created under two names only, and the object is no model element,
    // neither by isA nor by a cast.
    for (const char* name : {"ZEL_BaseObj", "RefBasePkg.ZEL_BaseObj"}) {
        Owned object = create(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_STREQ(object->getClassType(), "ZEL_BaseObj");
        EXPECT_FALSE(object->isA("ModelElement"));
        EXPECT_EQ(dynamic_cast<mof::ModelElement*>(object.get()), nullptr);
    }
}

TEST(MOFCreate, RefusesEveryOtherText) {
    // The quotes in the message make an empty name or a trailing space visible when a case fails.
    for (const char* name : kRefused) EXPECT_EQ(MOFCreate(name), nullptr) << '"' << name << '"';
    EXPECT_EQ(MOFCreate(nullptr), nullptr);
    EXPECT_EQ(MOFContext.CreateObject("Model:ZEL_BaseObj"), nullptr);
}

TEST(MOFDestroy, DestroysWhatAnObjectOwnsAndIgnoresNull) {
    Owned owner = create("Namespace");
    auto& contents = as<mof::Namespace>(owner).getContents();
    // The collection takes over the raw pointer from MOFCreate. With the DataType added inside the
    // Package, destruction has to reach three levels down from the outermost Namespace.
    contents.Add(MOFCreate("Package"));
    dynamic_cast<mof::Namespace*>(contents.Item(1))->getContents().Add(MOFCreate("DataType"));
    // release() ends the smart pointer's ownership first; without it the object would be destroyed
    // a second time at the end of the scope.
    MOFDestroy(owner.release());  // the sanitizer build sees any part left behind
    MOFDestroy(nullptr);
}

TEST(MOFContext, IsTheOneContextAndCreatesByName) {
    EXPECT_EQ(MOFgetContext(), &MOFContext);
    EXPECT_EQ(MOFgetContext(), MOFgetContext());
    Owned object(MOFContext.CreateObject("Model:Package"));
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->getClassType(), "Package");
}

TEST(MofClasses, AnswerTheirTypeTestForThemselvesAndTheirBases) {
    // The set lists all names the class answers with true. Every other name tried below must give
    // false, so a new base class means adding its name here.
    struct Case {
        const char* className;
        std::set<std::string> yes;
    };
    const std::set<std::string> general = {"GeneralizableElement", "Namespace", "ModelElement", "ZEL_BaseObj"};
    // The set is taken by value, so each call extends its own copy and the shared sets stay as
    // they are for the following rows.
    auto with = [](std::set<std::string> names, std::initializer_list<const char*> more) {
        names.insert(more.begin(), more.end());
        return names;
    };
    const std::set<std::string> structural = {"StructuralFeature", "Feature", "TypedElement", "ModelElement",
                                              "ZEL_BaseObj"};
    // A behavioral feature is both a Feature and a Namespace, two branches that meet in
    // ModelElement. Its isA has to follow both.
    const std::set<std::string> behavioral = {"BehavioralFeature", "Feature", "Namespace", "ModelElement",
                                              "ZEL_BaseObj"};
    const Case cases[] = {
        {"ModelElement", {"ModelElement", "ZEL_BaseObj"}},
        {"Namespace", {"Namespace", "ModelElement", "ZEL_BaseObj"}},
        {"GeneralizableElement", general},
        {"Package", with(general, {"Package"})},
        {"Classifier", with(general, {"Classifier"})},
        {"Class", with(general, {"Classifier", "Class"})},
        {"DataType", with(general, {"Classifier", "DataType"})},
        {"TypedElement", {"TypedElement", "ModelElement", "ZEL_BaseObj"}},
        {"TypeAlias", {"TypeAlias", "TypedElement", "ModelElement", "ZEL_BaseObj"}},
        {"Feature", {"Feature", "ModelElement", "ZEL_BaseObj"}},
        {"StructuralFeature", structural},
        {"Attribute", with(structural, {"Attribute"})},
        {"Reference", with(structural, {"Reference"})},
        {"BehavioralFeature", behavioral},
        {"Operation", with(behavioral, {"Operation"})},
        {"Exception", with(behavioral, {"Exception"})},
        {"Parameter", {"Parameter", "TypedElement", "ModelElement", "ZEL_BaseObj"}},
        {"Association", with(general, {"Classifier", "Association"})},
        {"AssociationEnd", {"AssociationEnd", "TypedElement", "ModelElement", "ZEL_BaseObj"}},
        {"Import", {"Import", "ModelElement", "ZEL_BaseObj"}},
        {"Constraint", {"Constraint", "ModelElement", "ZEL_BaseObj"}},
        {"Constant", {"Constant", "TypedElement", "ModelElement", "ZEL_BaseObj"}},
        {"Tag", {"Tag", "ModelElement", "ZEL_BaseObj"}},
    };
    for (const Case& c : cases) {
        Owned object = create(c.className);
        // Each of the 23 classes is asked about all 23 names, 529 pairs in all, so a wrong yes is
        // found as surely as a wrong no.
        for (const char* name : kMetaclasses)
            EXPECT_EQ(object->isA(name), c.yes.count(name) == 1) << c.className << " isA " << name;
        // Of these names only "ZEL_BaseObj" is in any expected set. The others show that isA
        // compares case exactly and takes no package prefix: "Model:Class" is refused here
        // although the factory accepts it.
        for (const char* name : {"ZEL_BaseObj", "Element", "class", "typealias", "feature", "association", "constant",
                                 "", "Model:Class"})
            EXPECT_EQ(object->isA(name), c.yes.count(name) == 1) << c.className << " isA " << name;
        EXPECT_FALSE(object->isA(nullptr));
    }
}

TEST(ModelElement, DependencyKindsAndNestedEnumerations) {
    using M = mof::ModelElement;
    const std::pair<const char*, const char*> kinds[] = {
        {M::ContainerDep, "container"},       {M::ContentsDep, "contents"},
        {M::SignatureDep, "signature"},       {M::ConstraintDep, "constraint"},
        {M::ConstrainedElementsDep, "constrained elements"}, {M::SpecializationDep, "specialization"},
        {M::ImportDep, "import"},             {M::TypeDefinitionDep, "type definition"},
        {M::ReferencedEndsDep, "referenced ends"}, {M::TaggedElementsDep, "tagged elements"},
        {M::IndirectDep, "indirect"},         {M::AllDep, "all"}};
    // The texts are compared, not the addresses of the constants.
    for (auto [constant, text] : kinds) EXPECT_STREQ(constant, text);

    Owned object = create("ModelElement");
    auto& element = as<M>(object);
    EXPECT_EQ(element.string2VerifyResultKind("published"), M::VerifyResultKind_published);
    EXPECT_EQ(element.wstring2VerifyResultKind(u"invalid"), M::VerifyResultKind_invalid);
    // This result alone does not tell a match that ignores case from a fallback to valid. For
    // DepthKind the question is settled below, where "Deep" gives shallow and not deep.
    EXPECT_EQ(element.string2VerifyResultKind("Valid"), M::VerifyResultKind_valid);
    EXPECT_STREQ(element.VerifyResultKind2string(M::VerifyResultKind_invalid), "invalid");
    // A value outside the enumeration gives an empty text and not null; a null pointer could not
    // be used to build the string here.
    EXPECT_EQ(std::u16string(element.VerifyResultKind2wstring(static_cast<M::_VerifyResultKind>(3))), u"");
    EXPECT_EQ(element.string2DepthKind("deep"), M::DepthKind_deep);
    EXPECT_EQ(element.string2DepthKind("Deep"), M::DepthKind_shallow);
    EXPECT_EQ(element.wstring2DepthKind(nullptr), M::DepthKind_shallow);
    // The values 2 and -1 lie just above and just below the two enumerators, so both ends of the
    // range check are tried.
    EXPECT_STREQ(element.DepthKind2string(static_cast<M::_DepthKind>(2)), "");
    EXPECT_STREQ(element.DepthKind2string(static_cast<M::_DepthKind>(-1)), "");
    EXPECT_EQ(std::u16string(element.DepthKind2wstring(M::DepthKind_deep)), u"deep");
}

}  // namespace

// As the UML context does: the readers' tags, looked up as wide text.
TEST(MOFContext, CreatesByTagWhatItCreatesByName) {
    // The list holds 2 names for the base class and 3 for each of the 23 metaclasses, 71 in all.
    std::vector<std::string> accepted = {"ZEL_BaseObj", "RefBasePkg.ZEL_BaseObj"};
    for (const Built& c : kBuilt)
        for (const char* prefix : {"", "Model:", "Model."}) accepted.push_back(prefix + std::string(c.name));
    modeltest::expectTagsMakeWhatNamesMake<Mof>(accepted, {std::begin(kRefused), std::end(kRefused)});
    // The tag differs from an accepted one by a single character outside ASCII, which must not be
    // dropped or narrowed into a match.
    EXPECT_EQ(MOFContext.CreateObjectByTag(u"Model:Cl\u00E4ss"), nullptr);
}
