#pragma once

// What a UML model holds, taken by walking every object through the generated feature walk:
// its objects and held values by class, and every feature of each, with each reference given
// as the object it names. Two models read from different documents compare equal when they
// hold the same objects, values and references.
//
// An object is known by its place, not by its id: a top-level object by its position ("#2"),
// a part by its owner's key, the feature and its position ("#2/Namespace.ownedElement[3]"),
// a held value by its owner's key and the feature. A reference is shown as the key of the
// object it names, so that documents that give their objects other ids can be compared.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ZEL_BaseObj;

namespace umltest {

struct Census {
    std::map<std::string, int64_t> objects;  // top-level objects and parts, by class
    std::map<std::string, int64_t> values;   // values held by value (expressions, multiplicities), by class
    // Key -> its class, then one line per feature: "label=value" ("label->key" for a reference).
    std::map<std::string, std::vector<std::string>> entries;
    // References that name no object: "key label->text".
    std::vector<std::string> dangling;
};

// With ids, each object's own xmi id, uuid and extension id are features too.
Census takeCensus(const std::vector<ZEL_BaseObj*>& topLevel, bool withIds);

// "" when both hold the same; otherwise the first differences, one a line.
std::string censusDifference(const Census& expected, const Census& found, size_t shown = 8);

}  // namespace umltest
