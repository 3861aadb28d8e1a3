/*
 * Reads and writes an exception whose single member field is part of the object itself. The count
 * goes out in the attributes step and the field, in its own block, in the compositions step. On
 * reading, internalizeElement takes the count and passes other children on to internalizeRefs.
 */
#include "typecodes/CorbaTcExcept.h"

#include <memory>

#include <xercesc/dom/DOMElement.hpp>

#include "runtime/xmltext/XmlText.h"
#include "typecodes/DalloweAccess.h"
#include "typecodes/TcText.h"
#include "typecodes/TcXmi.h"

// The member has no allocation of its own, so a collection that took it in could not destroy it;
// the mark keeps it out of collections.
CorbaTcExcept::CorbaTcExcept() : CorbaTcBase(className(), tk_except) { DalloweAccess::markEmbedded(members_); }

void CorbaTcExcept::setMember_count(int32_t count) { member_count_ = count; }
int32_t CorbaTcExcept::getMember_count() const { return member_count_; }
CorbaTcField& CorbaTcExcept::getMembers() { return members_; }

char* CorbaTcExcept::toString() { return dallowe::newText("exception"); }

void CorbaTcExcept::externalize(std::ostream& out, int32_t indent) {
    const char* id = getTcId();
    std::string attributes = id && *id ? " xmi.id = \"" + xmltext::escapeTextA(id, '"') + "\"" : "";
    writeElement(out, indent, attributes);
}

void CorbaTcExcept::externalizeAttributes(std::ostream& out, int32_t indent) {
    dallowe::writeLine(
        out, indent,
        "<XMI.CorbaTcExcept.member_count>" + xmltext::decimalText(member_count_) + "</XMI.CorbaTcExcept.member_count>");
}

void CorbaTcExcept::externalizeCompositions(std::ostream& out, int32_t indent) {
    dallowe::writeLine(out, indent, "<XMI.CorbaTcExcept.members>");
    members_.externalize(out, indent + 1);
    dallowe::writeLine(out, indent, "</XMI.CorbaTcExcept.members>");
}

bool CorbaTcExcept::internalize(const xercesc::DOMElement* element) {
    return dallowe::readIdentity(*this, element, "xmi.id") && readChildren(element);
}

bool CorbaTcExcept::internalizeElement(const xercesc::DOMElement* child) {
    if (!xmltext::hasTag(child, "XMI.CorbaTcExcept.member_count")) return internalizeRefs(child);
    // The count is whatever the document says; it is not compared with the fields that are read.
    member_count_ = xmltext::parseInt32(dallowe::transcodeTrim(xmltext::getNodeText(child).c_str()).c_str());
    return true;
}

// Of the fields in the block, the last one that reads becomes the member.
bool CorbaTcExcept::internalizeRefs(const xercesc::DOMElement* child) {
    if (!child->hasChildNodes() || !xmltext::hasTag(child, "XMI.CorbaTcExcept.members")) return false;
    for (const xercesc::DOMElement* e = xmltext::firstChildElement(child); e; e = xmltext::nextSiblingElement(e)) {
        std::unique_ptr<CorbaTcBase> made(dallowe::readTypeCode(e));
        // The field just read is a temporary: its content moves into the embedded member and the
        // emptied object dies with made. Anything that is not a field fails the cast and is
        // dropped.
        if (auto* field = dynamic_cast<CorbaTcField*>(made.get())) members_.takeOver(*field);
    }
    return true;
}
