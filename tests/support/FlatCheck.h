#pragma once

/* What the C tests of a model library's flat functions share: the count of failed checks,
   the check, and the lookup of a function, typed as its header declares it. */

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "runtime/QuellanHandles.h"

static int failures = 0;

#define CHECK(condition)                                                      \
    do {                                                                      \
        if (!(condition)) {                                                   \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                       \
        }                                                                     \
    } while (0)

/* The function of that name in the library, typed as the header declares it. */
#define LOOKUP(library, name) __typeof__(&name) f_##name = (__typeof__(&name))dlsym(library, #name); \
    CHECK(f_##name != NULL)

typedef ZEL_BaseObj* (*CreateFunction)(const char*);
typedef void (*DestroyFunction)(ZEL_BaseObj*);

static inline int same(const char* text, const char* expected) { return text && strcmp(text, expected) == 0; }
