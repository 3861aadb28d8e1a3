#pragma once

/* Marks what libquellan exports; everything else stays hidden. Also read by C clients. */
#define QUELLAN_API __attribute__((visibility("default")))
// Members of exported classes that only the library itself calls, kept out of the export list.
#define QUELLAN_INTERNAL __attribute__((visibility("hidden")))

#ifdef __cplusplus
#include <xercesc/util/XercesDefs.hpp>

static_assert(sizeof(XMLCh) == 2 && alignof(XMLCh) == alignof(char16_t),
              "the parser's text must be UTF-16 code units");
#else
#include <stdint.h>

/* A UTF-16 code unit, as the parser's own XMLCh in C++. */
typedef uint16_t XMLCh;
#endif
