#pragma once

#include <cstdint>
#include <memory>

#include "runtime/QuellanApi.h"
#include "runtime/SimpleCollection.h"

// The values of one multi-valued data-type attribute; it owns its members. An empty
// collection is one pointer: the list is made on the first insertion.
class QUELLAN_API ZEL_SimpleColl {
public:
    ZEL_SimpleColl() = default;
    ~ZEL_SimpleColl();
    ZEL_SimpleColl(const ZEL_SimpleColl&) = delete;
    ZEL_SimpleColl& operator=(const ZEL_SimpleColl&) = delete;

    void Add(SimpleCollMemberBase* member);
    SimpleCollMemberBase* Item(int32_t position) const { return list_ ? list_->Item(position) : nullptr; }
    // Destroys the member at position.
    void Remove(int32_t position) {
        if (list_) list_->Remove(position);
    }
    int32_t Count() const { return list_ ? list_->Count() : 0; }

private:
    std::unique_ptr<SimpleCollection> list_;
};
