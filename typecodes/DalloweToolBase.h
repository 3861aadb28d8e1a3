#pragma once

#include "typecodes/DalloweApi.h"

// Root of the data a client hangs on a type code (setToolPointerTC). The type code owns it
// and destroys it through this destructor. Defined inline so that a client that loads the
// library at run time can derive from it without linking it.
class DALLOWE_API DalloweToolBase {
public:
    DalloweToolBase() = default;
    DalloweToolBase(const DalloweToolBase&) = delete;
    DalloweToolBase& operator=(const DalloweToolBase&) = delete;
    virtual ~DalloweToolBase() = default;
};
