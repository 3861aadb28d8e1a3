#pragma once

// Helpers of the tests of the behavioural packages: objects with a stored id, the model
// element's share of their texts, and tables of exact texts read back by both readers.

#include <functional>
#include <string>
#include <vector>

#include "tests/uml/UmlTestSupport.h"

namespace umltest {

// An object of the class with the stored id "X..1" (or the one given).
inline Owned make(const char* className, const char* id = "X..1") { return withId(className, id); }

// The model element's share of an unnamed object in a positive form, without its line end.
inline const std::string kUnnamed = kNoName1.substr(0, kNoName1.size() - 1);

// Each line of the text moved right by the blanks.
inline std::string shifted(const std::string& text, const std::string& blanks) {
    std::string out;
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        out += blanks + text.substr(at, end - at + 1);
    }
    return out;
}

// Each text is what the object writes, and both readers give back an object that writes it
// again; with the table given, the references in it are simple.
struct TextCase {
    const char* label;
    std::function<Owned()> build;
    int32_t form;
    std::string expected;
};

inline void expectText(ZEL_BaseObj& object, int32_t form, const std::string& expected, RefTablePtr* table) {
    EXPECT_EQ(written(object, form), expected);
    for (Owned& read : readBoth(expected, table)) {
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->getClassType(), object.getClassType());
        EXPECT_EQ(written(*read, form), expected);
    }
}

// A test of objects whose references resolve through the document's table.
class InDocument : public WithTable {
protected:
    void expectText(ZEL_BaseObj& object, int32_t form, const std::string& expected) {
        umltest::expectText(object, form, expected, table_);
    }
};

inline void expectTexts(const std::vector<TextCase>& cases, RefTablePtr* table) {
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.label);
        Owned object = c.build();
        object->setRefTable(table);
        expectText(*object, c.form, c.expected, table);
    }
}

// A feature element holding one reference element, at the first level inside an object.
inline std::string referenceElement(const std::string& feature, const std::string& target, const std::string& id,
                                    const char* attribute = "xmi.idref") {
    return "  <" + feature + ">\n    <" + target + " " + attribute + " = '" + id + "'/>\n  </" + feature + ">\n";
}

// A single reference read by both readers: the first id of the attribute named after the
// feature, none from an empty one, the last reference of its feature elements; an element
// without children leaves it as it was.
struct SingleReferenceCase {
    const char* className;
    const char* feature;
    const char* featureTag;
    const char* (*reference)(ZEL_BaseObj&);
};

inline void expectSingleReferencesRead(const std::vector<SingleReferenceCase>& cases) {
    for (const SingleReferenceCase& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.feature);
        const std::string tag = std::string("UML:") + c.className, feature = c.featureTag;
        for (Owned& read : readBoth("<" + tag + " " + c.feature + " = 'a b'/>")) EXPECT_STREQ(c.reference(*read), "anid=a");
        for (Owned& read : readBoth("<" + tag + " " + c.feature + " = ''/>")) EXPECT_EQ(c.reference(*read), nullptr);
        const std::string two = "<" + tag + " " + c.feature + " = 'a'><" + feature + "><UML:X xmi.idref = 'b'/>" +
                                "<UML:X xmi.uuidref = 'c'/></" + feature + "><" + feature + "/></" + tag + ">";
        for (Owned& read : readBoth(two)) EXPECT_STREQ(c.reference(*read), "uuid=c");
    }
}

template <class T>
Owned made(const char* className, void (*fill)(T&)) {
    Owned object = make(className);
    fill(dynamic_cast<T&>(*object));
    return object;
}

}  // namespace umltest
