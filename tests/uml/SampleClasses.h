#pragma once

// Every generated class by name, with what fills an object of it with sample values: for
// the tests that go through every class, and for the fuzzers' seeds.

#include <ostream>

#include "uml/UmlSamples.h"

namespace umltest {

struct ClassCase {
    const char* name;
    const char* package;
    void (*fill)(ZEL_BaseObj&, const char*, const char*);
};

inline void PrintTo(const ClassCase& c, std::ostream* out) { *out << c.name; }

template <class T>
void fillAs(ZEL_BaseObj& object, const char* first, const char* second) {
    uml::samples::fillSample(dynamic_cast<T&>(object), first, second);
}

#define ZEL_CLASS_CASE(Class, Package) ClassCase{#Class, Package, &fillAs<uml::Class>},
inline const ClassCase kSampleClasses[] = {UML_CLASSES(ZEL_CLASS_CASE)};
#undef ZEL_CLASS_CASE

}  // namespace umltest
