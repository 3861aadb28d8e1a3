#include "typecodes/TypeCodeRegistry.h"

#include <unordered_set>

#include "typecodes/DalloweAccess.h"

namespace dallowe::registry {

namespace {

// Plain pointers and flags, so that they are set before any code of the library runs
// and stay readable after the unload step below has run.
std::unordered_set<CorbaTcBase*>* listed = nullptr;
bool unloaded = false;

struct Unload {
    ~Unload() {
        unloaded = true;
        // Each step destroys one listed type code through its collection, and with it
        // whatever it holds, which leaves the list in turn.
        while (listed && !listed->empty()) {
            CorbaTcBase* tc = *listed->begin();
            if (DalloweAccess::holder(*tc)) DalloweAccess::destroyHeld(*tc);
            else listed->erase(tc);
        }
        delete listed;
        listed = nullptr;
    }
} unload;

}  // namespace

void enter(CorbaTcBase* tc) {
    if (unloaded) return;
    if (!listed) listed = new std::unordered_set<CorbaTcBase*>();
    listed->insert(tc);
}

void leave(CorbaTcBase* tc) {
    if (listed) listed->erase(tc);
}

}  // namespace dallowe::registry
