#pragma once

// The round trip of every generated class of a library, filled with its generated sample
// values: written in each naming form and read back by both readers, the copy writes what
// the original writes. A library's test (tests/uml/RoundTripTest.cpp) lists its classes as
// ClassCase values from the generated class list and samples, and instantiates RoundTrip
// over them.

#include <string>

#include "runtime/ImportInterface.h"
#include "tests/runtime/XmiFixtures.h"
#include "tests/support/ModelTestSupport.h"

namespace modeltest {

struct ClassCase {
    const char* name;
    const char* package;
    void (*fill)(ZEL_BaseObj&, const char* first, const char* second);
};

inline void PrintTo(const ClassCase& c, std::ostream* out) { *out << c.name; }
inline std::string caseName(const ::testing::TestParamInfo<ClassCase>& info) { return info.param.name; }

// A generated sample filler, on the object's ZEL_BaseObj part.
template <class T, void (*Fill)(T&, const char*, const char*, bool)>
void fillAs(ZEL_BaseObj& object, const char* first, const char* second) {
    Fill(dynamic_cast<T&>(object), first, second, true);
}

template <class L>
class RoundTrip : public ::testing::TestWithParam<ClassCase> {
protected:
    void SetUp() override {
        document_.target("t1");
        document_.target("t2");
    }

    // An object of the class by its package-path name, in the document's table, filled.
    Owned<L> sample(const char* extensionId = nullptr) {
        Owned<L> object(L::create((std::string(GetParam().package) + "." + GetParam().name).c_str()));
        EXPECT_NE(object, nullptr);
        if (!object) return object;
        object->setUuid("u-1");
        document_.enter(*object, "o1");  // a client enters its top-level objects itself
        if (extensionId) object->setExtensionID(extensionId);
        GetParam().fill(*object, "t1", "t2");
        return object;
    }

    void eachFormThroughBothReaders() {
        Owned<L> original = sample();
        ASSERT_NE(original, nullptr);
        const std::string reference = written(*original, 0);
        for (int32_t form : {0, 1, -1}) {
            SCOPED_TRACE("form " + std::to_string(form));
            const std::string text = written(*original, form);
            Owned<L> copies[] = {readDom<L>(text, document_.table()), readSax<L>(text, document_.table())};
            for (Owned<L>& copy : copies) {
                ASSERT_NE(copy, nullptr);
                EXPECT_STREQ(copy->getClassType(), GetParam().name);
                EXPECT_EQ(written(*copy, form), text);
                EXPECT_EQ(written(*copy, 0), reference);
            }
        }
    }

    // With an extension id, in a document of its own read through the library's context.
    void eachFormInADocumentThroughTheEventReader() {
        Owned<L> original = sample("e7");
        ASSERT_NE(original, nullptr);
        const std::string reference = written(*original, 0);
        ASSERT_NE(reference.find("<XMI.reference xmi.idref = 'e7'/>"), std::string::npos) << reference;
        for (int32_t form : {0, 1, -1}) {
            SCOPED_TRACE("form " + std::to_string(form));
            const std::string text = written(*original, form);
            const std::string path = dir_.write("doc.xml", xmitest::document(text));
            Owner<L> owner;
            xmitest::Reader reader(
                initializeImportSax(path.c_str(), nullptr, 0, &L::context(), &owner, "top", nullptr, nullptr));
            ASSERT_EQ(importParseOK(reader.get()), -1);
            ASSERT_EQ(owner.objects.size(), 1u);
            ZEL_BaseObj& copy = *owner.objects.front();
            EXPECT_STREQ(copy.getClassType(), GetParam().name);
            EXPECT_EQ(copy.getRefTable(), document_.table());
            EXPECT_STREQ(copy.getExtensionID(), "e7");
            EXPECT_EQ(written(copy, form), text);
            EXPECT_EQ(written(copy, 0), reference);
        }
    }

    xmitest::TempDir dir_;
    Document<L> document_;
};

}  // namespace modeltest
