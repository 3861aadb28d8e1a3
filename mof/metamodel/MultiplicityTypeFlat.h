#pragma once

/* The flat functions of the MOF multiplicity, on the structure itself (as the owners'
   getMultiplicity functions hand it out). A null structure does nothing and answers 0.
   Booleans cross as 16-bit values: an argument is true when it is not 0. */

#include <stdint.h>

#include "mof/BrontisApi.h"

#ifdef __cplusplus
namespace mof {
struct _MultiplicityType;
}
typedef mof::_MultiplicityType MOF_MultiplicityType;
extern "C" {
#else
typedef struct MOF_MultiplicityType MOF_MultiplicityType;
#endif

BRONTIS_API void set_lower_MultiplicityType(MOF_MultiplicityType* s, int32_t value);
BRONTIS_API int32_t get_lower_MultiplicityType(MOF_MultiplicityType* s);
BRONTIS_API void set_upper_MultiplicityType(MOF_MultiplicityType* s, int32_t value);
BRONTIS_API int32_t get_upper_MultiplicityType(MOF_MultiplicityType* s);
BRONTIS_API void set_is_ordered_MultiplicityType(MOF_MultiplicityType* s, int16_t value);
BRONTIS_API int16_t get_is_ordered_MultiplicityType(MOF_MultiplicityType* s);
BRONTIS_API void set_is_unique_MultiplicityType(MOF_MultiplicityType* s, int16_t value);
BRONTIS_API int16_t get_is_unique_MultiplicityType(MOF_MultiplicityType* s);

#ifdef __cplusplus
}
#endif
