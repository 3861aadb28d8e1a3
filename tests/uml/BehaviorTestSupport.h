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

template <class T>
Owned made(const char* className, void (*fill)(T&)) {
    Owned object = make(className);
    fill(dynamic_cast<T&>(*object));
    return object;
}

}  // namespace umltest
