/*
 * Gives a sequence its bound and its text, and leaves the item type to the base, which writes and
 * reads it as the wrapped collection.
 */
#include "typecodes/CorbaTcSequence.h"

#include "runtime/xmltext/XmlText.h"
#include "typecodes/TcText.h"
#include "typecodes/TcXmi.h"

// The base constructor runs before itemType_ is constructed, so it may only keep this address and
// not use the collection yet.
CorbaTcSequence::CorbaTcSequence() : CorbaTcBase(className(), tk_sequence, &itemType_) {}

void CorbaTcSequence::setTcLength(int32_t length) { tcLength_ = length; }
int32_t CorbaTcSequence::getTcLength() const { return tcLength_; }
Dallowe_ObjectColl& CorbaTcSequence::getItemType() { return itemType_; }

char* CorbaTcSequence::toString() {
    return dallowe::newTextFrom([&]() -> std::optional<std::string> {
        if (itemType_.Count() == 0) return "unknown";
        std::string bound = tcLength_ > 0 ? ", " + xmltext::decimalText(tcLength_) : "";
        return "sequence <" + dallowe::firstInternalText(itemType_) + bound + "> ";
    });
}

void CorbaTcSequence::externalize(std::ostream& out, int32_t indent) {
    writeElement(out, indent, dallowe::lengthAttribute(tcLength_));
}

bool CorbaTcSequence::internalize(const xercesc::DOMElement* element) {
    if (!dallowe::readIdentity(*this, element)) return false;
    // A missing bound becomes 0, replacing one set earlier.
    tcLength_ = dallowe::readLength(element, 0);
    return readChildren(element);
}

