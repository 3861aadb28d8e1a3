// Every generated class, filled with sample values and an extension id, written in each
// naming form inside a document and read back by the event-driven reader through the UML
// library's context: what the copy writes equals what the original writes.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/ImportInterface.h"
#include "runtime/RefTablePtr.h"
#include "runtime/xmltext/XmlText.h"
#include "tests/runtime/XmiFixtures.h"
#include "uml/UmlSamples.h"
#include "uml/management/UmlEntry.h"

namespace {

struct Destroy {
    void operator()(ZEL_BaseObj* object) const { UMLDestroy(object); }
};
using Owned = std::unique_ptr<ZEL_BaseObj, Destroy>;

std::string written(ZEL_BaseObj& object, int32_t form) {
    std::ostringstream out;
    object.externalize(out, 0, form, nullptr);
    return out.str();
}

// The owner the reader hands the document's top-level objects to.
class Owner : public ZEL_BaseObj {
public:
    bool storeContainedObject(const XMLCh* role, ZEL_BaseObj* object) override {
        if (!xmltext::equals(role, "top")) return false;
        objects.emplace_back(object);
        return true;
    }
    std::vector<Owned> objects;
};

struct ClassCase {
    const char* name;
    const char* package;
    void (*fill)(ZEL_BaseObj&, const char*, const char*);
};

void PrintTo(const ClassCase& c, std::ostream* out) { *out << c.name; }

template <class T>
void fill(ZEL_BaseObj& object, const char* first, const char* second) {
    uml::samples::fillSample(dynamic_cast<T&>(object), first, second);
}

#define CLASS_CASE(Class, Package) ClassCase{#Class, Package, &fill<uml::Class>},
const ClassCase kClasses[] = {UML_CLASSES(CLASS_CASE)};
#undef CLASS_CASE

class SaxRoundTrip : public ::testing::TestWithParam<ClassCase> {
protected:
    void SetUp() override {
        // Unnamed, so that the ids it holds count as simple.
        table_ = UMLgetContext()->CreateRefTable("", "");
        UMLgetContext()->PushRefTable(table_);
        for (const char* id : {"t1", "t2"}) {
            targets_.emplace_back(UMLCreate("ZEL_BaseObj"));
            targets_.back()->setXid(id);
            targets_.back()->setRefTable(table_);
            table_->getObjects().Add(targets_.back().get(), id, nullptr);
        }
    }
    void TearDown() override {
        targets_.clear();
        delete UMLgetContext()->PopRefTable();
    }
    RefTablePtr* table_ = nullptr;
    std::vector<Owned> targets_;
};

TEST_P(SaxRoundTrip, EachFormThroughTheEventDrivenReader) {
    Owned original(UMLCreate((std::string(GetParam().package) + "." + GetParam().name).c_str()));
    ASSERT_NE(original, nullptr);
    original->setRefTable(table_);
    original->setXid("o1");
    original->setUuid("u-1");
    original->setExtensionID("e7");
    GetParam().fill(*original, "t1", "t2");
    const std::string reference = written(*original, 0);
    ASSERT_NE(reference.find("<XMI.reference xmi.idref = 'e7'/>"), std::string::npos) << reference;

    xmitest::TempDir dir;
    for (int32_t form : {0, 1, -1}) {
        SCOPED_TRACE("form " + std::to_string(form));
        const std::string text = written(*original, form);
        const std::string path = dir.write("doc.xml", xmitest::document(text));
        Owner owner;
        xmitest::Reader reader(
            initializeImportSax(path.c_str(), nullptr, 0, UMLgetContext(), &owner, "top", nullptr, nullptr));
        ASSERT_EQ(importParseOK(reader.get()), -1);
        ASSERT_EQ(owner.objects.size(), 1u);
        ZEL_BaseObj& copy = *owner.objects.front();
        EXPECT_STREQ(copy.getClassType(), GetParam().name);
        EXPECT_EQ(copy.getRefTable(), table_);
        EXPECT_STREQ(copy.getExtensionID(), "e7");
        EXPECT_EQ(written(copy, form), text);
        EXPECT_EQ(written(copy, 0), reference);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryClass, SaxRoundTrip, ::testing::ValuesIn(kClasses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
