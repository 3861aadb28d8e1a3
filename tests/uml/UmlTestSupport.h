#pragma once

// Helpers of the UML tests: writing an object to text, and reading it back through the DOM
// path or as the event-driven reader would.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "runtime/RefTablePtr.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_Context.h"
#include "runtime/xmltext/XmlText.h"
#include "tests/runtime/TestModel.h"
#include "uml/UmlClasses.h"
#include "uml/management/UmlEntry.h"

namespace umltest {

struct Destroy {
    void operator()(ZEL_BaseObj* object) const { UMLDestroy(object); }
};
using Owned = std::unique_ptr<ZEL_BaseObj, Destroy>;

template <class T>
T& as(const Owned& object) {
    T* typed = dynamic_cast<T*>(object.get());
    EXPECT_NE(typed, nullptr);
    return *typed;
}

// A document's reference table, pushed on the library's context for the object's life.
// Its name is empty, so that the ids it holds count as simple.
class Document {
public:
    Document() : table_(UMLContext.CreateRefTable("", "")) { UMLContext.PushRefTable(table_); }
    ~Document() {
        targets_.clear();  // they leave the index before the table goes
        delete UMLContext.PopRefTable();
    }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    RefTablePtr* table() const { return table_; }
    // A plain object with the id, entered in the table.
    ZEL_BaseObj* target(const std::string& id) {
        targets_.emplace_back(UMLCreate("ZEL_BaseObj"));
        enter(*targets_.back(), id);
        return targets_.back().get();
    }
    // An object of the test entered in the table under the id; it must die before the table.
    void enter(ZEL_BaseObj& object, const std::string& id) {
        object.setXid(id.c_str());
        object.setRefTable(table_);
        table_->getObjects().Add(&object, id.c_str(), nullptr);
    }

private:
    RefTablePtr* table_;
    std::vector<Owned> targets_;
};

// A test whose references resolve through a document's table.
class WithTable : public ::testing::Test {
protected:
    ZEL_BaseObj* target(const std::string& id) { return document_.target(id); }
    Document document_;
    RefTablePtr* table_ = document_.table();
};

inline std::string written(ZEL_BaseObj& object, int32_t form, RefTablePtr* table = nullptr) {
    std::ostringstream out;
    object.externalize(out, 0, form, table);
    return out.str();
}

// What getSubElementKind answers an object of the class for a child element's name.
struct KindCase {
    const char* className;
    const XMLCh* name;
    ZEL_BaseObj::SubElementKind kind;
};
inline void expectKinds(const std::vector<KindCase>& cases) {
    for (const KindCase& c : cases) {
        Owned object(UMLCreate(c.className));
        ASSERT_NE(object, nullptr) << c.className;
        EXPECT_EQ(object->getSubElementKind(c.name), c.kind) << c.className << " " << xmltext::toNarrow(c.name);
    }
}

// A text without its first line: where a copy that the DOM reader gave an id shows it.
inline std::string afterFirstLine(const std::string& text) { return text.substr(text.find('\n')); }

// What the event-driven reader hands an object for its element: each attribute to
// storeValue, then each child element by the object's answer to getSubElementKind.
inline void driveSax(ZEL_BaseObj& object, const xercesc::DOMElement* element) {
    auto* attributes = element->getAttributes();
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
        auto* a = attributes->item(i);
        object.storeValue(a->getNodeName(), a->getNodeValue(), nullptr);
    }
    for (auto* child = xmltext::firstChildElement(element); child; child = xmltext::nextSiblingElement(child)) {
        const XMLCh* tag = child->getTagName();
        switch (object.getSubElementKind(tag)) {
        case ZEL_BaseObj::ScalarValuedAtt: {
            const XMLCh* value = xmltext::attribute(child, "xmi.value");
            std::u16string text = value ? std::u16string(value) : xmltext::getNodeText(child);
            object.storeValue(tag, text.c_str(), nullptr);
            break;
        }
        case ZEL_BaseObj::ClassValuedAtt:
            if (ZEL_BaseObj* member = object.getCVA_Ptr(tag)) {
                if (auto* nested = xmltext::getChildElement(child)) driveSax(*member, nested);
                EXPECT_TRUE(object.storeContainedObject(tag, member));
            }
            break;
        case ZEL_BaseObj::NonCompositeRef:
            for (auto* ref = xmltext::firstChildElement(child); ref; ref = xmltext::nextSiblingElement(ref)) {
                const XMLCh* link = xmltext::attribute(ref, "xml:link");
                if (link && xmltext::equals(link, "simple")) {
                    object.storeReference(tag, u"xml:link", xmltext::attribute(ref, "href"));
                    continue;
                }
                auto* refAttributes = ref->getAttributes();
                for (XMLSize_t i = 0; i < refAttributes->getLength(); ++i)
                    object.storeReference(tag, refAttributes->item(i)->getNodeName(),
                                          refAttributes->item(i)->getNodeValue());
            }
            break;
        case ZEL_BaseObj::CompositeRef:
            for (auto* e = xmltext::firstChildElement(child); e; e = xmltext::nextSiblingElement(e)) {
                ZEL_BaseObj* part = UMLCreate(xmltext::tagName(e).c_str());
                if (!part) continue;
                part->setRefTable(object.getRefTable());
                driveSax(*part, e);
                if (!object.storeContainedObject(tag, part)) UMLDestroy(part);
            }
            break;
        default:
            break;
        }
    }
}

// An object made by the factory from the root's tag reads the root through the DOM path
// or as the event-driven reader would hand it the root.
inline Owned readWith(const std::string& text, RefTablePtr* table, bool sax) {
    testmodel::ParsedXml document(text);
    EXPECT_NE(document.root(), nullptr) << text;
    if (!document.root()) return nullptr;
    Owned object(UMLCreate(xmltext::tagName(document.root()).c_str()));
    EXPECT_NE(object, nullptr) << text;
    if (!object) return object;
    object->setRefTable(table);
    if (sax)
        driveSax(*object, document.root());
    else
        EXPECT_TRUE(object->internalize(document.root(), ""));
    return object;
}

inline Owned readDom(const std::string& text, RefTablePtr* table = nullptr) { return readWith(text, table, false); }
inline Owned readSax(const std::string& text, RefTablePtr* table = nullptr) { return readWith(text, table, true); }
// The object read by the DOM path, then by the event-driven one.
inline std::vector<Owned> readBoth(const std::string& text, RefTablePtr* table = nullptr) {
    std::vector<Owned> both;
    both.push_back(readDom(text, table));
    both.push_back(readSax(text, table));
    return both;
}

}  // namespace umltest
