#pragma once

// Every type-code class of libdallowe and its factory. The flat functions for clients
// that cannot use the classes are declared apart, in "typecodes/DalloweFlat.h".

#include "typecodes/CorbaTcAlias.h"
#include "typecodes/CorbaTcArray.h"
#include "typecodes/CorbaTcBase.h"
#include "typecodes/CorbaTcEnum.h"
#include "typecodes/CorbaTcExcept.h"
#include "typecodes/CorbaTcObjRef.h"
#include "typecodes/CorbaTcPrimitive.h"
#include "typecodes/CorbaTcSequence.h"
#include "typecodes/CorbaTcString.h"
#include "typecodes/CorbaTcStruct.h"
#include "typecodes/CorbaTcUnion.h"
#include "typecodes/DalloweFactory.h"
#include "typecodes/DalloweToolBase.h"
#include "typecodes/Dallowe_ObjectColl.h"
