/*
 * Fills test objects from XML along two paths and renders the result as text that a test can
 * compare. On the DOM path internalize and internalizeContent walk the child elements themselves.
 * On the event-driven path getSubElementKind classifies a tag, a getCVA operation hands out the
 * member to fill, and a store operation accepts the outcome. RichThing steers both paths by the
 * feature name that featureOf cuts from the tag, and leaves to TestThing what it does not know.
 * Its extra values are members, filled in place, so their store operations compare addresses
 * instead of taking anything over.
 */
#include "tests/runtime/SaxTestModel.h"

#include <cstdlib>
#include <cstring>

#include <xercesc/dom/DOM.hpp>

#include "runtime/ModelFrame.h"
#include "runtime/xmltext/XmlText.h"
#include "typecodes/CorbaTcBase.h"

using namespace xmltext;

namespace saxtest {

namespace {

// An empty text stays empty, so a description tells a missing value from an empty one.
std::string orDash(const char* text) { return text ? text : "-"; }

bool hasPrefix(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// What the event-driven reader does with a received element, done on the DOM tree: its
// attributes, then each child through getFieldPtr, then its text.
void readFields(ZEL_StructBase& structure, const xercesc::DOMElement* element) {
    const xercesc::DOMNamedNodeMap* attributes = element->getAttributes();
    // Attributes go in before the children, so an element for the same field wins: lower='1'
    // followed by a lower element with the text 5 leaves 5.
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i)
        structure.importData(attributes->item(i)->getNodeValue(), attributes->item(i)->getNodeName());
    for (const xercesc::DOMElement* child = firstChildElement(element); child; child = nextSiblingElement(child)) {
        ZEL_StructBase* field = structure.getFieldPtr(child->getTagName(), -1);
        // An unknown child is passed over together with everything below it.
        if (!field) continue;
        readFields(*field, child);
        // The text goes in under the child's own tag. For "lower" the field is the extent itself,
        // which takes the text; for "unit" it is the nested structure, which ignores that name and
        // has its name from an attribute.
        field->importData(getNodeText(child).c_str(), child->getTagName());
    }
}

}  // namespace

bool TestLabel::internalize(const xercesc::DOMElement* element, const char*) {
    if (const XMLCh* text = attribute(element, "text")) text_.set(transcodeTextA(text).c_str());
    // Read after the attribute, so the element form wins when both are present, and the last
    // element wins over earlier ones.
    for (const xercesc::DOMElement* child = firstChildElement(element); child; child = nextSiblingElement(child))
        if (hasTag(child, "Test.Label.text")) text_.set(transcodeTextA(getNodeText(child).c_str()).c_str());
    return true;
}

ZEL_BaseObj::SubElementKind TestLabel::getSubElementKind(const XMLCh* name) {
    return equals(name, "Test.Label.text") ? ScalarValuedAtt : UnknownKind;
}

bool TestLabel::storeValue(const XMLCh* name, const XMLCh* value, ZEL_SubstitutableBase* sub) {
    // The base has the first look; a name it accepts never reaches text_. False means that nobody
    // took the value.
    if (ZEL_BaseObj::storeValue(name, value, sub)) return true;
    if (!equals(name, "text") && !equals(name, "Test.Label.text")) return false;
    text_.set(transcodeTextA(value).c_str());
    return true;
}

void TestUnit::importData(const char16_t* value, const char16_t* field) {
    if (equals(field, "name")) name = transcodeTextA(value);
}

void TestExtent::importData(const char16_t* value, const char16_t* field) {
    // A null value is read as an empty text, so parseInt32 gets a real pointer.
    if (equals(field, "lower")) lower = parseInt32(value ? value : u"");
    else if (equals(field, "upper")) upper = parseInt32(value ? value : u"");
}

ZEL_StructBase* TestExtent::getFieldPtr(const char16_t* field, int32_t) {
    if (equals(field, "unit")) return &unit;
    // Answering itself lets the caller import the element's text back into this structure under
    // the same name. Null for any other field makes readFields skip the element.
    if (equals(field, "lower") || equals(field, "upper")) return this;
    return nullptr;
}

// Both spellings give one feature: "Test.Rich.label" and "Test:Rich.label" become "label". Another
// prefix gives an empty string, which matches no feature here, so the callers fall through to
// TestThing.
std::string RichThing::featureOf(const XMLCh* tag) {
    std::string name = toNarrow(tag);
    for (const char* prefix : {"Test.Rich.", "Test:Rich."})
        if (hasPrefix(name, prefix)) return name.substr(std::strlen(prefix));
    return std::string();
}

void RichThing::setRefTable(RefTablePtr* table) {
    // TestThing passes the table to its base and its parts but does not know label_, which
    // therefore gets it separately.
    TestThing::setRefTable(table);
    ModelFrame::shareTable(label_, table);  // a held value is never entered
}

bool RichThing::internalizeContent(const xercesc::DOMElement* child, const char* location) {
    const std::string feature = featureOf(child->getTagName());
    // A label or an extent sits in an element of its own inside the feature element, while title,
    // value and type are read from the feature element itself. An empty label or extent feature
    // keeps the member as it was and still counts as handled.
    const xercesc::DOMElement* value = getChildElement(child);
    if (feature == "label") {
        if (value) label_.internalize(value, location);
    } else if (feature == "extent") {
        if (value) readFields(extent_, value);
    } else if (feature == "title") {
        title_.internalize(child, location);
    } else if (feature == "value") {
        value_.internalize(child);
    } else if (feature == "type") {
        type_.internalize(child);
    } else {
        return TestThing::internalizeContent(child, location);
    }
    return true;
}

// The kind has to agree with the getter that answers for the same tag: getCVA_Ptr for label,
// getCVA_Struct_Ptr for extent, getCVA_SB_Ptr for the substituted ones. TestThing's features are
// matched under its own prefix, so "Test.Thing.name" is found there but "Test.Rich.name" is not.
ZEL_BaseObj::SubElementKind RichThing::getSubElementKind(const XMLCh* name) {
    const std::string feature = featureOf(name);
    if (feature == "label") return ClassValuedAtt;
    if (feature == "extent") return StructureValuedAtt;
    if (substituted(feature)) return SubstitutedBaseAtt;
    return TestThing::getSubElementKind(name);
}

ZEL_BaseObj* RichThing::getCVA_Ptr(const XMLCh* name) {
    return featureOf(name) == "label" ? &label_ : TestThing::getCVA_Ptr(name);
}

// Classification, lookup and the store check all go through this mapping, so a new substituted
// feature is added here once for the three of them.
ZEL_SubstitutableBase* RichThing::substituted(const std::string& feature) {
    if (feature == "title") return &title_;
    if (feature == "value") return &value_;
    if (feature == "type") return &type_;
    return nullptr;
}

ZEL_SubstitutableBase* RichThing::getCVA_SB_Ptr(const XMLCh* name) {
    ZEL_SubstitutableBase* value = substituted(featureOf(name));
    return value ? value : TestThing::getCVA_SB_Ptr(name);
}

ZEL_StructBase* RichThing::getCVA_Struct_Ptr(const XMLCh* name) {
    return featureOf(name) == "extent" ? &extent_ : TestThing::getCVA_Struct_Ptr(name);
}

bool RichThing::storeContainedObject(const XMLCh* role, ZEL_BaseObj* object) {
    // A different object is refused, since there is no place to keep it.
    if (featureOf(role) == "label") return object == &label_;  // read into the member itself
    return TestThing::storeContainedObject(role, object);
}

bool RichThing::storeCVA_SB_Attr(const XMLCh* name, ZEL_SubstitutableBase* value) {
    // The value was filled in place, so it is enough that the pointer is the member belonging to
    // this name; the address of title_ under the name of "type" is refused. Without the null test,
    // an unknown name would match a null value, because substituted answers null too.
    return value && substituted(featureOf(name)) == value;
}

ZEL_BaseObj* RichContext::CreateObject(const char* name) {
    // strcmp must not see a null name, so that case goes on to the test model's context.
    if (name && (std::strcmp(name, "Test.Rich") == 0 || std::strcmp(name, "Test:Rich") == 0)) return new RichThing;
    return TestContext::CreateObject(name);
}

bool Collector::storeContainedObject(const XMLCh* role, ZEL_BaseObj* object) {
    // The role is compared whole, prefix included. The object is taken over only after a match; on
    // false it has not been touched.
    if (!equals(role, role_.c_str())) return false;
    objects_.emplace_back(object);
    return true;
}

namespace {

// The kind is part of the text, so the number 12 and the string "12" differ: "long 12" and "string
// 12". A kind without a case here prints as "empty".
std::string textOf(CORBA_Any& any) {
    switch (any.getTp()) {
        case CORBA_Any::anyLong: return "long " + std::to_string(any.getLong());
        case CORBA_Any::anyString: return std::string("string ") + any.getString();
        case CORBA_Any::anyWString: return "wstring " + toNarrow(any.getWString());
        default: return "empty";
    }
}

std::string textOf(CORBA_TypeCode& type) {
    if (!type.getTC()) return "none";
    // The buffer is the caller's to free, so it is copied before free, which accepts null. "none"
    // stands for no type code, "null" for a type code without a text.
    char* text = type.getTC()->toString();
    std::string result = text ? text : "null";
    std::free(text);
    return result;
}

}  // namespace

std::string describe(ZEL_BaseObj* object, int depth) {
    if (!object) return std::string(depth * 2, ' ') + "null\n";
    SimpleXLink& link = object->getXLink();
    // A placeholder has nothing but its link to show, so the line ends here, before ids, values
    // and parts.
    if (link.getState() == SimpleXLink::linkPending)  // its id was made when it was added
        return std::string(depth * 2, ' ') + object->getClassType() + " link=" + link.getURL() + "|" +
               orDash(link.getReference()) + "\n";
    std::string line = std::string(depth * 2, ' ') + object->getClassType() + " id=" + orDash(object->storedXid()) +
                       " uuid=" + orDash(object->getUuid()) + " ext=" + orDash(object->getExtensionID());
    auto* thing = dynamic_cast<testmodel::TestThing*>(object);
    if (thing) line += " name=" + orDash(thing->getName()) + " other=" + orDash(thing->getOther_ref());
    if (auto* rich = dynamic_cast<RichThing*>(object)) {
        const TestExtent& e = rich->getExtent();
        // A range from 2 to 7 with the unit name "mm" prints as "extent=2..7mm".
        line += " label=" + orDash(rich->getLabel().getText()) + " extent=" + std::to_string(e.lower) + ".." +
                std::to_string(e.upper) + e.unit.name + " title=" + rich->getTitle().getData() +
                " value=" + textOf(rich->getValue()) + " type=" + textOf(rich->getType());
    }
    line += "\n";
    if (thing)
        for (int32_t i = 1; i <= thing->getParts().Count(); ++i)
            line += describe(thing->getParts().ItemTransparent(i), depth + 1);
    return line;
}

}  // namespace saxtest
