#pragma once

#include "runtime/QuellanApi.h"

class SaxBase;

// The element handlers of one event-driven parse, innermost on top. It keeps the handlers
// without owning them.
class QUELLAN_API SaxContextStack {
public:
    SaxContextStack() = default;
    ~SaxContextStack();  // releases the nodes, not the handlers
    SaxContextStack(const SaxContextStack&) = delete;
    SaxContextStack& operator=(const SaxContextStack&) = delete;

    void push(SaxBase* handler);
    // Unlinks the top handler and answers it (null when empty).
    SaxBase* pop();
    SaxBase* top() const;
    bool empty() const { return first_ == nullptr; }

private:
    struct Node {
        SaxBase* handler;
        Node* next;
        static void* operator new(size_t bytes);
        static void operator delete(void* block, size_t bytes);
    };
    Node* first_ = nullptr;
};
