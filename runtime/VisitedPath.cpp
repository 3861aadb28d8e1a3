#include "runtime/VisitedPath.h"

bool VisitedPath::enter(const char* className) {
    std::string segment = "/";
    segment += className;
    segment += '/';
    if (path_.find(segment) != std::string::npos) return false;
    path_.append(segment, 1, std::string::npos);
    return true;
}
