// What happens when libbrontis is unloaded. The library is opened at run time (this test
// does not link it) so that it can be closed again; the runtime beneath it stays loaded.
#include "mof/MofEntry.h"
#include "tests/support/ModelUnload.h"

namespace {

struct Library
    : testsupport::LoadedModelLibrary<decltype(&MOFCreate), decltype(&MOFDestroy), decltype(&MOFgetContext)> {
    Library() : LoadedModelLibrary(BRONTIS_LIBRARY, "MOF") {}
};

TEST(MofUnload, TheLibraryGoesAndItsContextIsDestroyed) {
    testsupport::expectTheLibraryGoesWithItsContext<Library>(
        "Model:Package",
        "<Model:Package name = 'P'><Model:Namespace.contents><Model:DataType/><Model:Class/>"
        "</Model:Namespace.contents></Model:Package>",
        "<Model:DataType");
}

TEST(MofUnload, DocumentLocalIdsStartAtOneWithEachLoad) {
    testsupport::expectIdsStartAtOneWithEachLoad<Library>("ModelElement", "<Model:ModelElement/>");
}

}  // namespace
