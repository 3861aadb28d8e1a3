#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/QuellanApi.h"

// The classes whose part of one object a writing or reading step has already handled.
// A virtual base reached along several inheritance paths is so handled once, through
// whichever path reaches it first.
class QUELLAN_API VisitedPath {
public:
    // True the first time for a class name (and records it); false when already visited.
    bool enter(const char* className);
    // A step that finds the path empty handles the whole object: the generated classes then
    // call the own part of each class in the order the walk would reach it, entering no name.
    // A step that calls a base's step has entered its own name first, so a base never finds
    // the path empty.
    bool empty() const { return count_ == 0; }
    // Back to an empty path, before each top-level step of one object.
    void reset() {
        count_ = 0;
        more_.clear();
    }
    // "/" followed by each visited class name and "/"; the text stays until the next call of
    // text() on this thread.
    const std::string& text() const;

private:
    // A class and its bases rarely pass eight names; more go to the vector. The names are the
    // classes' own literals, so they outlive the path. The path lives on the stack of every
    // nested object written or read, so it is kept small.
    static constexpr size_t inlineNames = 8;
    const char* names_[inlineNames] = {};
    size_t count_ = 0;
    std::vector<const char*> more_;
};
