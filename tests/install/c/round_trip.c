/* A C client of an installed tree, built with pkg-config: makes a UML class through the flat
   functions, writes it to the file given, reads it back and checks what came back. Exits
   with 1 when anything differs. */
#include <stdio.h>
#include <string.h>

#include "runtime/QuellanFlat.h"
#include "uml/UmlFlat.h"
#include "uml/management/UmlEntry.h"

static int failures = 0;

static void check(int ok, const char* what) {
    if (!ok) {
        fprintf(stderr, "round_trip: %s\n", what);
        ++failures;
    }
}

static int same(const char* text, const char* expected) { return text && strcmp(text, expected) == 0; }

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: round_trip FILE\n");
        return 2;
    }
    const char* path = argv[1];
    ZEL_Context* context = UMLgetContext();
    check(context == &UMLContext, "UMLgetContext is not the library's context");

    PushRefTable("", "", context);
    ZEL_BaseObj* order = UMLCreate("Foundation.Core.Class");
    check(order != NULL, "UMLCreate made no class");
    if (!order) return 1;
    setXid(order, "c1");
    setName(order, "Order");
    setIsAbstract(order, 1);

    XMIOutputStream* stream = initializeExport(path, "uml.dtd", "installed client", "UML", "1.3", "1.0", 0);
    check(stream != NULL, "the file cannot be opened");
    if (!stream) return 1;
    initializeContent(stream);
    xmiExport(stream, order, 0);
    finalizeContent(stream);
    check(finalizeExport(stream) == 1, "the document was not written whole");
    UMLDestroy(order);

    RefTablePtr* table = PushRefTable("", "", context);
    XMIParser* reader = initializeImport(path, NULL, 0);
    check(importParseOK(reader) == -1, "the document does not read");
    check(countImportableContents(reader) == 1, "not one content item");
    ZEL_BaseObj* read = importContentItem(reader, 1, table);
    finalizeImport(reader);
    check(isA(read, "Class") == 1, "what came back is no class");
    check(same(getName(read), "Order"), "the name came back changed");
    check(isAbstract(read) == 1 && isActive(read) == 0, "the flags came back changed");
    char id[8] = {0};
    check(VBgetXid(read, id, sizeof id - 1) == 2 && same(id, "c1"), "the id came back changed");
    UMLDestroy(read);

    if (failures == 0) printf("C client: a class written to %s and read back\n", path);
    return failures ? 1 : 0;
}
