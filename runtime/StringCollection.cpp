#include "runtime/StringCollection.h"

#include <cstring>

namespace {
auto equalTo(const char* text) {
    return [text](const auto& entry) { return std::strcmp(entry.text.get(), text) == 0; };
}
}  // namespace

StringCollection::~StringCollection() = default;

void StringCollection::Add(const char* text) {
    if (!text) return;
    auto* entry = new Entry;
    entry->text.set(text);
    list_.append(entry);
}

void StringCollection::AddAt(const char* text, int32_t position) {
    if (!text) return;
    auto* entry = new Entry;
    entry->text.set(text);
    list_.insertAt(entry, position);
}

const char* StringCollection::Item(int32_t position) const {
    Entry* entry = list_.at(position);
    return entry ? entry->text.get() : nullptr;
}

void StringCollection::Remove(const char* text) {
    if (!text) return;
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
        if (std::strcmp(entry->text.get(), text) == 0) return position;
    return -1;
}
