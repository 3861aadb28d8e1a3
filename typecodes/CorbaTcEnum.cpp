/*
 * Holds an enumeration with its labels and turns it into IDL-like text and XMI and back. Writing
 * runs from externalize through the base's writeElement to externalizeCompositions, which puts the
 * labels directly between the enumeration's tags. Reading has two ways in: internalize walks a DOM
 * element and hands its children to internalizeRefs, while the event-driven reader uses importData
 * for attributes and getFieldPtr for a nested label. Both append to the one label collection
 * without emptying it, so reading twice into the same object accumulates labels.
 */
#include "typecodes/CorbaTcEnum.h"

#include <memory>

#include "runtime/xmltext/XmlText.h"
#include "typecodes/TcText.h"
#include "typecodes/TcXmi.h"

// ---- CorbaTcEnumLabel -------------------------------------------------------------------

CorbaTcEnumLabel::CorbaTcEnumLabel() : CorbaTcBase(className(), tk_enumLabel) {}

char* CorbaTcEnumLabel::toString() {
    return dallowe::newTextFrom([&]() -> std::optional<std::string> {
        const char* name = getTcName();
        return name ? std::optional<std::string>(name) : std::nullopt;
    });
}

void CorbaTcEnumLabel::externalize(std::ostream& out, int32_t indent) {
    dallowe::writeLine(out, indent, "<XMI.CorbaTcEnumLabel" + dallowe::attribute("xmi.tcName", getTcName()) + "/>");
}

bool CorbaTcEnumLabel::internalize(const xercesc::DOMElement* element) {
    return dallowe::readIdentityAndName(*this, element);
}

void CorbaTcEnumLabel::importData(const char16_t* value, const char16_t* name) {
    dallowe::importName(*this, value, name);
}

// ---- CorbaTcEnum ------------------------------------------------------------------------

CorbaTcEnum::CorbaTcEnum() : CorbaTcBase(className(), tk_enum) {}

Dallowe_ObjectColl& CorbaTcEnum::getLabels() { return labels_; }

void CorbaTcEnum::setUnPrefix(const char* prefix) {
    unPrefix_ = prefix ? std::optional<std::string>(prefix) : std::nullopt;
}
const char* CorbaTcEnum::getUnPrefix() const { return unPrefix_ ? unPrefix_->c_str() : nullptr; }

char* CorbaTcEnum::toString() {
    return dallowe::newTextFrom([&]() -> std::optional<std::string> {
        std::string text = "enum " + dallowe::nameText(*this) + "{";
        const char* separator = "";
        // Positions in the collection start at 1, so Count() itself is the last valid one.
        for (int32_t i = 1; i <= labels_.Count(); ++i) {
            const char* label = labels_.Item(i)->getTcName();
            // An unnamed label is skipped before the separator changes, so A, unnamed, B prints as
            // "A, B".
            if (!label) continue;
            text = text + separator + label;
            separator = ", ";
        }
        return text + "};";
    });
}

void CorbaTcEnum::externalize(std::ostream& out, int32_t indent) {
    writeElement(out, indent, dallowe::nameAndIdAttributes(*this, true));
}

void CorbaTcEnum::externalizeCompositions(std::ostream& out, int32_t indent) {
    dallowe::writeEach(out, labels_, indent);
}

bool CorbaTcEnum::internalize(const xercesc::DOMElement* element) {
    return dallowe::readIdentityAndName(*this, element) && readChildren(element);
}

bool CorbaTcEnum::internalizeRefs(const xercesc::DOMElement* child) {
    // Refusing a child makes readChildren stop there; the labels read before it stay in the
    // collection.
    if (!xmltext::hasTag(child, "XMI.CorbaTcEnumLabel")) return false;
    auto label = std::make_unique<CorbaTcEnumLabel>();
    label->internalize(child);
    labels_.Add(label.release());
    return true;
}

void CorbaTcEnum::importData(const char16_t* value, const char16_t* name) { dallowe::importName(*this, value, name); }

ZEL_StructBase* CorbaTcEnum::getFieldPtr(const char16_t* name, int32_t) {
    if (!xmltext::equals(name, "XMI.CorbaTcEnumLabel")) return nullptr;
    auto* label = new CorbaTcEnumLabel();
    // The collection owns the label before the reader fills it, so the caller only borrows the
    // returned pointer.
    labels_.Add(label);
    return label;
}
