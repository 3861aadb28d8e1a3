// Every generated class, filled with sample values, written in each naming form and read
// back by both readers: what the copy writes equals what the original writes.
#include <string>

#include "tests/uml/UmlTestSupport.h"
#include "uml/UmlSamples.h"

using namespace umltest;

namespace {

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

class RoundTrip : public ::testing::TestWithParam<ClassCase> {
protected:
    void SetUp() override {
        document_.target("t1");
        document_.target("t2");
    }
    Owned sample() {
        Owned object(UMLCreate((std::string(GetParam().package) + "." + GetParam().name).c_str()));
        EXPECT_NE(object, nullptr);
        object->setUuid("u-1");
        document_.enter(*object, "o1");  // a client enters its top-level objects itself
        GetParam().fill(*object, "t1", "t2");
        return object;
    }
    Document document_;
    RefTablePtr* table_ = document_.table();
};

TEST_P(RoundTrip, EachFormThroughBothReaders) {
    Owned original = sample();
    ASSERT_NE(original, nullptr);
    const std::string reference = written(*original, 0);
    for (int32_t form : {0, 1, -1}) {
        SCOPED_TRACE("form " + std::to_string(form));
        const std::string text = written(*original, form);
        Owned copies[] = {readDom(text, table_), readSax(text, table_)};
        for (Owned& copy : copies) {
            ASSERT_NE(copy, nullptr);
            EXPECT_STREQ(copy->getClassType(), GetParam().name);
            EXPECT_EQ(written(*copy, form), text);
            EXPECT_EQ(written(*copy, 0), reference);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryClass, RoundTrip, ::testing::ValuesIn(kClasses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
