/*
 * Holds the identity fields of a type code and the element protocol that concrete types build on.
 * To write, a type passes its attributes to writeElement, which emits the tags and runs the three
 * externalize steps between them. To read, readChildren passes child elements to
 * internalizeElement until one fails. Both directions end at wrapped_, the collection a type
 * registered at construction, or null if it has none. Used directly, the base writes nothing and
 * refuses to read.
 */
#include "typecodes/CorbaTcBase.h"

#include <cstring>

#include <xercesc/dom/DOMElement.hpp>

#include "runtime/xmltext/XmlText.h"
#include "typecodes/DalloweAccess.h"
#include "typecodes/TcText.h"
#include "typecodes/TcXmi.h"

namespace {
constexpr char kBaseClassName[] = "CorbaTcBase";

// Keeps null apart from empty text: a null name reads back as null, an empty one as "".
std::optional<std::string> copyOf(const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; }
}  // namespace

CorbaTcBase::CorbaTcBase() : CorbaTcBase(kBaseClassName, tk_unset) {}

// Stores both pointers without copying, so the class name and the collection must stay valid as
// long as this object uses them.
CorbaTcBase::CorbaTcBase(const char* classType, TCKind kind, Dallowe_ObjectColl* wrapped)
    : tk_value_(kind), classType_(classType), wrapped_(wrapped) {}

CorbaTcBase::~CorbaTcBase() { DalloweAccess::detach(*this); }

// Matches just the object's own class name and the base name; a class in between would not be
// recognised.
bool CorbaTcBase::isA(const char* className) {
    return className && (std::strcmp(className, classType_) == 0 || std::strcmp(className, kBaseClassName) == 0);
}

char* CorbaTcBase::toString() { return dallowe::newText("?unknown?"); }

char* CorbaTcBase::toStringInternal() { return toString(); }

void CorbaTcBase::externalize(std::ostream&, int32_t) {}

bool CorbaTcBase::internalize(const xercesc::DOMElement*) { return false; }

// ---- Accessors --------------------------------------------------------------------------

void CorbaTcBase::setTk_value(TCKind kind) { tk_value_ = kind; }
CorbaTcBase::TCKind CorbaTcBase::getTk_value() const { return tk_value_; }

void CorbaTcBase::setTcName(const char* name) { tcName_ = copyOf(name); }
const char* CorbaTcBase::getTcName() const { return tcName_ ? tcName_->c_str() : nullptr; }

void CorbaTcBase::setTcId(const char* id) { tcId_ = copyOf(id); }
const char* CorbaTcBase::getTcId() const { return tcId_ ? tcId_->c_str() : nullptr; }

const char* CorbaTcBase::getClassType() const { return classType_; }

void CorbaTcBase::setToolObjectTC(void* object) { toolObjectTC_ = object; }
void* CorbaTcBase::getToolObjectTC() const { return toolObjectTC_; }

void CorbaTcBase::setToolPointerTC(DalloweToolBase* tool) {
    // Resetting to the tool already held would destroy it and leave a dangling pointer, so that
    // case is skipped.
    if (tool != toolPointerTC_.get()) toolPointerTC_.reset(tool);
}
DalloweToolBase* CorbaTcBase::getToolPointerTC() const { return toolPointerTC_.get(); }

// ---- Protocol steps -----------------------------------------------------------------------

void CorbaTcBase::setClassType(const char* name) { classType_ = name; }

void CorbaTcBase::externalizeAttributes(std::ostream&, int32_t) {}
void CorbaTcBase::externalizeAssociations(std::ostream&, int32_t) {}
void CorbaTcBase::externalizeCompositions(std::ostream& out, int32_t indent) {
    if (wrapped_) dallowe::writeWrapped(out, *wrapped_, indent);
}

bool CorbaTcBase::internalizeElement(const xercesc::DOMElement* child) { return internalizeRefs(child); }
bool CorbaTcBase::internalizeRefs(const xercesc::DOMElement* child) {
    // Without a wrapped collection, any child element counts as a failure.
    return wrapped_ && dallowe::readWrapped(child, *wrapped_);
}

void CorbaTcBase::writeElement(std::ostream& out, int32_t indent, const std::string& attributes) {
    // The tag follows the class type: "CorbaTcArray" gives "XMI.CorbaTcArray".
    std::string tag = std::string("XMI.") + classType_;
    dallowe::writeLine(out, indent, "<" + tag + attributes + ">");
    externalizeAttributes(out, indent);
    externalizeAssociations(out, indent);
    externalizeCompositions(out, indent);
    dallowe::writeLine(out, indent, "</" + tag + ">");
}

bool CorbaTcBase::readChildren(const xercesc::DOMElement* element) {
    // An element with no child nodes fails, but one holding only text passes, since the loop then
    // finds no element to reject.
    if (!element || !element->hasChildNodes()) return false;
    for (const xercesc::DOMElement* child = xmltext::firstChildElement(element); child;
         child = xmltext::nextSiblingElement(child))
        if (!internalizeElement(child)) return false;
    return true;
}
