#pragma once

// Helpers of the UML tests: the model libraries' helpers (tests/support/ModelTestSupport.h)
// for the UML library, and the data of the worked example.

#include <string>
#include <vector>

#include "tests/support/ModelTestSupport.h"
#include "uml/UmlClasses.h"
#include "uml/management/UmlEntry.h"

namespace umltest {

struct Uml {
    static ZEL_BaseObj* create(const char* name) { return UMLCreate(name); }
    static void destroy(ZEL_BaseObj* object) { UMLDestroy(object); }
    static ZEL_Context& context() { return UMLContext; }
};

using Owned = modeltest::Owned<Uml>;
using Document = modeltest::Document<Uml>;
using WithTable = modeltest::WithTable<Uml>;
using Owner = modeltest::Owner<Uml>;
using modeltest::afterFirstLine;
using modeltest::as;
using modeltest::expectIsA;
using modeltest::KindCase;
using modeltest::listOf;
using modeltest::SelfAssignment;
using modeltest::written;

inline Owned readBySax(const std::string& text) { return modeltest::readBySax<Uml>(text); }
inline Owned readDom(const std::string& text, RefTablePtr* table = nullptr) {
    return modeltest::readDom<Uml>(text, table);
}
inline Owned readSax(const std::string& text, RefTablePtr* table = nullptr) {
    return modeltest::readSax<Uml>(text, table);
}
inline Owned readWith(const std::string& text, RefTablePtr* table, bool sax) {
    return modeltest::readWith<Uml>(text, table, sax);
}
inline std::vector<Owned> readBoth(const std::string& text, RefTablePtr* table = nullptr) {
    return modeltest::readBoth<Uml>(text, table);
}
inline void expectKinds(const std::vector<KindCase>& cases) { modeltest::expectKinds<Uml>(cases); }
inline void expectSelfAssignmentIsSafe(const std::vector<SelfAssignment>& cases) {
    modeltest::expectSelfAssignmentIsSafe<Uml>(cases);
}

// A new object of the class with the stored id.
inline Owned withId(const char* className, const char* id) {
    Owned object(UMLCreate(className));
    object->setXid(id);
    return object;
}

// The ModelElement part of an object that has no name: in a positive form (the line after
// the first) and in form 0.
inline const std::string kNoName1 = "  name = '' visibility = 'public' isSpecification = 'false' \n";
inline const std::string kNoName0 =
    "  <Foundation.Core.ModelElement.name></Foundation.Core.ModelElement.name>\n"
    "  <Foundation.Core.ModelElement.visibility xmi.value = \"public\" />\n"
    "  <Foundation.Core.ModelElement.isSpecification xmi.value = \"false\"/>\n";

// The data of the worked example: the name "A", public, the stored id "X..1".
inline Owned named(const char* className, const char* name = "A", const char* id = "X..1") {
    Owned object(UMLCreate(className));
    dynamic_cast<uml::ModelElement&>(*object).setName(name);
    object->setXid(id);
    return object;
}

// The worked example's attribute lines in the short form, and its elements in the long one.
const std::string kNameLine = "  name = 'A' visibility = 'public' isSpecification = 'false' ";
const std::string kFlagsLine = "  isRoot = 'false' isLeaf = 'false' isAbstract = 'false' ";

inline std::string longModelElement(const std::string& indent = "  ") {
    return indent + "<Foundation.Core.ModelElement.name>A</Foundation.Core.ModelElement.name>\n" + indent +
           "<Foundation.Core.ModelElement.visibility xmi.value = \"public\" />\n" + indent +
           "<Foundation.Core.ModelElement.isSpecification xmi.value = \"false\"/>\n";
}

inline std::string longFlags(const char* value = "false") {
    std::string out;
    for (const char* flag : {"isRoot", "isLeaf", "isAbstract"})
        out += std::string("  <Foundation.Core.GeneralizableElement.") + flag + " xmi.value = \"" + value + "\"/>\n";
    return out;
}

}  // namespace umltest
