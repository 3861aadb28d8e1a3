// The members of mof::AssociationEnd written by hand, and the free function over them.
#include <cstring>

#include "mof/metamodel/MofFunctions.h"
#include "mof/model/Association.h"
#include "mof/model/AssociationEnd.h"

namespace mof {

AssociationEnd* AssociationEnd::otherEnd() {
    const char* id = getXid();
    auto* association = ModelFrame::partner<Association>(getContainer(), "Association");
    if (!association) return nullptr;
    ZEL_ObjectColl& ends = association->getContents();
    const int32_t count = ends.Count();
    // Positions start at 1. With ends A and B, asked on A, position 1 has the same id and is
    // passed over, and position 2 is returned.
    for (int32_t position = 1; position <= count; ++position) {
        auto* end = ModelFrame::partner<AssociationEnd>(ends.Item(position), "AssociationEnd");
        // The null test comes first because an item of another kind gives no end to ask for an id.
        if (end && std::strcmp(end->getXid(), id) != 0) return end;
    }
    return nullptr;
}

// Null has two meanings here: the element is no AssociationEnd, or it has no other end.
BRONTIS_API AssociationEnd* otherEnd(ModelElement* element) {
    auto* end = ModelFrame::partner<AssociationEnd>(element, "AssociationEnd");
    return end ? end->otherEnd() : nullptr;
}

}  // namespace mof
