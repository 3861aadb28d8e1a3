#pragma once

// A look at a model through the flat C functions, found with dlopen and dlsym as a client
// that cannot use the classes finds them.

#include <cstdint>
#include <string>
#include <vector>

class ZEL_BaseObj;

namespace sample {

struct FlatView {
    std::string error;  // empty when every library and function was found
    struct Stereotype {
        std::string name;
        int32_t extended = 0;  // elements it names
        int32_t resolved = 0;  // of them, found in the document's table
    };
    std::vector<Stereotype> stereotypes;
    int32_t classes = 0;  // objects of class Class in the UML context's tables
};

// The stereotypes that the namespaces below the model own, and the classes of the document
// whose table is on top of the UML context's stack.
FlatView viewThroughFlatFunctions(ZEL_BaseObj* model);

}  // namespace sample
