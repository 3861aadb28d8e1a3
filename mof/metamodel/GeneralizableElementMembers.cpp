// The members of mof::GeneralizableElement written by hand, and the free function over them.
#include <string>
#include <unordered_set>
#include <vector>

#include "mof/MofEntry.h"
#include "mof/metamodel/MofFunctions.h"
#include "mof/model/GeneralizableElement.h"

namespace mof {

// Depth first without recursion: a chain of supertypes may be as long as a document makes it.
ZEL_ReferenceColl* GeneralizableElement::allSupertypes() {
    ZEL_ReferenceColl& result = allSupertypesResult;
    result.Flush();
    std::unordered_set<std::string> listed;
    struct Visit {
        GeneralizableElement* element;
        int32_t next;   // the position of the supertype to take next
        int32_t count;  // taken once, on entering the element
    };
    std::vector<Visit> path;
    auto enter = [&](GeneralizableElement& element) {
        result.SetRefTable(element.getRefTable());
        path.push_back({&element, 1, element.getSupertypes().Count()});
    };
    enter(*this);
    while (!path.empty()) {
        Visit& visit = path.back();
        if (visit.next > visit.count) {
            path.pop_back();
            continue;
        }
        const int32_t position = visit.next++;
        const ZEL_ReferenceColl& supertypes = visit.element->getSupertypes();
        const char* reference = supertypes.ItemRef(position);
        if (!reference || !listed.insert(reference).second) continue;
        result.AddRefTo(reference);
        auto* supertype =
            ModelFrame::partner<GeneralizableElement>(supertypes.ReferencedItem(position), "GeneralizableElement");
        if (supertype) enter(*supertype);
    }
    return &result;
}

BRONTIS_API ZEL_ReferenceColl* allSupertypes(ModelElement* element) {
    auto* general = ModelFrame::partner<GeneralizableElement>(element, "GeneralizableElement");
    return general ? general->allSupertypes() : nullptr;
}

}  // namespace mof
