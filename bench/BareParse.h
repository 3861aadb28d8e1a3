#pragma once

// The XML parser alone over a document file, with the system's parser settings and no work
// of ours: the floor that the readers are measured against. As a reader's import is, the
// parse is timed from making the parser to releasing it (and the tree it built), after a
// warm-up over the warm-up's document (see bench::warmUp).

#include <string>

#include "bench/Measured.h"

namespace bench {

// Builds the whole DOM tree (heldBytes: the tree, before it is released).
Measured bareDomParse(const std::string& path, const std::string& warmPath);
// Delivers every event to a handler that does nothing.
Measured bareSaxParse(const std::string& path, const std::string& warmPath);

}  // namespace bench
