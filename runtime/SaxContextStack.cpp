/*
 * Chains handlers through their own below_ field, so a push allocates nothing and a handler can
 * sit on the stack only once.
 */
#include "runtime/SaxContextStack.h"

#include "runtime/SaxBase.h"

SaxContextStack::~SaxContextStack() {
    while (first_) pop();
}

void SaxContextStack::push(SaxBase* handler) {
    handler->below_ = first_;
    first_ = handler;
}

SaxBase* SaxContextStack::pop() {
    SaxBase* handler = first_;
    if (!handler) return nullptr;
    first_ = handler->below_;
    handler->below_ = nullptr;
    return handler;
}
