// What happens when libtavrel is unloaded. The library is opened at run time (this test
// does not link it) so that it can be closed again; the runtime beneath it stays loaded.
#include "tests/support/ModelUnload.h"
#include "uml/management/UmlEntry.h"

namespace {

struct Library
    : testsupport::LoadedModelLibrary<decltype(&UMLCreate), decltype(&UMLDestroy), decltype(&UMLgetContext)> {
    Library() : LoadedModelLibrary(TAVREL_LIBRARY, "UML") {}
};

TEST(UmlUnload, TheLibraryGoesAndItsContextIsDestroyed) {
    testsupport::expectTheLibraryGoesWithItsContext<Library>(
        "UML:Model",
        "<UML:Model name = 'M'><UML:Package.elementImport><UML:ElementImport/></UML:Package.elementImport>"
        "<UML:ModelElement.ownedDiagram><UML:Diagram/></UML:ModelElement.ownedDiagram></UML:Model>",
        "<UML:ElementImport");
}

TEST(UmlUnload, DocumentLocalIdsStartAtOneWithEachLoad) {
    testsupport::expectIdsStartAtOneWithEachLoad<Library>("Element", "<UML:Element/>");
}

}  // namespace
