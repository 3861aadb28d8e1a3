/*
 * Describes a typedef and carries it to and from XMI. The constructor registers aliased_ with the
 * base, whose writeElement and readChildren then handle the nested type. Event-driven reading goes
 * through importData and getFieldPtr instead and fills the same collection.
 */
#include "typecodes/CorbaTcAlias.h"

#include "runtime/xmltext/XmlText.h"
#include "typecodes/DalloweFactory.h"
#include "typecodes/TcText.h"
#include "typecodes/TcXmi.h"

// The base may only store this address, because aliased_ is not constructed until the base
// constructor has returned.
CorbaTcAlias::CorbaTcAlias() : CorbaTcBase(className(), tk_alias, &aliased_) {}

Dallowe_ObjectColl& CorbaTcAlias::getAliased() { return aliased_; }

char* CorbaTcAlias::toString() {
    return dallowe::newTextFrom([&]() -> std::optional<std::string> {
        if (aliased_.Count() == 0) return "unknown";
        return "typedef " + dallowe::firstInternalText(aliased_) + " " + dallowe::nameText(*this);
    });
}

char* CorbaTcAlias::toStringInternal() {
    return dallowe::newTextFrom([&]() -> std::optional<std::string> { return dallowe::firstInternalText(aliased_); });
}

void CorbaTcAlias::externalize(std::ostream& out, int32_t indent) {
    writeElement(out, indent, dallowe::nameAndIdAttributes(*this));
}

bool CorbaTcAlias::internalize(const xercesc::DOMElement* element) {
    return dallowe::readIdentityAndName(*this, element) && readChildren(element);
}

void CorbaTcAlias::importData(const char16_t* value, const char16_t* name) { dallowe::importName(*this, value, name); }

ZEL_StructBase* CorbaTcAlias::getFieldPtr(const char16_t* name, int32_t) {
    // Returning this object for the wrapper lets the types nested in it be added to aliased_.
    if (xmltext::equals(name, "XMI.CorbaTypeCode")) return this;
    for (const char* tag : {"XMI.CorbaTcString", "XMI.CorbaTcLong", "XMI.CorbaTcFloat"}) {
        if (!xmltext::equals(name, tag)) continue;
        CorbaTcBase* nested = DalloweCreate(tag);
        aliased_.Add(nested);
        return nested;
    }
    return nullptr;
}
