/* A C client of an installed tree, built with pkg-config, that does what the README shows:
   builds a small UML model through the flat functions, writes it to the file given, reads it
   back with the DOM reader and with the SAX reader, walks and searches what came back, and
   reads a wrong role and a document that is not there as the errors they are. Exits with 1
   when anything differs. */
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

/* A package "shop" holding the classes Order and RushOrder, RushOrder a kind of Order. */
static int writeModel(const char* path) {
    ZEL_Context* context = UMLgetContext();
    RefTablePtr* table = PushRefTable("shop", "", context);
    ZEL_BaseObj* shop = UMLCreate("Package");
    setRefTable(shop, table); /* enters it: references to it are written as references */
    setXid(shop, "shop");
    setName(shop, "Shop");

    ZEL_BaseObj* order = UMLCreate("Class");
    setXid(order, "order");
    setName(order, "Order");
    setIsAbstract(order, 1);
    setNamespace_ref(order, "shop");
    Add_Object(getOwnedElement(shop), order); /* the package owns it now */

    ZEL_BaseObj* rush = UMLCreate("Class");
    setXid(rush, "rush");
    setName(rush, "RushOrder");
    setNamespace_ref(rush, "shop");
    Add_Object(getOwnedElement(shop), rush);

    ZEL_BaseObj* kind = UMLCreate("Generalization");
    setXid(kind, "g1");
    Add_Object(getOwnedElement(shop), kind);
    setChild_and_inverse(kind, rush);
    setParent_and_inverse(kind, order);

    XMIOutputStream* out = initializeExport(path, "uml.dtd", "installed client", "UML", "1.3", "1.0", 0);
    if (!out) return 0;
    initializeContent(out);
    xmiExport(out, shop, 1);
    finalizeContent(out);
    int ok = finalizeExport(out) == 1;
    UMLDestroy(shop); /* and with it everything it owns */
    PopRefTable(context);
    return ok;
}

static int fileHolds(const char* path, const char* text) {
    char content[8192];
    FILE* file = fopen(path, "r");
    if (!file) return 0;
    size_t length = fread(content, 1, sizeof content - 1, file);
    fclose(file);
    content[length] = '\0';
    return strstr(content, text) != NULL;
}

/* The model read back, by either reader: the package with its three parts, found by id and by
   type, its references resolved. */
static void checkModel(ZEL_BaseObj* shop, const char* reader) {
    char what[128];
    snprintf(what, sizeof what, "%s: the package came back changed", reader);
    check(isA(shop, "Package") == 1 && same(getName(shop), "Shop"), what);

    ZEL_Context* context = UMLgetContext();
    ZEL_ObjectColl* owned = getOwnedElement(shop);
    int32_t classes = 0;
    for (int32_t i = 1; i <= Count_Object(owned); ++i) {
        ZEL_BaseObj* element = Item_Object_inx(owned, i);
        if (isA(element, "Class")) ++classes;
    }
    snprintf(what, sizeof what, "%s: not three parts, two of them classes", reader);
    check(Count_Object(owned) == 3 && classes == 2, what);

    ZEL_BaseObj* order = findById("order", context);
    ZEL_BaseObj* kind = findById("g1", context);
    snprintf(what, sizeof what, "%s: the references came back changed", reader);
    check(same(getName(order), "Order") && isAbstract(order) == 1 && getNamespace(order) == shop &&
              getParent(kind) == order && same(getName(getChild(kind)), "RushOrder"),
          what);

    ZEL_ReferenceColl* found = ZELfindAllByType("Class", 1, context); /* the caller's */
    snprintf(what, sizeof what, "%s: not two classes found by type", reader);
    check(Count_Reference(found) == 2 && ReferencedItem(found, 1) != NULL, what);
    DestroyReferenceColl(found);
}

/* The first content item that reads, with the DOM reader, into the table given; null when the
   document does not read. */
static ZEL_BaseObj* readByDom(const char* path, RefTablePtr* table) {
    XMIParser* reader = initializeImport(path, NULL, 0);
    ZEL_BaseObj* shop = NULL;
    if (importParseOK(reader) == -1) {
        for (int32_t i = 1; i <= countImportableContents(reader); ++i) {
            ZEL_BaseObj* object = importContentItem(reader, i, table); /* the caller's */
            if (object && !shop) shop = object;
            else if (object) UMLDestroy(object);
        }
    }
    finalizeImport(reader);
    return shop;
}

/* Reads a UML document into a package, with the table pushed last; answers how many top-level
   objects the package took, or -1 when the document did not read whole (the reason printed when
   quiet is 0). */
static int readBySax(const char* path, ZEL_BaseObj* package, const char* role, int quiet, int32_t* code) {
    ZEL_Context* context = UMLgetContext();
    XMIParser* reader = initializeImportSax(path, NULL, 0, context, package, role, NULL, NULL);
    int ok = importParseOK(reader) == -1;
    *code = 0;
    if (!ok) {
        char reason[256];
        int32_t reasonSize = sizeof reason - 1, sourceSize = 0, line = 0, column = 0;
        getImportErrorInfo(reader, NULL, &sourceSize, reason, &reasonSize, code, &line, &column);
        reason[reasonSize] = '\0';
        if (!quiet) fprintf(stderr, "%s:%d:%d: %s (code %d)\n", path, (int)line, (int)column, reason, (int)*code);
    }
    finalizeImport(reader);
    return ok ? Count_Object(getOwnedElement(package)) : -1;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: round_trip FILE\n");
        return 2;
    }
    const char* path = argv[1];
    check(UMLgetContext() == &UMLContext, "UMLgetContext is not the library's context");

    check(writeModel(path), "the document was not written whole");
    check(fileHolds(path, "<UML:Namespace xmi.idref = 'shop'/>") && !fileHolds(path, "Unavailable"),
          "a reference to the package was not written as a reference");

    /* Lookups search the tables pushed (and, while one is, those popped before). */
    ZEL_Context* context = UMLgetContext();
    RefTablePtr* table = PushRefTable("shop", "", context);
    ZEL_BaseObj* shop = readByDom(path, table);
    check(shop != NULL, "the DOM reader read no package");
    if (shop) checkModel(shop, "DOM");
    UMLDestroy(shop);
    PopRefTable(context);

    int32_t code = 0;
    PushRefTable("shop", "", context);
    ZEL_BaseObj* model = UMLCreate("Model");
    check(readBySax(path, model, "UML:Namespace.ownedElement", 0, &code) == 1, "the SAX reader read no package");
    ZEL_BaseObj* read = Item_Object_inx(getOwnedElement(model), 1);
    if (read) checkModel(read, "SAX");
    UMLDestroy(model);

    ZEL_BaseObj* other = UMLCreate("Model");
    check(readBySax(path, other, "ownedElement", 1, &code) == -1 && code == 1,
          "a role that is no element name read as a success");
    check(readBySax("missing.xml", other, "UML:Namespace.ownedElement", 1, &code) == -1 && code == 2,
          "a missing document read as a success");
    UMLDestroy(other);
    PopRefTable(context);
    releaseLinkedDocuments(); /* none here: the documents hold no links */

    if (failures == 0) printf("C client: a package written to %s, read back by both readers and searched\n", path);
    return failures ? 1 : 0;
}
