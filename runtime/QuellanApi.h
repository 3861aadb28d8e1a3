#pragma once

/* Marks what libquellan exports; everything else stays hidden. Also read by C clients. */
#define QUELLAN_API __attribute__((visibility("default")))

#ifdef __cplusplus
#include <xercesc/util/XercesDefs.hpp>

static_assert(sizeof(XMLCh) == 2 && alignof(XMLCh) == alignof(char16_t),
              "the parser's text must be UTF-16 code units");
#else
#include <stdint.h>

/* A UTF-16 code unit, as the parser's own XMLCh in C++. */
typedef uint16_t XMLCh;
#endif
