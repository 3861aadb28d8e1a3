#pragma once

// Whole documents read by either reader, and written again (tests/support/ReadDocument.h);
// the documents of other tools in the shared corpus (ZEL_CORPUS_DIR, empty when it is not
// beside the repository).

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/ReadDocument.h"
#include "tests/uml/UmlTestSupport.h"

namespace umltest {

inline const char* readerName(bool sax) { return sax ? "event-driven reader" : "DOM reader"; }

using ReadDocument = modeltest::ReadDocument<Uml>;

// A file of the shared corpus: its path, or "" when the corpus is not there.
inline std::string corpusFile(const char* name) {
    const std::string corpus = ZEL_CORPUS_DIR;
    return corpus.empty() ? "" : corpus + "/" + name;
}

inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace umltest
