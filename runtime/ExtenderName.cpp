#include "runtime/ExtenderName.h"

#include <cstring>

#include "runtime/XMIParser.h"

namespace {
// A fixed buffer: taking a name never allocates and never fails once the length is checked.
char currentName[kMaxExtenderName + 1] = {0};
}  // namespace

bool takeExtenderName(const char* name) {
    if (!name) return true;
    size_t length = std::strlen(name);
    if (length > kMaxExtenderName) return false;
    std::memcpy(currentName, name, length + 1);
    return true;
}

void stampExtenderName(XMIParser* reader) {
    if (!reader) return;
    try {
        reader->setExtenderName(currentName);
    } catch (...) {
        reader->setExtenderName(nullptr);  // out of memory: it matches only an unnamed block
    }
}
