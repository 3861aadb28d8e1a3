#pragma once

// Marks what libquellan exports; everything else stays hidden.
#define QUELLAN_API __attribute__((visibility("default")))

#include <xercesc/util/XercesDefs.hpp>

static_assert(sizeof(XMLCh) == 2 && alignof(XMLCh) == alignof(char16_t),
              "the parser's text must be UTF-16 code units");
