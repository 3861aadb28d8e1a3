/*
 * Implements a structure and the fields it is made of. A field leaves its type to the base as the
 * wrapped collection, while a structure writes and reads its fields itself, without a wrapper.
 * Reading a structure passes each child through internalizeRefs, which lets the new field read
 * itself before the structure takes ownership.
 */
#include "typecodes/CorbaTcStruct.h"

#include <memory>

#include "runtime/xmltext/XmlText.h"
#include "typecodes/DalloweAccess.h"
#include "typecodes/TcText.h"
#include "typecodes/TcXmi.h"

// ---- CorbaTcField -----------------------------------------------------------------------

CorbaTcField::CorbaTcField() : CorbaTcBase(className(), tk_field, &fieldType_) {}

Dallowe_ObjectColl& CorbaTcField::getFieldType() { return fieldType_; }

void CorbaTcField::takeOver(CorbaTcField& other) {
    // Without this check, a field taking over itself would clear its own type before moving it.
    if (&other == this) return;
    setTcName(other.getTcName());
    setTcId(other.getTcId());
    // The old type must go first: the field's type is the first member of the collection, so a
    // leftover would still count as the type ahead of the one moved in.
    DalloweAccess::clear(fieldType_);
    DalloweAccess::moveAll(other.fieldType_, fieldType_);
}

char* CorbaTcField::toString() {
    return dallowe::newTextFrom([&]() -> std::optional<std::string> { return dallowe::memberText(fieldType_, *this); });
}

void CorbaTcField::externalize(std::ostream& out, int32_t indent) {
    writeElement(out, indent, dallowe::optionalAttribute("xmi.tcName", getTcName()));
}

bool CorbaTcField::internalize(const xercesc::DOMElement* element) {
    return dallowe::readIdentityAndName(*this, element) && readChildren(element);
}

// ---- CorbaTcStruct ----------------------------------------------------------------------

CorbaTcStruct::CorbaTcStruct() : CorbaTcBase(className(), tk_struct) {}

void CorbaTcStruct::setMember_count(int32_t count) { member_count_ = count; }
int32_t CorbaTcStruct::getMember_count() const { return member_count_; }
Dallowe_ObjectColl& CorbaTcStruct::getMembers() { return members_; }

char* CorbaTcStruct::toString() {
    return dallowe::newTextFrom([&]() -> std::optional<std::string> {
        std::string text = "struct " + dallowe::nameText(*this) + "{";
        // Nothing is put between the fields, and a member without text adds nothing.
        for (int32_t i = 1; i <= members_.Count(); ++i) text += dallowe::internalText(members_.Item(i)).value_or("");
        return text + "}";
    });
}

void CorbaTcStruct::externalize(std::ostream& out, int32_t indent) {
    writeElement(out, indent, dallowe::nameAndIdAttributes(*this, true));
}

void CorbaTcStruct::externalizeCompositions(std::ostream& out, int32_t indent) {
    dallowe::writeEach(out, members_, indent);
}

bool CorbaTcStruct::internalize(const xercesc::DOMElement* element) {
    return dallowe::readIdentityAndName(*this, element) && readChildren(element);
}

bool CorbaTcStruct::internalizeRefs(const xercesc::DOMElement* child) {
    if (!xmltext::hasTag(child, "XMI.CorbaTcField")) return false;
    auto field = std::make_unique<CorbaTcField>();
    // A field that does not read is destroyed and not counted, yet the child still counts as
    // handled, so reading goes on: three fields with an unreadable second one add two members and
    // raise the count by 2.
    if (field->internalize(child)) {
        members_.Add(field.release());
        ++member_count_;
    }
    return true;
}
