#pragma once

// What a model holds: its objects by class (parts and values held by value included), by
// package, and its references, so that two models can be compared after a round trip. It
// walks every feature of every object through the library's generated feature walk, without
// recursion, so that models of any depth can be walked.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class ZEL_BaseObj;

namespace sample {

class DocumentObjects;

struct Census {
    std::map<std::string, int64_t> byClass;
    // Objects below each element that a top-level namespace owns, by its name, in order; what
    // stands outside them (the top-level objects, their other parts) under "".
    std::vector<std::pair<std::string, int64_t>> byPackage;
    int64_t objects = 0;
    int64_t references = 0;  // reference texts held, single and multi-valued
    int64_t resolved = 0;    // of them, those that name an object (counted only when asked)

    bool operator==(const Census& other) const {
        return byClass == other.byClass && byPackage == other.byPackage && objects == other.objects &&
               references == other.references && resolved == other.resolved;
    }
    bool operator!=(const Census& other) const { return !(*this == other); }
};

// Looks a reference text up; true when it names an object.
using Resolver = std::function<bool(const char* reference)>;
// Told of each object as the walk meets it.
using ObjectMet = std::function<void(ZEL_BaseObj& object)>;

// Walks every object below the top-level objects, depth first: an object, then its features
// in the feature walk's order, each part or value held by value walked whole where it stands
// (a placeholder is resolved as its composition hands it out). With resolve, every reference
// is also looked up as it is met: through the objects' tables, which search the reference
// tables of the UML context (the document's table must be on its stack), or, when byText is
// given, by it.
Census takeCensus(const DocumentObjects& objects, bool resolve, const Resolver& byText = nullptr,
                  const ObjectMet& met = nullptr);

}  // namespace sample
