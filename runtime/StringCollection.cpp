/*
 * Keeps an ordered list of texts in which every entry is one heap block, the link first and the
 * characters right behind it. Additions all pass through Entry::make, which copies the caller's
 * text, and the list then takes the block. Removing a single entry unlinks it before deleting it.
 * Texts are compared byte by byte, so case matters.
 */
#include "runtime/StringCollection.h"

#include <cstring>
#include <new>

namespace {
auto equalTo(const char* text) {
    return [text](const auto& entry) { return std::strcmp(entry.text(), text) == 0; };
}
}  // namespace

// The prefix is copied without its NUL and the text with its own, so the two read as one string at
// entry + 1, where text() looks. Prefix "ab" and text "cd" take sizeof(Entry) + 2 + 2 + 1 bytes
// and read "abcd". Neither argument may be null, which is why Add and AddAt test theirs first.
StringCollection::Entry* StringCollection::Entry::make(const char* prefix, const char* text) {
    const size_t prefixLength = std::strlen(prefix);
    const size_t length = std::strlen(text);
    void* block = ::operator new(sizeof(Entry) + prefixLength + length + 1);
    auto* entry = new (block) Entry;
    char* copy = reinterpret_cast<char*>(entry + 1);
    std::memcpy(copy, prefix, prefixLength);
    std::memcpy(copy + prefixLength, text, length + 1);
    return entry;
}

StringCollection::~StringCollection() = default;

void StringCollection::Add(const char* text) {
    if (text) AddJoined("", text);
}

void StringCollection::AddAt(const char* text, int32_t position) {
    if (text) AddJoinedAt("", text, position);
}

void StringCollection::AddJoined(const char* prefix, const char* text) { list_.append(Entry::make(prefix, text)); }

void StringCollection::AddJoinedAt(const char* prefix, const char* text, int32_t position) {
    list_.insertAt(Entry::make(prefix, text), position);
}

const char* StringCollection::Item(int32_t position) const {
    Entry* entry = list_.at(position);
    return entry ? entry->text() : nullptr;
}

void StringCollection::Remove(const char* text) {
    if (!text) return;
    // Entries link only forward, so unlinking one in the middle needs its predecessor as well.
    Entry* prev = nullptr;
    if (Entry* entry = list_.find(equalTo(text), &prev)) delete list_.unlink(prev, entry);
}

void StringCollection::RemoveAt(int32_t position) {
    if (position < 1 || position > list_.count()) return;
    delete list_.unlinkAt(position);
}

void StringCollection::RemoveAll() { list_.clear(); }

int32_t StringCollection::IndexOf(const char* text) const {
    if (!text) return -1;
    int32_t position = 1;
    for (Entry* entry = list_.first(); entry; entry = entry->next, ++position)
        if (std::strcmp(entry->text(), text) == 0) return position;
    return -1;
}
