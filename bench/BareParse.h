#pragma once

// The XML parser alone over a document file, with the system's parser settings and no work
// of ours: the floor that the readers are measured against.

#include <string>

#include "bench/Measured.h"

namespace bench {

// Builds the whole DOM tree and keeps it until the step ends (heldBytes: the tree).
Measured bareDomParse(const std::string& path);
// Delivers every event to a handler that does nothing.
Measured bareSaxParse(const std::string& path);

}  // namespace bench
