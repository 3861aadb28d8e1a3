#pragma once

#include <string>

#include "runtime/QuellanApi.h"

// The classes whose part of one object a writing or reading step has already handled.
// A virtual base reached along several inheritance paths is so handled once, through
// whichever path reaches it first.
class QUELLAN_API VisitedPath {
public:
    // True the first time for a class name (and records it); false when already visited.
    bool enter(const char* className);
    // Back to an empty path, before each top-level step of one object.
    void reset() { path_.assign(1, '/'); }
    // "/" followed by each visited class name and "/".
    const std::string& text() const { return path_; }

private:
    std::string path_ = "/";
};
