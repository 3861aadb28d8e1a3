#pragma once

// Internal: building the IDL-like text forms.

#include <cstdint>
#include <optional>
#include <string>

struct CorbaTcBase;
class Dallowe_ObjectColl;

namespace dallowe {

// A copy allocated with malloc, as toString hands its texts out; null when memory is out.
char* newText(const std::string& text);
// Builds the text, handing it out as newText does; null when building fails.
template <typename Build>
char* newTextFrom(Build build) noexcept {
    try {
        std::optional<std::string> text = build();
        return text ? newText(*text) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// The type code's internal text; none for a null type code or a null text.
std::optional<std::string> internalText(CorbaTcBase* tc);
// The first member's internal text ("" when it has none), or "unknown" when empty.
std::string firstInternalText(const Dallowe_ObjectColl& coll);
// "<type> <name>;" for a field or union member, or "unknown" without a type.
std::string memberText(const Dallowe_ObjectColl& type, const CorbaTcBase& member);
// The name, "" when there is none.
std::string nameText(const CorbaTcBase& tc);

}  // namespace dallowe
