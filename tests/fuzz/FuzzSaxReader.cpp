// libFuzzer harness: a document through the event-driven reader (it reads files: the input is
// a memory file), its objects handed to two owners, written again and destroyed.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/ImportInterface.h"
#include "runtime/RefTablePtr.h"
#include "tests/fuzz/FuzzModel.h"

namespace {

// One file in memory for the whole run, rewritten for each input.
const std::string& documentPath() {
    static const std::string path = [] {
        int fd = memfd_create("fuzzed.xml", 0);
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = documentPath();
    const int fd = std::stoi(path.substr(path.rfind('/') + 1));
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    const int16_t validate = size > 0 && (data[size - 1] & 1) ? 1 : 0;
    UML_Context context;
    context.PushRefTable(context.CreateRefTable("fuzz", ""));
    std::vector<ZEL_BaseObj*> objects;
    fuzz::Owner first("first", objects);
    fuzz::Owner second("second", objects);
    XMIParser* reader =
        initializeImportSax(path.c_str(), "", validate, &context, &first, "first", &second, "second");
    fuzz::askOutcome(reader);
    fuzz::writeAndDestroy(objects);
    finalizeImport(reader);
    return 0;
}
