/*
 * Holds the shared steps for writing type codes as XMI elements and reading them back. Writing
 * builds attribute strings and sends each collection member through its own externalize. Reading
 * runs from readWrapped to readTypeCode, which creates an object from the tag name and lets its
 * internalize fill it in. Ids missing from a document are made up from one counter shared by the
 * whole library.
 */
#include "typecodes/TcXmi.h"

#include <memory>
#include <ostream>

#include <xercesc/dom/DOMElement.hpp>

#include "runtime/xmltext/XmlText.h"
#include "typecodes/CorbaTcBase.h"
#include "typecodes/DalloweFactory.h"
#include "typecodes/TcText.h"
#include "typecodes/Dallowe_ObjectColl.h"

namespace dallowe {

namespace {
// The document-local ids of this library; Tavrel and Brontis count on their own.
uint64_t anonymousIdCounter = 1;

bool isPresent(const XMLCh* value) { return value && *value; }
}  // namespace

// ---- Writing --------------------------------------------------------------------------

void writeLine(std::ostream& out, int32_t indent, const std::string& text) {
    xmltext::Indent(out, indent);
    out << text;
    xmltext::endLine(out);
}

std::string attribute(const char* name, const char* value) {
    // The leading space lets results be joined straight after a tag name, as in " xmi.tcId =
    // 'X..1'". The quote is passed to the escaping because it also ends the value.
    return std::string(" ") + name + " = '" + xmltext::escapeTextA(value, '\'') + "'";
}

std::string optionalAttribute(const char* name, const char* value) {
    return value && *value ? attribute(name, value) : std::string();
}

std::string nameAndIdAttributes(const CorbaTcBase& tc, bool nameAlways) {
    std::string name =
        nameAlways ? attribute("xmi.tcName", tc.getTcName()) : optionalAttribute("xmi.tcName", tc.getTcName());
    return name + optionalAttribute("xmi.tcId", tc.getTcId());
}

std::string lengthAttribute(int32_t length) { return " xmi.tcLength = '" + xmltext::decimalText(length) + "'"; }

void writeEach(std::ostream& out, const Dallowe_ObjectColl& coll, int32_t indent) {
    for (int32_t i = 1; i <= coll.Count(); ++i) coll.Item(i)->externalize(out, indent);
}

void writeWrapped(std::ostream& out, const Dallowe_ObjectColl& coll, int32_t indent) {
    // An empty collection writes no wrapper at all, rather than an empty element.
    if (coll.Count() == 0) return;
    writeLine(out, indent, "<XMI.CorbaTypeCode>");
    writeEach(out, coll, indent + 1);
    writeLine(out, indent, "</XMI.CorbaTypeCode>");
}

// ---- Reading --------------------------------------------------------------------------

std::string transcodeTrim(const XMLCh* text) {
    std::string narrow = xmltext::toNarrow(text);
    // The cast keeps bytes above 127 from becoming negative where char is signed.
    auto isSpace = [](char c) { return xmltext::isNarrowSpace(static_cast<unsigned char>(c)); };
    size_t begin = 0;
    while (begin < narrow.size() && isSpace(narrow[begin])) ++begin;
    // The end never passes begin, so a text of spaces alone gives "". For " abc ", begin is 1 and
    // end is 4, which leaves three characters.
    size_t end = narrow.size();
    while (end > begin && isSpace(narrow[end - 1])) --end;
    return narrow.substr(begin, end - begin);
}

// Gives "X..1", then "X..2" and so on; the counter is not reset between documents.
std::string makeAnonymousXmiId() { return "X.." + xmltext::decimalText(anonymousIdCounter++); }

bool readIdentity(CorbaTcBase& tc, const DOMElement* element, const char* attributeName) {
    if (!element) return false;
    const XMLCh* raw = xmltext::attribute(element, attributeName);
    // A missing or empty attribute gets a made-up id, so reading does not fail for want of one.
    tc.setTcId((isPresent(raw) ? transcodeTrim(raw) : makeAnonymousXmiId()).c_str());
    return true;
}

void readName(CorbaTcBase& tc, const DOMElement* element) {
    const XMLCh* raw = xmltext::attribute(element, u"xmi.tcName");
    // Without the attribute, the type code keeps the name it already had.
    if (isPresent(raw)) tc.setTcName(transcodeTrim(raw).c_str());
}

bool readIdentityAndName(CorbaTcBase& tc, const DOMElement* element) {
    if (!readIdentity(tc, element)) return false;
    readName(tc, element);
    return true;
}

int32_t readLength(const DOMElement* element, int32_t fallback) {
    const XMLCh* raw = xmltext::attribute(element, u"xmi.tcLength");
    return isPresent(raw) ? xmltext::parseInt32(transcodeTrim(raw).c_str()) : fallback;
}

CorbaTcBase* readTypeCode(const DOMElement* element) {
    if (!element) return nullptr;
    // The unique_ptr destroys a partly read type code when internalize fails. An unknown tag has
    // already given null from DalloweCreate.
    std::unique_ptr<CorbaTcBase> tc(DalloweCreate(transcodeTrim(element->getTagName()).c_str()));
    if (!tc || !tc->internalize(element)) return nullptr;
    return tc.release();
}

bool readWrapped(const DOMElement* child, Dallowe_ObjectColl& into) {
    if (!child->hasChildNodes() || !xmltext::hasTag(child, "XMI.CorbaTypeCode")) return false;
    // The type code is read before Add runs, since Add takes the key from the id at that moment.
    // Only the first child element is used. A failed read gives null, which Add ignores, so true
    // means that the child was a filled wrapper, not that a type code was added.
    into.Add(readTypeCode(xmltext::firstChildElement(child)));
    return true;
}

void importName(CorbaTcBase& tc, const char16_t* value, const char16_t* name) {
    // Other attribute names are ignored, so a caller may pass whichever attribute it has.
    if (xmltext::equals(name, "xmi.tcName")) tc.setTcName(xmltext::transcodeTextA(value).c_str());
}

}  // namespace dallowe
