#pragma once

// Helpers of the model libraries' tests: writing an object to text, and reading it back
// through the DOM path or through the event-driven reader. The library is a type L with
//   static ZEL_BaseObj* create(const char* name);
//   static void destroy(ZEL_BaseObj* object);
//   static ZEL_Context& context();

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "runtime/ImportInterface.h"
#include "runtime/ModelFrame.h"
#include "runtime/RefTablePtr.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_Context.h"
#include "runtime/ZEL_ReferenceColl.h"
#include "runtime/xmltext/XmlText.h"
#include "tests/runtime/TestModel.h"
#include "tests/runtime/XmiFixtures.h"

namespace modeltest {

template <class L>
struct Destroy {
    void operator()(ZEL_BaseObj* object) const { L::destroy(object); }
};
template <class L>
using Owned = std::unique_ptr<ZEL_BaseObj, Destroy<L>>;

// The readers make an object from its tag as the parser gives it: each accepted name, as
// wide text, makes an object of the class the create function makes; no refused one does.
template <class L>
void expectTagsMakeWhatNamesMake(const std::vector<std::string>& accepted, const std::vector<std::string>& refused) {
    auto wide = [](const std::string& name) { return std::u16string(name.begin(), name.end()); };
    for (const std::string& name : accepted) {
        Owned<L> byName(L::create(name.c_str()));
        Owned<L> byTag(L::context().CreateObjectByTag(wide(name).c_str()));
        ASSERT_NE(byTag, nullptr) << name;
        const ZEL_BaseObj &tagged = *byTag, &named = *byName;
        EXPECT_TRUE(typeid(tagged) == typeid(named)) << name << ": " << tagged.getClassType();
        EXPECT_EQ(tagged.getRefTable(), nullptr);
    }
    for (const std::string& name : refused) EXPECT_EQ(L::context().CreateObjectByTag(wide(name).c_str()), nullptr) << name;
    EXPECT_EQ(L::context().CreateObjectByTag(nullptr), nullptr);
}

template <class T, class L>
T& as(const Owned<L>& object) {
    T* typed = dynamic_cast<T*>(object.get());
    EXPECT_NE(typed, nullptr);
    return *typed;
}
template <class T>
T& as(ZEL_BaseObj& object) {
    return dynamic_cast<T&>(object);
}

// A reference list of an object, for tables of cases: &listOf<uml::Flow, &uml::Flow::getSource>.
template <class T, ZEL_ReferenceColl& (T::*get)()>
ZEL_ReferenceColl& listOf(ZEL_BaseObj& object) {
    return (dynamic_cast<T&>(object).*get)();
}

// A document's reference table, pushed on the library's context for the object's life.
// Its name is empty, so that the ids it holds count as simple.
template <class L>
class Document {
public:
    Document() : table_(L::context().CreateRefTable("", "")) { L::context().PushRefTable(table_); }
    ~Document() {
        targets_.clear();  // they leave the index before the table goes
        delete L::context().PopRefTable();
    }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    RefTablePtr* table() const { return table_; }
    // A plain object with the id, entered in the table.
    ZEL_BaseObj* target(const std::string& id) {
        targets_.emplace_back(L::create("ZEL_BaseObj"));
        enter(*targets_.back(), id);
        return targets_.back().get();
    }
    // An object of the test entered in the table under the id (by setRefTable); it must die
    // before the table.
    void enter(ZEL_BaseObj& object, const std::string& id) {
        object.setXid(id.c_str());
        object.setRefTable(table_);
    }

private:
    RefTablePtr* table_;
    std::vector<Owned<L>> targets_;
};

// A test whose references resolve through a document's table.
template <class L>
class WithTable : public ::testing::Test {
protected:
    ZEL_BaseObj* target(const std::string& id) { return document_.target(id); }
    // The ids stem1 to stemN, entered in the document and added to the list; answers them as
    // a positive form writes them in an attribute, with a newline before every 20th.
    std::string addSimpleIds(ZEL_ReferenceColl& list, const std::string& stem, int count) {
        std::string ids;
        for (int i = 1; i <= count; ++i) {
            std::string id = stem + std::to_string(i);
            target(id);
            list.AddRefTo(id.c_str());
            if (i > 1) ids += i % 20 == 0 ? '\n' : ' ';
            ids += id;
        }
        return ids;
    }
    // A new object of the class with the id and the document's table, not entered in it.
    Owned<L> inTable(const char* className, const char* id) {
        Owned<L> object(L::create(className));
        object->setXid(id);
        object->setRefTable(table_);
        return object;
    }
    void enter(std::initializer_list<const char*> ids) {
        for (const char* id : ids) target(id);
    }
    Document<L> document_;
    RefTablePtr* table_ = document_.table();
};

inline std::string written(ZEL_BaseObj& object, int32_t form, RefTablePtr* table = nullptr) {
    std::ostringstream out;
    object.externalize(out, 0, form, table);
    return out.str();
}

// The object answers isA true for each name of the first list and false for each of the second.
inline void expectIsA(ZEL_BaseObj& object, std::initializer_list<const char*> yes, std::initializer_list<const char*> no) {
    for (const char* name : yes) EXPECT_TRUE(object.isA(name)) << object.getClassType() << " " << name;
    for (const char* name : no) EXPECT_FALSE(object.isA(name)) << object.getClassType() << " " << name;
}

// A text setter of a flat interface handed the text its getter answers: it copies before it
// frees the old text (the sanitizer build sees any read of freed memory), and null clears.
struct SelfAssignment {
    const char* className;
    void (*set)(ZEL_BaseObj*, const char*);
    const char* (*get)(ZEL_BaseObj*);
    const char* text;
    const char* stored;
};
template <class L>
void expectSelfAssignmentIsSafe(const std::vector<SelfAssignment>& cases) {
    for (const SelfAssignment& c : cases) {
        SCOPED_TRACE(c.className);
        Owned<L> object(L::create(c.className));
        c.set(object.get(), c.text);
        for (int i = 0; i < 2; ++i) {
            c.set(object.get(), c.get(object.get()));
            EXPECT_STREQ(c.get(object.get()), c.stored);
        }
        c.set(object.get(), nullptr);
        EXPECT_EQ(c.get(object.get()), nullptr);
        c.set(object.get(), c.get(object.get()));  // null from null
        EXPECT_EQ(c.get(object.get()), nullptr);
    }
}

// A text without its first line: where a copy that the DOM reader gave an id shows it.
inline std::string afterFirstLine(const std::string& text) { return text.substr(text.find('\n')); }

// What getSubElementKind answers an object of the class for a child element's name.
struct KindCase {
    const char* className;
    const XMLCh* name;
    ZEL_BaseObj::SubElementKind kind;
};
template <class L>
void expectKinds(const std::vector<KindCase>& cases) {
    for (const KindCase& c : cases) {
        Owned<L> object(L::create(c.className));
        ASSERT_NE(object, nullptr) << c.className;
        EXPECT_EQ(object->getSubElementKind(c.name), c.kind) << c.className << " " << xmltext::toNarrow(c.name);
    }
}

// The owner the event-driven reader hands a document's top-level objects to.
template <class L>
class Owner : public ZEL_BaseObj {
public:
    bool storeContainedObject(const XMLCh* role, ZEL_BaseObj* object) override {
        if (!xmltext::equals(role, "top")) return false;
        objects.emplace_back(object);
        return true;
    }
    std::vector<Owned<L>> objects;
};

// The one object the event-driven reader makes of a document whose content is the text;
// it receives the context's current table.
template <class L>
Owned<L> readBySax(const std::string& text) {
    xmitest::TempDir dir;
    const std::string path = dir.write("doc.xml", xmitest::document(text));
    Owner<L> owner;
    xmitest::Reader reader(initializeImportSax(path.c_str(), nullptr, 0, &L::context(), &owner, "top", nullptr, nullptr));
    EXPECT_EQ(importParseOK(reader.get()), -1) << text;
    EXPECT_EQ(owner.objects.size(), 1u) << text;
    if (owner.objects.size() != 1) return nullptr;
    return std::move(owner.objects.front());
}

// An object made by the factory from the root's tag reads the root through the DOM path,
// or the event-driven reader reads the text as a document's content; either way the object
// is entered in the table, as both readers enter a top-level object.
template <class L>
Owned<L> readWith(const std::string& text, RefTablePtr* table, bool sax) {
    if (sax) {
        Owned<L> object = readBySax<L>(text);
        if (object) {
            EXPECT_EQ(object->getRefTable(), table) << "the reader gives the context's current table";
        }
        return object;
    }
    testmodel::ParsedXml document(text);
    EXPECT_NE(document.root(), nullptr) << text;
    if (!document.root()) return nullptr;
    Owned<L> object(L::create(xmltext::tagName(document.root()).c_str()));
    EXPECT_NE(object, nullptr) << text;
    if (!object) return object;
    ModelFrame::shareTable(*object, table);  // as the reader gives it
    EXPECT_TRUE(object->internalize(document.root(), ""));
    if (table) table->getObjects().Add(object.get(), object->getXid(), object->getUuid());  // as the reader does
    return object;
}

template <class L>
Owned<L> readDom(const std::string& text, RefTablePtr* table = nullptr) {
    return readWith<L>(text, table, false);
}
template <class L>
Owned<L> readSax(const std::string& text, RefTablePtr* table = nullptr) {
    return readWith<L>(text, table, true);
}
// The object read by the DOM path, then by the event-driven one.
template <class L>
std::vector<Owned<L>> readBoth(const std::string& text, RefTablePtr* table = nullptr) {
    std::vector<Owned<L>> both;
    both.push_back(readDom<L>(text, table));
    both.push_back(readSax<L>(text, table));
    return both;
}

}  // namespace modeltest
