#pragma once

#include <cstdint>

#include "runtime/QuellanApi.h"
#include "runtime/SimpleCollection.h"

// The values of one multi-valued data-type attribute; it owns its members.
class QUELLAN_API ZEL_SimpleColl {
public:
    ZEL_SimpleColl() = default;
    virtual ~ZEL_SimpleColl();
    ZEL_SimpleColl(const ZEL_SimpleColl&) = delete;
    ZEL_SimpleColl& operator=(const ZEL_SimpleColl&) = delete;

    void Add(SimpleCollMemberBase* member) { list_.Add(member); }
    SimpleCollMemberBase* Item(int32_t position) const { return list_.Item(position); }
    // Destroys the member at position.
    void Remove(int32_t position) { list_.Remove(position); }
    int32_t Count() const { return list_.Count(); }

private:
    SimpleCollection list_;
};
