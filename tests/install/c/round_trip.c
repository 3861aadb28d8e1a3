/* A C client of an installed tree, built with pkg-config, that does what the README shows, in
   the README's own lines (its examples are taken from here): in the folder given, builds a
   small UML model through the flat functions and writes it to shop.xml, reads it back with the
   DOM reader and with the SAX reader, walks and searches what came back, writes what each
   reader read again and checks that every object of it is written inline, and reads a wrong
   role and a document that is not there as the errors they are. Exits with 1 when anything
   differs. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <string.h>
#include <unistd.h>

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

/* The objects of the model, each element as it is written inline. */
static const char* const elements[] = {"<UML:Package xmi.id = 'shop'", "<UML:Class xmi.id = 'order'",
                                       "<UML:Class xmi.id = 'rush'", "<UML:Generalization xmi.id = 'g1'"};

/* A package "shop" holding the classes Order and RushOrder, RushOrder a kind of Order. */
static int writeModel(void) {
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
    setXid(kind, "g1"); /* before the references to it: they hold its id from now on */
    Add_Object(getOwnedElement(shop), kind);
    setChild_and_inverse(kind, rush);
    setParent_and_inverse(kind, order);

    XMIOutputStream* out = initializeExport("shop.xml", "uml.dtd", "installed client", "UML", "1.3", "1.0", 0);
    if (!out) return 0;
    initializeContent(out);
    xmiExport(out, shop, 1);
    finalizeContent(out);
    int ok = finalizeExport(out) == 1;
    UMLDestroy(shop); /* and with it everything it owns */
    PopRefTable(context);
    return ok;
}

/* The file's text, or an empty text when it cannot be read whole into the buffer. */
static const char* fileText(const char* path, char* content, size_t size) {
    FILE* file = fopen(path, "r");
    size_t length = 0;
    if (file) {
        length = fread(content, 1, size, file);
        fclose(file);
    }
    if (length == size) length = 0;
    content[length] = '\0';
    return content;
}

static int fileHolds(const char* path, const char* text) {
    static char content[16384];
    return strstr(fileText(path, content, sizeof content - 1), text) != NULL;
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
    ZELdeleteReferenceColl(found);
}

/* What a reader read, written again: the package with all it owns is inline, its references
   are references. */
static void checkWrittenAgain(ZEL_BaseObj* model, const char* reader) {
    char path[64], what[128];
    snprintf(path, sizeof path, "%s.xml", reader);
    XMIOutputStream* out = initializeExport(path, "uml.dtd", "installed client", "UML", "1.3", "1.0", 0);
    initializeContent(out);
    xmiExport(out, model, 1);
    finalizeContent(out);
    snprintf(what, sizeof what, "%s: what it read was not written again whole", reader);
    check(finalizeExport(out) == 1, what);

    int whole = !fileHolds(path, "xml:link") && !fileHolds(path, "Unavailable") &&
                fileHolds(path, "<UML:Namespace xmi.idref = 'shop'/>");
    for (size_t i = 0; i < sizeof elements / sizeof *elements; ++i) whole = whole && fileHolds(path, elements[i]);
    snprintf(what, sizeof what, "%s: written again, not every object is inline with its references", reader);
    check(whole, what);
}

/* The README's DOM example, with the table popped by the caller: the objects read go to an
   owner of the table they were read with. */
static ZEL_BaseObj* readByDom(ZEL_Context* context) {
    RefTablePtr* table = PushRefTable("shop", "", context);
    ZEL_BaseObj* model = UMLCreate("Model");
    setRefTable(model, table);                 /* the owner of what is read: of the same table */
    XMIParser* reader = initializeImport("shop.xml", NULL, 0);
    if (importParseOK(reader) == -1)
        for (int32_t i = 1; i <= countImportableContents(reader); ++i) {
            ZEL_BaseObj* object = importContentItem(reader, i, table);  /* null for an element the context does not know */
            Add_Object(getOwnedElement(model), object);                /* the model owns it (null is ignored) */
        }
    finalizeImport(reader);  /* the objects stay */
    return model;
}

/* The README's SAX example, with the table popped by the caller: the owner is given the table
   it reads with. */
static ZEL_BaseObj* readBySax(ZEL_Context* context) {
    RefTablePtr* table = PushRefTable("shop", "", context);
    ZEL_BaseObj* model = UMLCreate("Model");
    setRefTable(model, table);                 /* the table the reader gives what it reads */
    XMIParser* reader = initializeImportSax("shop.xml", NULL, 0, context, model, "UML:Namespace.ownedElement", NULL, NULL);
    int whole = importParseOK(reader) == -1;   /* keep what the model took only then */
    if (!whole) {
        char reason[256];
        int32_t reasonSize = sizeof reason - 1, sourceSize = 0, code = 0, line = 0, column = 0;
        getImportErrorInfo(reader, NULL, &sourceSize, reason, &reasonSize, &code, &line, &column);
        reason[reasonSize] = '\0';
        fprintf(stderr, "shop.xml:%d:%d: %s (code %d)\n", (int)line, (int)column, reason, (int)code);
    }
    finalizeImport(reader);
    check(whole, "the SAX reader did not read the document whole");
    return model;
}

/* The error code of a SAX reading that should fail, 0 when it read. */
static int32_t refusedBySax(const char* path, ZEL_BaseObj* model, const char* role) {
    XMIParser* reader = initializeImportSax(path, NULL, 0, UMLgetContext(), model, role, NULL, NULL);
    int32_t reasonSize = 0, sourceSize = 0, code = 0, line = 0, column = 0;
    if (importParseOK(reader) != -1) getImportErrorInfo(reader, NULL, &sourceSize, NULL, &reasonSize, &code, &line, &column);
    finalizeImport(reader);
    return code;
}

/* The read model's one package, when it holds exactly one. */
static ZEL_BaseObj* onlyPart(ZEL_BaseObj* model) {
    ZEL_ObjectColl* owned = getOwnedElement(model);
    return Count_Object(owned) == 1 ? Item_Object_inx(owned, 1) : NULL;
}

int main(int argc, char** argv) {
    if (argc != 2 || chdir(argv[1]) != 0) {
        fprintf(stderr, "usage: round_trip FOLDER\n");
        return 2;
    }
    check(UMLgetContext() == &UMLContext, "UMLgetContext is not the library's context");

    check(writeModel(), "the document was not written whole");
    check(fileHolds("shop.xml", "<UML:Namespace xmi.idref = 'shop'/>") && !fileHolds("shop.xml", "Unavailable"),
          "a reference to the package was not written as a reference");

    /* Lookups search the tables pushed (and, while one is, those popped before). */
    ZEL_Context* context = UMLgetContext();
    ZEL_BaseObj* model = readByDom(context);
    ZEL_BaseObj* shop = onlyPart(model);
    check(shop != NULL, "the DOM reader read no package");
    if (shop) checkModel(shop, "DOM");
    checkWrittenAgain(model, "DOM");
    UMLDestroy(model);
    PopRefTable(context);

    model = readBySax(context);
    shop = onlyPart(model);
    check(shop != NULL, "the SAX reader read no package");
    if (shop) checkModel(shop, "SAX");
    checkWrittenAgain(model, "SAX");
    UMLDestroy(model);

    ZEL_BaseObj* other = UMLCreate("Model");
    check(refusedBySax("shop.xml", other, "ownedElement") == 1, "a role that is no element name read as a success");
    check(refusedBySax("missing.xml", other, "UML:Namespace.ownedElement") == 2, "a missing document read as a success");
    UMLDestroy(other);
    PopRefTable(context);
    releaseLinkedDocuments(); /* none here: the documents hold no links */

    if (failures == 0)
        printf("C client: a package written to %s/shop.xml, read back by both readers, searched and written again whole\n",
               argv[1]);
    return failures ? 1 : 0;
}
