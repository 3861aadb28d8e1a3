#pragma once

#include "runtime/RefTablePtr.h"
#include "runtime/ZEL_Context.h"

namespace zel {

// Visits a context's tables in search order (the stack from the top, then the archive in
// the order tables were archived) until visit answers true; answers that table or null.
template <typename Visit>
RefTablePtr* findTable(const ZEL_Context& context, Visit visit) {
    for (RefTablePtr* table = context.GetRefTable(); table; table = table->getNext())
        if (visit(*table)) return table;
    if (RefTableArchive* archive = context.GetRefTableArchive())
        for (RefTablePtr* table = archive->GetArchiveList(); table; table = table->getNext())
            if (visit(*table)) return table;
    return nullptr;
}

}  // namespace zel
