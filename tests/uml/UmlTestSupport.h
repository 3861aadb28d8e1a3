#pragma once

// Helpers of the UML tests: writing an object to text, and reading it back through the DOM
// path or as the event-driven reader would.

#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "runtime/RefTablePtr.h"
#include "runtime/ZEL_BaseObj.h"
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

inline std::string written(ZEL_BaseObj& object, int32_t form, RefTablePtr* table = nullptr) {
    std::ostringstream out;
    object.externalize(out, 0, form, table);
    return out.str();
}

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

}  // namespace umltest
