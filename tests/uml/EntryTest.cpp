// The library's entry: the factory's names, destruction and the global context.
#include <string>
#include <vector>
#include <typeinfo>

#include "tests/uml/UmlTestSupport.h"

using namespace umltest;

namespace {

struct Built {
    const char* name;
    const char* package;
    bool (*exactly)(ZEL_BaseObj&);  // the object is of this class, not of one derived from it
};

template <class T>
bool exactly(ZEL_BaseObj& object) {
    T* typed = dynamic_cast<T*>(&object);
    return typed && typeid(*typed) == typeid(T);
}

#define BUILT(Class, Package) Built{#Class, Package, &exactly<uml::Class>},
const Built kBuilt[] = {UML_CLASSES(BUILT)};
#undef BUILT

const char* const kRefused[] = {
    "", "element", "ELEMENT", "modelElement", " Element", "Element ", "Element.", "UML:element",
    "uml:Element", "UML:ZEL_BaseObj", "RefBasePkg.Element", "Foundation.Data_Types.Element",
    "Foundation.Core.element", "UML:Foundation.Core.Element", "Foundation.Element", "..", "zel_baseobj",
    "Foundation.Core.ZEL_BaseObj",
    // A class of a package under a path that is not its own, or a part of its path.
    "Foundation.Core.Action", "Behavioral_Elements.Action", "Common_Behavior.Action",
    "UML:Common_Behavior.Action", "Behavioral_Elements.Common_Behavior.action", "UML:action",
    "Behavioral_Elements.Common_Behavior.", "Behavioral_Elements.Common_Behavior.Class",
    "Behavioral_Elements.Collaborations.Action", "Foundation.Core.Signal", "UML:LinkObject ",
    "package", "Package ", "PACKAGE", "Foundation.Core.Package", "UML:Model_Management.Package",
    "Model_Management.package", "Diagramming.Package", "Model_Management.Diagram", "UML:UML:Package",
    "Model_Management.", "Model:Class", "Model.Class", "Model:Package", "Diagramming.Diagram ",
    "UML:RefBasePkg.ZEL_BaseObj", "RefBasePkg.Class",
};

// A name as the XML parser gives it (the names here are ASCII).
std::u16string wide(const std::string& name) { return std::u16string(name.begin(), name.end()); }

}  // namespace

TEST(UMLCreate, AcceptsEachBuiltClassUnderItsThreeNames) {
    for (const Built& c : kBuilt) {
        for (const std::string& name :
             {std::string(c.name), "UML:" + std::string(c.name), std::string(c.package) + "." + c.name}) {
            Owned object(UMLCreate(name.c_str()));
            ASSERT_NE(object, nullptr) << name;
            EXPECT_TRUE(c.exactly(*object)) << name;
            EXPECT_TRUE(object->isA(c.name)) << name;
            EXPECT_STREQ(object->getClassType(), c.name) << name;
            EXPECT_EQ(object->storedXid(), nullptr);
            EXPECT_EQ(object->getRefTable(), nullptr);
        }
    }
}

TEST(UMLCreate, MakesAPlainBaseObjectUnderItsTwoNames) {
    for (const char* name : {"ZEL_BaseObj", "RefBasePkg.ZEL_BaseObj"}) {
        Owned object(UMLCreate(name));
        ASSERT_NE(object, nullptr) << name;
        EXPECT_STREQ(object->getClassType(), "ZEL_BaseObj");
        EXPECT_EQ(dynamic_cast<uml::Element*>(object.get()), nullptr);
    }
}

TEST(UMLCreate, RefusesEveryOtherText) {
    for (const char* name : kRefused) EXPECT_EQ(UMLCreate(name), nullptr) << '"' << name << '"';
    EXPECT_EQ(UMLCreate(nullptr), nullptr);
}

TEST(UMLCreate, AnswersTheBasePartWhichDowncastsToTheClass) {
    Owned element(UMLCreate("Foundation.Core.ModelElement"));
    auto* typed = dynamic_cast<uml::ModelElement*>(element.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(static_cast<ZEL_BaseObj*>(typed), element.get());
    EXPECT_TRUE(element->isA("Element"));
}

TEST(UMLDestroy, DestroysWhatAnObjectOwnsAndIgnoresNull) {
    Owned owner(UMLCreate("ModelElement"));
    auto& parts = dynamic_cast<uml::ModelElement&>(*owner).getTemplateParameter();
    parts.Add(UMLCreate("ModelElement"));
    parts.Add(UMLCreate("Element"));
    EXPECT_EQ(parts.Count(), 2);
    UMLDestroy(owner.release());  // the sanitizer build sees any part left behind
    UMLDestroy(nullptr);
}

TEST(UMLContext, IsTheOneContextAndCreatesByName) {
    EXPECT_EQ(UMLgetContext(), &UMLContext);
    EXPECT_EQ(UMLgetContext(), UMLgetContext());
    Owned object(UMLContext.CreateObject("UML:Element"));
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->getClassType(), "Element");
    EXPECT_EQ(UMLContext.CreateObject("UML:ZEL_BaseObj"), nullptr);
}

// The readers make an object by its tag as the parser gives it: the same names, looked up
// as wide text, make the same classes, and every other text makes nothing.
TEST(UMLContext, CreatesByTagWhatItCreatesByName) {
    std::vector<std::string> accepted = {"ZEL_BaseObj", "RefBasePkg.ZEL_BaseObj"};
    for (const Built& c : kBuilt)
        for (const std::string& name :
             {std::string(c.name), "UML:" + std::string(c.name), std::string(c.package) + "." + c.name})
            accepted.push_back(name);
    modeltest::expectTagsMakeWhatNamesMake<Uml>(accepted, {std::begin(kRefused), std::end(kRefused)});
    // One unit changed where the lookup's hash does not read (the first ones, and past the
    // middle four before the last four): found by the hash, refused by the whole comparison.
    for (const std::string& name : accepted) {
        const size_t n = name.size();
        if (n < 8) continue;
        for (size_t at : {size_t{0}, n / 2 + 2 < n - 4 ? n / 2 + 2 : size_t{1}}) {
            std::u16string near = wide(name);
            near[at] = near[at] == u'#' ? u'%' : u'#';
            EXPECT_EQ(UMLContext.CreateObjectByTag(near.c_str()), nullptr) << name << " changed at " << at;
        }
    }
    for (const char16_t* tag : {u"UML:Cl\u00E4ss", u"UML:Class\u00B7", u"\u00C4UML:Class"})
        EXPECT_EQ(UMLContext.CreateObjectByTag(tag), nullptr);
    EXPECT_EQ(UMLContext.CreateObjectByTag(wide(std::string(300, 'C')).c_str()), nullptr);
}
