#pragma once

// Memory for the event-driven reader's handlers, their tags and texts, and the links of its
// handler stack. Blocks come back to free lists by size, so that a parse reuses the same few
// blocks for every element instead of asking the heap for each; once a parse has released
// every handler, the lists go back to the heap. Internal to the library; one thread at a time.

#include <cstddef>

#include <xercesc/util/XercesDefs.hpp>

namespace saxpool {

void* allocate(size_t bytes);
void release(void* block, size_t bytes);
// Hands every free block back to the heap.
void trim();

}  // namespace saxpool

// A text copied into the handler that holds it (an element's tag, its character data), or
// into a pooled block when it is longer than nearly every tag; the empty text when none was set.
class SaxName {
public:
    SaxName() { inline_[0] = 0; }
    explicit SaxName(const XMLCh* text) { assign(text); }
    ~SaxName();
    SaxName(const SaxName&) = delete;
    SaxName& operator=(const SaxName&) = delete;

    void assign(const XMLCh* text);
    void append(const XMLCh* text, size_t length);
    const XMLCh* c_str() const { return text_; }

private:
    static constexpr size_t kInline = 56;  // units, the null included

    void reserve(size_t length);

    XMLCh* text_ = inline_;
    size_t length_ = 0;
    size_t capacity_ = kInline;
    XMLCh inline_[kInline];  // only what is set is written
};
