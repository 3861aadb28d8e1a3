/*
 * Maps a class name or XMI tag to a new type code by scanning a constant table, which pairs each
 * class's own className() with a function that default-constructs it. A class missing from the
 * table cannot be created by name.
 */
#include "typecodes/DalloweFactory.h"

#include <cstring>

#include "typecodes/Dallowe.h"
#include "typecodes/DalloweAccess.h"

namespace {

struct Maker {
    const char* className;
    CorbaTcBase* (*make)();
};

template <typename T>
constexpr Maker maker() {
    // The lambda captures nothing, so it converts to a plain function pointer and the table can be
    // constexpr.
    return {T::className(), []() -> CorbaTcBase* { return new T(); }};
}

// Every tag is "XMI." and the class name.
constexpr char kTagPrefix[] = "XMI.";

constexpr Maker kMakers[] = {
    maker<CorbaTcEnum>(),      maker<CorbaTcEnumLabel>(), maker<CorbaTcString>(),   maker<CorbaTcLong>(),
    maker<CorbaTcAlias>(),     maker<CorbaTcFloat>(),     maker<CorbaTcBoolean>(),  maker<CorbaTcAny>(),
    maker<CorbaTcTypeCode>(),  maker<CorbaTcStruct>(),    maker<CorbaTcShort>(),    maker<CorbaTcSequence>(),
    maker<CorbaTcField>(),     maker<CorbaTcArray>(),     maker<CorbaTcUnion>(),    maker<CorbaTcUnionMbr>(),
    maker<CorbaTcExcept>(),    maker<CorbaTcWstring>(),   maker<CorbaTcUshort>(),   maker<CorbaTcUlong>(),
    maker<CorbaTcDouble>(),    maker<CorbaTcChar>(),      maker<CorbaTcWchar>(),    maker<CorbaTcOctet>(),
    maker<CorbaTcNull>(),      maker<CorbaTcVoid>(),      maker<CorbaTcLongLong>(), maker<CorbaTcLongDouble>(),
    maker<CorbaTcUlongLong>(), maker<CorbaTcObjRef>(),
};

}  // namespace

CorbaTcBase* DalloweCreate(const char* name) noexcept {
    if (!name) return nullptr;
    // sizeof counts the closing NUL, so 5 - 1 = 4 characters are compared and skipped:
    // "XMI.CorbaTcEnum" becomes "CorbaTcEnum".
    const char* className =
        std::strncmp(name, kTagPrefix, sizeof kTagPrefix - 1) == 0 ? name + sizeof kTagPrefix - 1 : name;
    for (const Maker& m : kMakers) {
        if (std::strcmp(className, m.className) != 0) continue;
        // A throwing constructor must end as null, since leaving a noexcept function by exception
        // terminates the program.
        try {
            return m.make();
        } catch (...) {
            return nullptr;
        }
    }
    return nullptr;
}

void DalloweDestroy(CorbaTcBase* tc) noexcept {
    // An embedded type code is part of another object and was not allocated by itself, so it must
    // not be deleted.
    if (tc && !DalloweAccess::isEmbedded(*tc)) delete tc;
}
