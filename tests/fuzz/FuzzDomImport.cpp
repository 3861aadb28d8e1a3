// libFuzzer harness: a document from memory through the tree reader and the import interface,
// every item made into UML objects, written again and destroyed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/ImportInterface.h"
#include "runtime/RefTablePtr.h"
#include "tests/fuzz/FuzzModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);  // the reader takes C text
    // The last byte chooses validation, so that both settings are fuzzed.
    const int16_t validate = size > 0 && (data[size - 1] & 1) ? 1 : 0;
    UML_Context context;  // its tables go with it
    RefTablePtr* table = context.CreateRefTable("fuzz", "");
    context.PushRefTable(table);
    XMIParser* reader = initializeImportMemA(text.c_str(), "", validate);
    fuzz::askOutcome(reader);
    std::vector<ZEL_BaseObj*> objects;
    for (int32_t i = 1; i <= countImportableContents(reader); ++i)
        if (ZEL_BaseObj* object = importContentItem(reader, i, table)) objects.push_back(object);
    for (int32_t i = 0; i < countImportableExtensions(reader); ++i)
        if (ZEL_BaseObj* object = importExtensionItem(reader, i, table)) objects.push_back(object);
    fuzz::askOutcome(reader);
    fuzz::writeAndDestroy(objects);
    finalizeImport(reader);
    return 0;
}
