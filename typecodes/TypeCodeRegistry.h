#pragma once

// Internal: the process-wide list of type codes that collections hold under an id. It
// owns nothing: when the library is unloaded it has each listed type code destroyed by
// the collection that holds it, so nothing is destroyed twice and no collection is left
// holding a destroyed member.

struct CorbaTcBase;

namespace dallowe::registry {

void enter(CorbaTcBase* tc);
void leave(CorbaTcBase* tc);

}  // namespace dallowe::registry
