/*
 * Tracks how deep the object being read is nested and remembers the element of the first one past
 * the limit. Both guard classes work on the same file-level variables, so guards must be destroyed
 * in the reverse order of their making, as nested scopes do.
 */
#include "runtime/ReadNesting.h"

#include "runtime/ImportInterface.h"

namespace zel {

namespace {

int32_t limit = kDefaultNestingLimit;
int32_t depth = 0;
const xercesc::DOMElement* refusal = nullptr;

}  // namespace

int32_t nestingLimit() { return limit; }

ObjectLevel::ObjectLevel(const xercesc::DOMElement* element) {
    if (depth == 0) refusal = nullptr;  // a new reading
    ++depth;
    // Only the first offender is kept. With a limit of 2 the third nested object sets it, and it
    // stays set while the two around it unwind.
    if (depth > limit && !refusal) refusal = element;
}

ObjectLevel::~ObjectLevel() { --depth; }

bool ObjectLevel::refused() const { return refusal != nullptr; }

ReadingBelow::ReadingBelow(int32_t below) : savedDepth_(depth), savedRefusal_(refusal) {
    depth = below > 0 ? below : 0;
    refusal = nullptr;
}

ReadingBelow::~ReadingBelow() {
    depth = savedDepth_;
    refusal = savedRefusal_;
}

const xercesc::DOMElement* refusedElement() { return refusal; }

}  // namespace zel

int32_t getImportNestingLimit() { return zel::limit; }

int32_t setImportNestingLimit(int32_t newLimit) {
    const int32_t previous = zel::limit;
    if (newLimit >= 1) zel::limit = newLimit;
    return previous;
}
