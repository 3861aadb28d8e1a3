/*
 * Describes an array type by its bound and its element type, and reads and writes both as XMI. The
 * bound travels as an attribute of the array's own element, while the element type goes through
 * the base class's child handling.
 */
#include "typecodes/CorbaTcArray.h"

#include "typecodes/TcText.h"
#include "typecodes/TcXmi.h"

CorbaTcArray::CorbaTcArray() : CorbaTcBase(className(), tk_array, &arrayType_) {}

void CorbaTcArray::setTcLength(int32_t length) { tcLength_ = length; }
int32_t CorbaTcArray::getTcLength() const { return tcLength_; }
Dallowe_ObjectColl& CorbaTcArray::getArrayType() { return arrayType_; }

char* CorbaTcArray::toString() { return dallowe::newText("array"); }

void CorbaTcArray::externalize(std::ostream& out, int32_t indent) {
    writeElement(out, indent, dallowe::nameAndIdAttributes(*this) + dallowe::lengthAttribute(tcLength_));
}

bool CorbaTcArray::internalize(const xercesc::DOMElement* element) {
    if (!dallowe::readIdentityAndName(*this, element)) return false;
    tcLength_ = dallowe::readLength(element, tcLength_);
    // Children come last, so if they fail to read, the new bound stays in place although the
    // result is false.
    return readChildren(element);
}

