/*
 * Serves small blocks from free lists kept by size class and builds a growable, null-terminated
 * text on top of them. A freed block's own first bytes hold the link to the next free one, so the
 * lists need no memory of their own. A name starts in its inline buffer and moves to a block only
 * when it outgrows that.
 */
#include "runtime/SaxPool.h"

#include <cstring>
#include <new>
#include <string>

#include "runtime/xmltext/XmlText.h"

namespace saxpool {
namespace {

constexpr size_t kGrain = 16;
constexpr size_t kClasses = 32;  // blocks up to 512 bytes are pooled; larger ones are not

struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* freeLists[kClasses];

// Rounds up to a multiple of 16: 17 bytes fall in class 1, a 32-byte block; 512 in class 31, the
// last pooled one.
size_t classOf(size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGrain; }

}  // namespace

void* allocate(size_t bytes) {
    const size_t c = classOf(bytes);
    if (c >= kClasses) return ::operator new(bytes);
    if (FreeBlock* block = freeLists[c]) {
        freeLists[c] = block->next;
        return block;
    }
    return ::operator new((c + 1) * kGrain);
}

// bytes must be the size given to allocate, since it alone selects the list.
void release(void* block, size_t bytes) {
    if (!block) return;
    const size_t c = classOf(bytes);
    if (c >= kClasses) return ::operator delete(block);
    freeLists[c] = new (block) FreeBlock{freeLists[c]};
}

void trim() {
    for (FreeBlock*& list : freeLists)
        while (FreeBlock* block = list) {
            list = block->next;
            ::operator delete(block);
        }
}

}  // namespace saxpool

SaxName::~SaxName() {
    if (text_ != inline_) saxpool::release(text_, capacity_ * sizeof(XMLCh));
}

void SaxName::assign(const XMLCh* text) {
    length_ = 0;
    if (!text) {
        text_[0] = 0;
        return;
    }
    append(text, xmltext::wideLength(text));
}

void SaxName::append(const XMLCh* text, size_t length) {
    reserve(length_ + length);
    if (length) std::memcpy(text_ + length_, text, length * sizeof(XMLCh));
    length_ += length;
    text_[length_] = 0;
}

void SaxName::reserve(size_t length) {
    // Equality must grow too, as the null needs a unit: 55 units fit inline, 56 move to a capacity
    // of 112.
    if (length < capacity_) return;
    size_t capacity = 2 * capacity_;
    while (capacity <= length) capacity *= 2;
    auto* text = static_cast<XMLCh*>(saxpool::allocate(capacity * sizeof(XMLCh)));
    if (length_) std::memcpy(text, text_, length_ * sizeof(XMLCh));
    if (text_ != inline_) saxpool::release(text_, capacity_ * sizeof(XMLCh));
    text_ = text;
    capacity_ = capacity;
}
