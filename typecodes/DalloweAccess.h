#pragma once

// Internal: the ownership bookkeeping that type codes, collections and the registry share.

#include <cstddef>

#include "typecodes/CorbaTcBase.h"
#include "typecodes/Dallowe_ObjectColl.h"

struct DalloweAccess {
    // Whether a collection or an enclosing type code owns the type code.
    static bool isOwned(const CorbaTcBase& tc) { return tc.holder_ || tc.embedded_; }
    static bool isEmbedded(const CorbaTcBase& tc) { return tc.embedded_; }
    static void markEmbedded(CorbaTcBase& tc) { tc.embedded_ = true; }
    static Dallowe_ObjectColl* holder(const CorbaTcBase& tc) { return tc.holder_; }
    static void setHolder(CorbaTcBase& tc, Dallowe_ObjectColl* holder) { tc.holder_ = holder; }

    // Takes the type code out of its collection without destroying it.
    static void detach(CorbaTcBase& tc);
    // Takes the type code out of its collection and destroys it.
    static void destroyHeld(CorbaTcBase& tc);
    // Moves every member of one collection to the end of another.
    static void moveAll(Dallowe_ObjectColl& from, Dallowe_ObjectColl& to);
    // Destroys every member.
    static void clear(Dallowe_ObjectColl& coll);
};
