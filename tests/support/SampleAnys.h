#pragma once

// New anys for the generated samples of a collection of anys; the collection takes them.

#include <cstdint>

#include "runtime/CORBA_Any.h"

namespace testsupport {

inline CORBA_Any* sampleAny(int32_t value) {
    auto* any = new CORBA_Any;
    any->setLong(value);
    return any;
}

inline CORBA_Any* sampleAny(const char* text) {
    auto* any = new CORBA_Any;
    any->setString(text);
    return any;
}

}  // namespace testsupport
