/*
 * Forwards C calls to the any and type-code objects, testing the handle first so that no method is
 * called through a null pointer.
 */
#include "runtime/CorbaValueFunctions.h"

#include "runtime/CORBA_Any.h"
#include "runtime/CORBA_TypeCode.h"

CORBA_Any* CreateCORBA_Any() { return new CORBA_Any; }
// Deleting null does nothing, so no test is needed here.
void DestroyCORBA_Any(CORBA_Any* any) { delete any; }

void setLong4CORBA_Any(CORBA_Any* any, int32_t value) {
    if (any) any->setLong(value);
}
void setString4CORBA_Any(CORBA_Any* any, const char* text) {
    if (any) any->setString(text);
}
void setWString4CORBA_Any(CORBA_Any* any, const XMLCh* text) {
    if (any) any->setWString(text);
}
// The 0 for a null handle is also the kind of an empty any.
int32_t getTp4CORBA_Any(CORBA_Any* any) { return any ? any->getTp() : 0; }
int32_t getLong4CORBA_Any(CORBA_Any* any) { return any ? any->getLong() : 0; }
const char* getString4CORBA_Any(CORBA_Any* any) { return any ? any->getString() : nullptr; }
const XMLCh* getWString4CORBA_Any(CORBA_Any* any) { return any ? any->getWString() : nullptr; }
void WStringToStringCORBA_Any(CORBA_Any* any) {
    if (any) any->WStringToString();
}

// Answers the holder, not the type code; with a null holder, tc is not touched.
CORBA_TypeCode* setTC(CORBA_TypeCode* holder, CorbaTcBase* tc) {
    if (holder) holder->setTC(tc);
    return holder;
}
CorbaTcBase* getTC(CORBA_TypeCode* holder) { return holder ? holder->getTC() : nullptr; }
