#pragma once

#include "typecodes/DalloweApi.h"

struct CorbaTcBase;

extern "C" {

// A new default-constructed type code of the class whose name ("CorbaTcEnum") or XMI tag
// ("XMI.CorbaTcEnum") equals the text exactly; null for null and for any other text
// (CorbaTcBase itself included). The caller owns it and destroys it with DalloweDestroy.
DALLOWE_API CorbaTcBase* DalloweCreate(const char* name) noexcept;

// Destroys the type code (taking it out of the collection that holds it, if any). Null
// and the member that an exception holds by value are ignored.
DALLOWE_API void DalloweDestroy(CorbaTcBase* tc) noexcept;

}  // extern "C"
