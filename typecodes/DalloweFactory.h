#pragma once

#include "typecodes/DalloweApi.h"
#include "typecodes/DalloweHandles.h"

#ifdef __cplusplus
extern "C" {
#endif

// A new default-constructed type code of the class whose name ("CorbaTcEnum") or XMI tag
// ("XMI.CorbaTcEnum") equals the text exactly; null for null and for any other text
// (CorbaTcBase itself included). The caller owns it and destroys it with DalloweDestroy.
DALLOWE_API CorbaTcBase* DalloweCreate(const char* name) DALLOWE_NOEXCEPT;

// Destroys the type code (taking it out of the collection that holds it, if any). Null
// and the member that an exception holds by value are ignored.
DALLOWE_API void DalloweDestroy(CorbaTcBase* tc) DALLOWE_NOEXCEPT;

#ifdef __cplusplus
}  // extern "C"
#endif
