/*
 * Makes the member list only when a non-null value arrives, then appends to it.
 */
#include "runtime/ZEL_SimpleColl.h"

#include "runtime/SimpleCollMembers.h"

ZEL_SimpleColl::~ZEL_SimpleColl() = default;

void ZEL_SimpleColl::Add(SimpleCollMemberBase* member) {
    if (!member) return;
    if (!list_) list_ = std::make_unique<SimpleCollection>();
    list_->Add(member);
}
