/*
 * Implements a union and its members. A member leaves its type to the base as the wrapped
 * collection. The union gives the base no such collection, because it has two of its own to place:
 * it writes the wrapped discriminator and then a block of members, and internalizeRefs tells the
 * two apart by tag when reading. Neither collection is emptied before a read.
 */
#include "typecodes/CorbaTcUnion.h"

#include <xercesc/dom/DOMElement.hpp>

#include "runtime/xmltext/XmlText.h"
#include "typecodes/TcText.h"
#include "typecodes/TcXmi.h"

// ---- CorbaTcUnionMbr --------------------------------------------------------------------

CorbaTcUnionMbr::CorbaTcUnionMbr() : CorbaTcBase(className(), tk_unionMbr, &unionType_) {}

Dallowe_ObjectColl& CorbaTcUnionMbr::getUnionType() { return unionType_; }

char* CorbaTcUnionMbr::toString() {
    return dallowe::newTextFrom([&]() -> std::optional<std::string> { return dallowe::memberText(unionType_, *this); });
}

void CorbaTcUnionMbr::externalize(std::ostream& out, int32_t indent) {
    writeElement(out, indent, dallowe::nameAndIdAttributes(*this));
}

bool CorbaTcUnionMbr::internalize(const xercesc::DOMElement* element) {
    return dallowe::readIdentityAndName(*this, element) && readChildren(element);
}

// ---- CorbaTcUnion -----------------------------------------------------------------------

CorbaTcUnion::CorbaTcUnion() : CorbaTcBase(className(), tk_union) {}

Dallowe_ObjectColl& CorbaTcUnion::getDiscriminator() { return discriminator_; }
Dallowe_ObjectColl& CorbaTcUnion::getMembers2() { return members2_; }

// A case's number is the member's position, not a label value.
char* CorbaTcUnion::toString() {
    return dallowe::newTextFrom([&]() -> std::optional<std::string> {
        // Without a discriminator the parentheses stay empty, as in "switch()".
        std::string discriminator = discriminator_.Count() ? dallowe::firstInternalText(discriminator_) : "";
        std::string text = "union " + dallowe::nameText(*this) + " switch(" + discriminator + ") {";
        // A member without text is left out but keeps its number: if the second of three has none,
        // the text shows case 1 and case 3.
        for (int32_t i = 1; i <= members2_.Count(); ++i)
            if (auto member = dallowe::internalText(members2_.Item(i)))
                text += "case " + xmltext::decimalText(i) + ":" + *member + " ";
        return text + "}";
    });
}

void CorbaTcUnion::externalize(std::ostream& out, int32_t indent) {
    writeElement(out, indent, dallowe::nameAndIdAttributes(*this));
}

void CorbaTcUnion::externalizeCompositions(std::ostream& out, int32_t indent) {
    dallowe::writeWrapped(out, discriminator_, indent);
    // A union without members writes no block at all; internalizeRefs refuses a block without
    // child nodes, which would fail the whole read.
    if (members2_.Count() == 0) return;
    dallowe::writeLine(out, indent, "<XMI.CorbaTcUnion.members>");
    dallowe::writeEach(out, members2_, indent + 1);
    dallowe::writeLine(out, indent, "</XMI.CorbaTcUnion.members>");
}

bool CorbaTcUnion::internalize(const xercesc::DOMElement* element) {
    return dallowe::readIdentityAndName(*this, element) && readChildren(element);
}

// The members block, or the wrapped discriminator that comes before it.
bool CorbaTcUnion::internalizeRefs(const xercesc::DOMElement* child) {
    // This tag has to be handled here, since this override replaces the base's step that reads
    // wrappers.
    if (xmltext::hasTag(child, "XMI.CorbaTypeCode")) return dallowe::readWrapped(child, discriminator_);
    // Any other child is refused, which ends readChildren and makes internalize return false, with
    // what was read so far kept.
    if (!child->hasChildNodes() || !xmltext::hasTag(child, "XMI.CorbaTcUnion.members")) return false;
    for (const xercesc::DOMElement* e = xmltext::firstChildElement(child); e; e = xmltext::nextSiblingElement(e))
        members2_.Add(dallowe::readTypeCode(e));
    return true;
}
