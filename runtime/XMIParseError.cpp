#include "runtime/XMIParseError.h"

XMIParseError::XMIParseError() = default;
XMIParseError::~XMIParseError() = default;

namespace {
// Out of memory leaves the text cleared rather than throwing out of a reader.
void store(std::optional<std::string>& slot, const char* text) {
    slot.reset();
    if (!text) return;
    try {
        slot = text;
    } catch (...) {
        slot.reset();
    }
}
}  // namespace

void XMIParseError::SetSrcText(const char* text) { store(srcText_, text); }

void XMIParseError::SetReason(const char* text) { store(reason_, text); }
