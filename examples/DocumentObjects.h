#pragma once

// The top-level objects of one document, in document order. It owns them and destroys them
// with the UML library. It is also the owner that the event-driven reader hands each
// top-level object to, so that both readers fill the same kind of list.

#include <cstddef>
#include <functional>
#include <vector>

#include "runtime/ZEL_BaseObj.h"

namespace sample {

class DocumentObjects : public ZEL_BaseObj {
public:
    DocumentObjects() = default;
    ~DocumentObjects() override;
    DocumentObjects(const DocumentObjects&) = delete;
    DocumentObjects& operator=(const DocumentObjects&) = delete;

    // Takes the object over (null is ignored).
    void add(ZEL_BaseObj* object);
    const std::vector<ZEL_BaseObj*>& items() const { return items_; }
    size_t size() const { return items_.size(); }
    // Destroys every object now.
    void clear();

    // Called after each object taken, with the number held (for a progress line).
    std::function<void(size_t)> onAdd;

    // The event-driven reader's hand-over: every top-level object is taken, whatever the role.
    bool storeContainedObject(const XMLCh* role, ZEL_BaseObj* object) override;

private:
    std::vector<ZEL_BaseObj*> items_;
};

}  // namespace sample
