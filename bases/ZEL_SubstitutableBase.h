#pragma once

#include <cstdint>

#include "bases/FennickApi.h"

struct ZEL_StructBase;

// Root of the values a model object holds as substitutable attributes (strings,
// anys, type codes). Same field protocol as ZEL_StructBase; importData is abstract.
class FENNICK_API ZEL_SubstitutableBase {
public:
    ZEL_SubstitutableBase() = default;
    ZEL_SubstitutableBase(const ZEL_SubstitutableBase&) = default;
    ZEL_SubstitutableBase& operator=(const ZEL_SubstitutableBase&) = default;
    virtual ~ZEL_SubstitutableBase();

    virtual void importData(const char16_t* value, const char16_t* name) = 0;
    virtual ZEL_StructBase* getFieldPtr(const char16_t* name, int32_t index);

    // Free for derived classes; the system only constructs and copies it.
    int32_t tag = 0;
};
