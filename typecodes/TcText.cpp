/*
 * Builds the IDL-like texts as std::string and converts to and from the malloc-allocated C texts
 * that type codes hand out.
 */
#include "typecodes/TcText.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "typecodes/CorbaTcBase.h"
#include "typecodes/Dallowe_ObjectColl.h"

namespace dallowe {

char* newText(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

std::optional<std::string> internalText(CorbaTcBase* tc) {
    // The holder frees the C text on every path, even if copying it into a std::string throws.
    std::unique_ptr<char, void (*)(void*)> text(tc ? tc->toStringInternal() : nullptr, std::free);
    if (!text) return std::nullopt;
    return std::string(text.get());
}

std::string firstInternalText(const Dallowe_ObjectColl& coll) {
    if (coll.Count() == 0) return "unknown";
    return internalText(coll.Item(1)).value_or("");
}

std::string memberText(const Dallowe_ObjectColl& type, const CorbaTcBase& member) {
    // A type text of "long" and the name "x" give "long x;".
    if (type.Count() == 0) return "unknown";
    return firstInternalText(type) + " " + nameText(member) + ";";
}

std::string nameText(const CorbaTcBase& tc) {
    const char* name = tc.getTcName();
    return name ? name : "";
}

}  // namespace dallowe
