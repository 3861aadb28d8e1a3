// Every generated MOF class, filled with sample values, written in each naming form and read
// back by both readers: what the copy writes equals what the original writes.
#include "mof/MofSamples.h"
#include "tests/mof/MofTestSupport.h"
#include "tests/support/RoundTripTests.h"

namespace {

#define CLASS_CASE(Class, Package) \
    modeltest::ClassCase{#Class, Package, &modeltest::fillAs<mof::Class, &mof::samples::fillSample>},
const modeltest::ClassCase kClasses[] = {MOF_CLASSES(CLASS_CASE)};
#undef CLASS_CASE

using MofRoundTrip = modeltest::RoundTrip<moftest::Mof>;

TEST_P(MofRoundTrip, EachFormThroughBothReaders) { eachFormThroughBothReaders(); }

// With an extension id, each form inside a document read through the MOF library's context.
TEST_P(MofRoundTrip, EachFormInADocumentThroughTheEventReader) { eachFormInADocumentThroughTheEventReader(); }

INSTANTIATE_TEST_SUITE_P(EveryClass, MofRoundTrip, ::testing::ValuesIn(kClasses), modeltest::caseName);

}  // namespace
