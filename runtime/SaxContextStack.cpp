#include "runtime/SaxContextStack.h"

#include "runtime/SaxPool.h"

void* SaxContextStack::Node::operator new(size_t bytes) { return saxpool::allocate(bytes); }
void SaxContextStack::Node::operator delete(void* block, size_t bytes) { saxpool::release(block, bytes); }

SaxContextStack::~SaxContextStack() {
    while (first_) pop();
}

void SaxContextStack::push(SaxBase* handler) { first_ = new Node{handler, first_}; }

SaxBase* SaxContextStack::pop() {
    Node* node = first_;
    if (!node) return nullptr;
    first_ = node->next;
    SaxBase* handler = node->handler;
    delete node;
    return handler;
}

SaxBase* SaxContextStack::top() const { return first_ ? first_->handler : nullptr; }
