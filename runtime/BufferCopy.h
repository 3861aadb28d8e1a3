#pragma once

#include <cstdint>

#include <xercesc/util/XercesDefs.hpp>

// Copies for the flat functions that fill a caller's buffer.
namespace zel {

// The "VB" rule: answers the text's length (0 for null); for a non-null buffer and a
// positive size copies as strncpy with that size (NUL padding, no terminator when full).
int32_t copyToBuffer(const char* text, char* buffer, int32_t size);
// A wide text as narrow (UTF-8) text: for a non-null buffer and a positive size copies the
// whole characters that fit in size bytes (a NUL follows when there is room) and answers
// how many bytes; otherwise answers the length in bytes that the whole text needs.
int32_t copyWideToBuffer(const XMLCh* text, char* buffer, int32_t size);

}  // namespace zel
