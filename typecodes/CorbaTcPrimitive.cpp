/*
 * Implements the primitive type codes once, as a template whose text and element name both come
 * from the kinds table.
 */
#include "typecodes/CorbaTcPrimitive.h"

#include "typecodes/TcText.h"
#include "typecodes/TcXmi.h"

template <CorbaTcBase::TCKind Kind>
CorbaTcPrimitive<Kind>::CorbaTcPrimitive() : CorbaTcBase(className(), Kind) {}

template <CorbaTcBase::TCKind Kind>
char* CorbaTcPrimitive<Kind>::toString() {
    return dallowe::newText(corbaTcPrimitiveRow(Kind).word);
}

template <CorbaTcBase::TCKind Kind>
void CorbaTcPrimitive<Kind>::externalize(std::ostream& out, int32_t indent) {
    dallowe::writeLine(out, indent, std::string("<XMI.") + className() + "/>");
}

template <CorbaTcBase::TCKind Kind>
bool CorbaTcPrimitive<Kind>::internalize(const xercesc::DOMElement* element) {
    return dallowe::readIdentity(*this, element);
}

// The header declares these instantiations extern, so they must be generated here, where the
// method bodies are visible, for users to link.
#define DALLOWE_DEFINE_PRIMITIVE(cls, kind, word) template class CorbaTcPrimitive<CorbaTcBase::kind>;
DALLOWE_PRIMITIVE_KINDS(DALLOWE_DEFINE_PRIMITIVE)
#undef DALLOWE_DEFINE_PRIMITIVE
