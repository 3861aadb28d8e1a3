#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_ObjectColl.h"

// Bringing in the object of another document needs the DOM reader, which this library
// does not have yet: until then every pending placeholder fails to resolve.
ZEL_BaseObj* ZEL_ObjectColl::resolvePlaceholder(int32_t, ZEL_BaseObj* placeholder) {
    placeholder->getXLink().clear();
    return nullptr;
}
