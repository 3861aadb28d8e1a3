// Every generated class, filled with sample values, written in each naming form and read
// back by both readers: what the copy writes equals what the original writes.
#include "tests/support/RoundTripTests.h"
#include "tests/uml/UmlTestSupport.h"
#include "uml/UmlSamples.h"

namespace {

#define CLASS_CASE(Class, Package) \
    modeltest::ClassCase{#Class, Package, &modeltest::fillAs<uml::Class, &uml::samples::fillSample>},
const modeltest::ClassCase kClasses[] = {UML_CLASSES(CLASS_CASE)};
#undef CLASS_CASE

using UmlRoundTrip = modeltest::RoundTrip<umltest::Uml>;

TEST_P(UmlRoundTrip, EachFormThroughBothReaders) { eachFormThroughBothReaders(); }

// With an extension id, each form inside a document read through the UML library's context.
TEST_P(UmlRoundTrip, EachFormInADocumentThroughTheEventReader) { eachFormInADocumentThroughTheEventReader(); }

INSTANTIATE_TEST_SUITE_P(EveryClass, UmlRoundTrip, ::testing::ValuesIn(kClasses), modeltest::caseName);

}  // namespace
