#pragma once

#include "bases/FennickApi.h"

// Root of every model object. It has no data; its only duty is a virtual destructor,
// so that any object can be destroyed through its root by the library that made it.
class FENNICK_API ObjectBase {
public:
    ObjectBase() = default;
    ObjectBase(const ObjectBase&) = default;
    ObjectBase& operator=(const ObjectBase&) { return *this; }
    virtual ~ObjectBase();
};
