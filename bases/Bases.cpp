/*
 * Keeps the three roots' destructors out of line and gives the default field handlers:
 * ZEL_StructBase::importData drops its input, and both getFieldPtr versions answer null.
 */
#include "bases/ObjectBase.h"
#include "bases/ZEL_StructBase.h"
#include "bases/ZEL_SubstitutableBase.h"

ObjectBase::~ObjectBase() = default;

ZEL_StructBase::~ZEL_StructBase() = default;

void ZEL_StructBase::importData(const char16_t*, const char16_t*) {}

ZEL_StructBase* ZEL_StructBase::getFieldPtr(const char16_t*, int32_t) { return nullptr; }

ZEL_SubstitutableBase::~ZEL_SubstitutableBase() = default;

ZEL_StructBase* ZEL_SubstitutableBase::getFieldPtr(const char16_t*, int32_t) { return nullptr; }
