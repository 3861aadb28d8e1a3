// Every generated class, filled with sample values and an extension id, written in each
// naming form inside a document and read back by the event-driven reader through the UML
// library's context: what the copy writes equals what the original writes.
#include <string>
#include <vector>

#include "runtime/ImportInterface.h"
#include "tests/runtime/XmiFixtures.h"
#include "tests/uml/UmlTestSupport.h"
#include "uml/UmlSamples.h"

using namespace umltest;

namespace {

class SaxRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        document_.target("t1");
        document_.target("t2");
    }

    template <class T>
    void roundTrip(const char* name, const char* package) {
        SCOPED_TRACE(name);
        Owned original(UMLCreate((std::string(package) + "." + name).c_str()));
        ASSERT_NE(original, nullptr);
        original->setUuid("u-1");
        document_.enter(*original, "o1");  // a client enters its top-level objects itself
        original->setExtensionID("e7");
        uml::samples::fillSample(dynamic_cast<T&>(*original), "t1", "t2");
        const std::string reference = written(*original, 0);
        ASSERT_NE(reference.find("<XMI.reference xmi.idref = 'e7'/>"), std::string::npos) << reference;
        for (int32_t form : {0, 1, -1}) {
            SCOPED_TRACE("form " + std::to_string(form));
            const std::string text = written(*original, form);
            const std::string path = dir_.write("doc.xml", xmitest::document(text));
            Owner owner;
            xmitest::Reader reader(
                initializeImportSax(path.c_str(), nullptr, 0, UMLgetContext(), &owner, "top", nullptr, nullptr));
            ASSERT_EQ(importParseOK(reader.get()), -1);
            ASSERT_EQ(owner.objects.size(), 1u);
            ZEL_BaseObj& copy = *owner.objects.front();
            EXPECT_STREQ(copy.getClassType(), name);
            EXPECT_EQ(copy.getRefTable(), document_.table());
            EXPECT_STREQ(copy.getExtensionID(), "e7");
            EXPECT_EQ(written(copy, form), text);
            EXPECT_EQ(written(copy, 0), reference);
        }
    }

    xmitest::TempDir dir_;
    Document document_;
};

TEST_F(SaxRoundTrip, EveryClassInEachForm) {
#define ROUND_TRIP(Class, Package) roundTrip<uml::Class>(#Class, Package);
    UML_CLASSES(ROUND_TRIP)
#undef ROUND_TRIP
}

}  // namespace
