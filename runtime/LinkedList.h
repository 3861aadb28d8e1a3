#pragma once

#include <cstdint>

namespace zel {

// The singly linked list under the runtime's collections: it owns its nodes (each has a
// `next` member) and answers positions counted from 1. A position of 1 or less means the
// first node, one above the count none. It remembers where the last positional lookup
// ended, so that a walk by position over the whole list stays linear.
template <typename Node>
class LinkedList {
public:
    LinkedList() = default;
    ~LinkedList() { clear(); }
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;

    Node* first() const { return first_; }
    int32_t count() const { return count_; }

    void append(Node* node) {
        node->next = nullptr;
        if (last_) last_->next = node;
        else first_ = node;
        last_ = node;
        ++count_;
    }

    // The node ends up at position: the front for 1 or less, the end above the count.
    void insertAt(Node* node, int32_t position) {
        if (position > count_) return append(node);
        if (position <= 1 || !first_) {
            node->next = first_;
            first_ = node;
            if (!last_) last_ = node;
            ++count_;
        } else {
            Node* prev = at(position - 1);
            node->next = prev->next;
            prev->next = node;
            ++count_;
        }
        forgetCursor();
    }

    Node* at(int32_t position) const {
        if (!first_ || position > count_) return nullptr;
        if (position < 1) position = 1;
        Node* node = first_;
        int32_t here = 1;
        if (cursorNode_ && cursorPosition_ <= position) {
            node = cursorNode_;
            here = cursorPosition_;
        }
        for (; here < position; ++here) node = node->next;
        cursorPosition_ = here;
        cursorNode_ = node;
        return node;
    }

    // The first node that matches, with its predecessor (null for the first node).
    template <typename Match>
    Node* find(Match match, Node** prev) const {
        Node* before = nullptr;
        for (Node* node = first_; node; before = node, node = node->next) {
            if (match(*node)) {
                if (prev) *prev = before;
                return node;
            }
        }
        return nullptr;
    }

    // Takes node (whose predecessor is prev) out of the list; the caller disposes of it.
    Node* unlink(Node* prev, Node* node) {
        if (prev) prev->next = node->next;
        else first_ = node->next;
        if (last_ == node) last_ = prev;
        node->next = nullptr;
        --count_;
        forgetCursor();
        return node;
    }

    // Takes the node at position out (by the position rule); null when none.
    Node* unlinkAt(int32_t position) {
        if (!first_ || position > count_) return nullptr;
        if (position <= 1) return unlink(nullptr, first_);
        Node* prev = at(position - 1);
        return unlink(prev, prev->next);
    }

    // Hands every node, still linked, to the caller; the list is empty after.
    Node* release() {
        Node* node = first_;
        first_ = last_ = nullptr;
        count_ = 0;
        forgetCursor();
        return node;
    }

    // Deletes every node.
    void clear() {
        Node* node = first_;
        first_ = last_ = nullptr;
        count_ = 0;
        forgetCursor();
        while (node) {
            Node* after = node->next;
            delete node;
            node = after;
        }
    }

private:
    void forgetCursor() { cursorNode_ = nullptr; }

    Node* first_ = nullptr;
    Node* last_ = nullptr;
    int32_t count_ = 0;
    mutable int32_t cursorPosition_ = 0;
    mutable Node* cursorNode_ = nullptr;
};

}  // namespace zel
