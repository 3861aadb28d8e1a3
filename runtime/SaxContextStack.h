#pragma once

#include "runtime/QuellanApi.h"

class SaxBase;

// The element handlers of one event-driven parse, innermost on top. It keeps the handlers
// without owning them, each linked to the one below it through the handler itself.
class QUELLAN_API SaxContextStack {
public:
    SaxContextStack() = default;
    ~SaxContextStack();  // unlinks the handlers, and destroys none
    SaxContextStack(const SaxContextStack&) = delete;
    SaxContextStack& operator=(const SaxContextStack&) = delete;

    void push(SaxBase* handler);
    // Unlinks the top handler and answers it (null when empty).
    SaxBase* pop();
    SaxBase* top() const { return first_; }
    bool empty() const { return first_ == nullptr; }

private:
    SaxBase* first_ = nullptr;
};
