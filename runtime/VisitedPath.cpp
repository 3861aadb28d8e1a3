/*
 * Records class names in the order of their first visit and refuses repeats. The array fills first
 * and the vector takes the rest, so reading one after the other keeps that order.
 */
#include "runtime/VisitedPath.h"

#include <cstring>

namespace {

// Names mostly come as the same literal; the first letter settles most of the others.
bool sameName(const char* visited, const char* name) {
    return visited == name || (visited[0] == name[0] && std::strcmp(visited, name) == 0);
}

}  // namespace

bool VisitedPath::enter(const char* className) {
    // count_ covers both stores, so it is capped for the array: with ten names, eight are here and
    // two in more_.
    const size_t inlined = count_ < inlineNames ? count_ : inlineNames;
    for (size_t i = 0; i < inlined; ++i)
        if (sameName(names_[i], className)) return false;
    for (const char* name : more_)
        if (sameName(name, className)) return false;
    if (count_ < inlineNames) names_[count_] = className;
    else more_.push_back(className);
    ++count_;
    return true;
}

const std::string& VisitedPath::text() const {
    // All paths on a thread share this buffer, so the text of one path replaces that of another.
    static thread_local std::string text;
    text.assign(1, '/');
    const size_t inlined = count_ < inlineNames ? count_ : inlineNames;
    for (size_t i = 0; i < inlined; ++i) text.append(names_[i]).push_back('/');
    for (const char* name : more_) text.append(name).push_back('/');
    return text;
}
