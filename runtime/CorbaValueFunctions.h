#pragma once

#include <stdint.h>

#include "runtime/QuellanApi.h"
#include "runtime/QuellanHandles.h"

// The flat interface of the any and type-code values. A null handle does nothing and
// answers 0 or null.
#ifdef __cplusplus
extern "C" {
#endif
// A new empty any; the caller destroys it with DestroyCORBA_Any.
QUELLAN_API CORBA_Any* CreateCORBA_Any(void);
QUELLAN_API void DestroyCORBA_Any(CORBA_Any* any);
// Each setter frees the text the any held. A null text leaves the any empty.
QUELLAN_API void setLong4CORBA_Any(CORBA_Any* any, int32_t value);
QUELLAN_API void setString4CORBA_Any(CORBA_Any* any, const char* text);
QUELLAN_API void setWString4CORBA_Any(CORBA_Any* any, const XMLCh* text);
// 0 (empty), 108 'l', 115 's' or 119 'w'.
QUELLAN_API int32_t getTp4CORBA_Any(CORBA_Any* any);
// The value of that kind (0 or null when the any holds another kind); texts stay the any's.
QUELLAN_API int32_t getLong4CORBA_Any(CORBA_Any* any);
QUELLAN_API const char* getString4CORBA_Any(CORBA_Any* any);
QUELLAN_API const XMLCh* getWString4CORBA_Any(CORBA_Any* any);
// A wide any becomes a narrow one (UTF-8; nothing is lost).
QUELLAN_API void WStringToStringCORBA_Any(CORBA_Any* any);

// The holder owns the type code from now on (destroying the one it held); answers it.
QUELLAN_API CORBA_TypeCode* setTC(CORBA_TypeCode* holder, CorbaTcBase* tc);
QUELLAN_API CorbaTcBase* getTC(CORBA_TypeCode* holder);
#ifdef __cplusplus
}  // extern "C"
#endif
