#pragma once

/* The scalar kinds of simple-collection members, for C and C++ alike. */

#ifndef __cplusplus
#include <stdbool.h>
#endif
#include <stdint.h>

// The scalar kinds: name, tag (SimpleKind, runtime/SimpleCollMembers.h), the type the flat
// functions pass, the type held.
// Kinds that hold the same type can be read through each other's getters.
#define ZEL_SIMPLE_SCALAR_KINDS(X)                 \
    X(Int, SimpleInt, int32_t, int32_t)            \
    X(Long, SimpleLong, int32_t, int32_t)          \
    X(ULong, SimpleULong, uint32_t, uint32_t)      \
    X(Float, SimpleFloat, float, float)            \
    X(Double, SimpleDouble, double, double)        \
    X(LDouble, SimpleLDouble, long double, double) \
    X(Int64, SimpleInt64, int64_t, int64_t)        \
    X(Bool, SimpleBool, bool, bool)                \
    X(Char, SimpleChar, char, char)                \
    X(UChar, SimpleUChar, unsigned char, unsigned char) \
    X(Short, SimpleShort, int16_t, int16_t)        \
    X(UShort, SimpleUShort, uint16_t, uint16_t)
