#pragma once

#include <cstddef>

namespace zel {

// Room for any id that nextXmiId writes, its terminating null included.
constexpr size_t kXmiIdRoom = 32;

// Writes the next new id into text (kXmiIdRoom bytes) and answers its length; see
// Generate_xmi_id for its form.
size_t nextXmiId(char* text);

}  // namespace zel
