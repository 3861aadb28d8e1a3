#pragma once

// Helpers of the MOF tests: the model libraries' helpers (tests/support/ModelTestSupport.h)
// for the MOF library.

#include <string>
#include <vector>

#include "mof/MofClasses.h"
#include "mof/MofEntry.h"
#include "tests/support/ModelTestSupport.h"

namespace moftest {

struct Mof {
    static ZEL_BaseObj* create(const char* name) { return MOFCreate(name); }
    static void destroy(ZEL_BaseObj* object) { MOFDestroy(object); }
    static ZEL_Context& context() { return MOFContext; }
};

using Owned = modeltest::Owned<Mof>;
using Document = modeltest::Document<Mof>;
using WithTable = modeltest::WithTable<Mof>;
using modeltest::as;
using modeltest::KindCase;
using modeltest::written;

inline Owned create(const char* name) { return Owned(MOFCreate(name)); }
inline Owned readDom(const std::string& text, RefTablePtr* table = nullptr) {
    return modeltest::readDom<Mof>(text, table);
}
inline Owned readSax(const std::string& text, RefTablePtr* table = nullptr) {
    return modeltest::readSax<Mof>(text, table);
}
inline std::vector<Owned> readBoth(const std::string& text, RefTablePtr* table = nullptr) {
    return modeltest::readBoth<Mof>(text, table);
}
inline void expectKinds(const std::vector<KindCase>& cases) { modeltest::expectKinds<Mof>(cases); }

}  // namespace moftest
