/*
 * Keeps the pointers handed over in arrival order and passes each to UMLDestroy when the list is
 * cleared or destroyed; both ways of handing over meet in add().
 */
#include "examples/DocumentObjects.h"

#include "uml/management/UmlEntry.h"

namespace sample {

DocumentObjects::~DocumentObjects() { clear(); }

void DocumentObjects::add(ZEL_BaseObj* object) {
    if (!object) return;
    items_.push_back(object);
    if (onAdd) onAdd(items_.size());
}

void DocumentObjects::clear() {
    for (ZEL_BaseObj* object : items_) UMLDestroy(object);
    items_.clear();
}

bool DocumentObjects::storeContainedObject(const XMLCh*, ZEL_BaseObj* object) {
    add(object);
    return object != nullptr;
}

}  // namespace sample
