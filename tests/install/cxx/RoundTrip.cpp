// Makes two UML classes, writes them to the file given, reads it back and checks what came
// back. Exits with 1 when anything differs.
#include <cstdio>
#include <cstring>

#include "runtime/ExportInterface.h"
#include "runtime/ImportInterface.h"
#include "runtime/RefTablePtr.h"
#include "uml/UmlClasses.h"
#include "uml/management/UmlEntry.h"

namespace {

// Only check raises this, and main turns it into the exit code.
int failures = 0;

// A failed check reports and returns, so one run can list several differences. Callers must still
// guard their own pointers afterwards.
void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "round_trip: %s\n", what);
        ++failures;
    }
}

// A null text counts as different, since strcmp must not be given null.
bool same(const char* text, const char* expected) { return text && std::strcmp(text, expected) == 0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: round_trip FILE\n");
        return 2;
    }
    const char* path = argv[1];

    UMLContext.PushRefTable(UMLContext.CreateRefTable("", ""));
    // The plain and the prefixed class name must both give a uml::Class; the cast leaves null for
    // anything else.
    auto* order = dynamic_cast<uml::Class*>(UMLCreate("Class"));
    auto* item = dynamic_cast<uml::Class*>(UMLCreate("UML:Class"));
    check(order && item, "UMLCreate made no class");
    if (!order || !item) return 1;
    order->setXid("c1");
    order->setName("Order");
    order->setIsAbstract(true);
    item->setXid("c2");
    item->setName("Order item");
    item->setIsActive(true);

    XMIOutputStream* stream = initializeExport(path, "uml.dtd", "installed client", "UML", "1.3", "1.0", 0);
    check(stream != nullptr, "the file cannot be opened");
    if (!stream) return 1;
    initializeContent(stream);
    // The order of these two calls decides that "c1" is read back as item 1 and "c2" as item 2.
    xmiExport(stream, order, 0);
    xmiExport(stream, item, 0);
    finalizeContent(stream);
    check(finalizeExport(stream) == 1, "the document was not written whole");
    // The originals go before the file is read, so what is compared below comes from the copies.
    UMLDestroy(order);
    UMLDestroy(item);

    RefTablePtr* table = UMLContext.CreateRefTable("", "");
    UMLContext.PushRefTable(table);
    XMIParser* reader = initializeImport(path, nullptr, 0);
    // Success is -1 here, not 0 or 1.
    check(importParseOK(reader) == -1, "the document does not read");
    check(countImportableContents(reader) == 2, "not two content items");
    // Content items are counted from 1.
    auto* readOrder = dynamic_cast<uml::Class*>(importContentItem(reader, 1, table));
    auto* readItem = dynamic_cast<uml::Class*>(importContentItem(reader, 2, table));
    finalizeImport(reader);
    // The two classes carry opposite flags, abstract only and active only, so a mix-up of the
    // flags or of the items shows.
    check(readOrder && same(readOrder->getName(), "Order") && readOrder->isAbstract() && !readOrder->isActive(),
          "the first class came back changed");
    check(readItem && same(readItem->getName(), "Order item") && readItem->isActive() && !readItem->isAbstract(),
          "the second class came back changed");
    check(readOrder && same(readOrder->getXid(), "c1"), "the first class lost its id");
    UMLDestroy(readOrder);
    UMLDestroy(readItem);
    // The reading table is popped first, then the one pushed at the start.
    delete UMLContext.PopRefTable();
    delete UMLContext.PopRefTable();

    if (failures == 0) std::printf("C++ client: two classes written to %s and read back\n", path);
    return failures ? 1 : 0;
}
