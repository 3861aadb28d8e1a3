#pragma once

#include <cstdint>

#include "bases/FennickApi.h"

// Root of structured values that the event-driven reader fills field by field.
// The reader hands each attribute and each element text to importData, and asks
// getFieldPtr for the structure that receives a nested element (null: skip it). Where the
// structure's own element begins, it hands importData a null value and a null name.
struct FENNICK_API ZEL_StructBase {
    ZEL_StructBase() = default;
    ZEL_StructBase(const ZEL_StructBase&) = default;
    ZEL_StructBase& operator=(const ZEL_StructBase&) = default;
    virtual ~ZEL_StructBase();

    virtual void importData(const char16_t* value, const char16_t* name);
    virtual ZEL_StructBase* getFieldPtr(const char16_t* name, int32_t index);

    // Free for derived classes; the system only constructs and copies it.
    int32_t tag = 0;
};
