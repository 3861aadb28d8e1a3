#pragma once

#include <memory>

#include "runtime/CORBA_Any.h"
#include "runtime/ZEL_SimpleColl.h"

namespace zel {

// An any owned by the model object that holds it. Never null: a null any handed to set
// leaves a new empty one in its place.
class OwnedAny {
public:
    OwnedAny() : any_(new CORBA_Any) {}
    ~OwnedAny() { delete any_; }
    OwnedAny(const OwnedAny&) = delete;
    OwnedAny& operator=(const OwnedAny&) = delete;

    CORBA_Any* get() const { return any_; }
    CORBA_Any& value() const { return *any_; }
    // Takes any; the one held before is destroyed, unless it is the same one.
    void set(CORBA_Any* any) {
        if (any == any_) return;
        CORBA_Any* next = any ? any : new CORBA_Any;
        delete any_;
        any_ = next;
    }

private:
    CORBA_Any* any_;
};

// The anys of a collection-valued feature, with the one the event-driven reader is filling:
// that one belongs to the holder until it is stored, so a read that stops in between leaks
// nothing.
class AnyValues {
public:
    AnyValues() = default;
    AnyValues(const AnyValues&) = delete;
    AnyValues& operator=(const AnyValues&) = delete;

    ZEL_SimpleColl& collection() { return values_; }
    // A new empty any, held here until store takes it; one made before and not stored goes.
    CORBA_Any* fresh() {
        pending_.reset(new CORBA_Any);
        return pending_.get();
    }
    // Appends the value, taking it, when it is an any (the one fresh made, or another);
    // false for anything else, which stays the caller's.
    bool store(ZEL_SubstitutableBase* value) {
        if (value && pending_ && value == static_cast<ZEL_SubstitutableBase*>(pending_.get())) {
            values_.Add(pending_.release());
            return true;
        }
        auto* any = dynamic_cast<CORBA_Any*>(value);
        if (!any) return false;
        values_.Add(any);
        return true;
    }

private:
    ZEL_SimpleColl values_;
    std::unique_ptr<CORBA_Any> pending_;
};

}  // namespace zel
