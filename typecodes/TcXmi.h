#pragma once

// Internal: the writing and reading conventions every type code follows.

#include <cstdint>
#include <iosfwd>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

struct CorbaTcBase;
class Dallowe_ObjectColl;

namespace dallowe {

using xercesc::DOMElement;

// ---- Writing --------------------------------------------------------------------------
// One line: the indentation, the text, a line feed and a flush.
void writeLine(std::ostream& out, int32_t indent, const std::string& text);
// " name = 'value'" with the value escaped for its quote; "" for null or empty text.
std::string optionalAttribute(const char* name, const char* value);
// The same, written also for null or empty text (as an empty value).
std::string attribute(const char* name, const char* value);
// The name and id attributes, each only when present; the name also when empty with
// nameAlways.
std::string nameAndIdAttributes(const CorbaTcBase& tc, bool nameAlways = false);
// " xmi.tcLength = 'n'".
std::string lengthAttribute(int32_t length);
// When the collection is not empty: "<XMI.CorbaTypeCode>", every member one level
// deeper, "</XMI.CorbaTypeCode>".
void writeWrapped(std::ostream& out, const Dallowe_ObjectColl& coll, int32_t indent);
// Every member at the same indentation.
void writeEach(std::ostream& out, const Dallowe_ObjectColl& coll, int32_t indent);

// ---- Reading --------------------------------------------------------------------------
// Parser text as narrow text without leading and trailing white space.
std::string transcodeTrim(const XMLCh* text);
// "X.." and the next number of the library's own counter, which starts at 1.
std::string makeAnonymousXmiId();
// The id from the attribute when it is present and not empty, else a new anonymous id.
// False for a null element.
bool readIdentity(CorbaTcBase& tc, const DOMElement* element, const char* attributeName = "xmi.tcId");
// The name from "xmi.tcName" when it is present and not empty; else the name stays.
void readName(CorbaTcBase& tc, const DOMElement* element);
// The decimal value of "xmi.tcLength" when it is present and not empty; else fallback.
int32_t readLength(const DOMElement* element, int32_t fallback);
// A new type code made from the element's tag that has read itself from it; null when no
// class answers to the tag or it does not read.
CorbaTcBase* readTypeCode(const DOMElement* element);
// An "XMI.CorbaTypeCode" wrapper: its first element read into the collection. False when
// the child is not such a wrapper or is empty.
bool readWrapped(const DOMElement* child, Dallowe_ObjectColl& into);
// Both of the above; false for a null element.
bool readIdentityAndName(CorbaTcBase& tc, const DOMElement* element);
// The event-driven name: "xmi.tcName" sets it, anything else is ignored.
void importName(CorbaTcBase& tc, const char16_t* value, const char16_t* name);

}  // namespace dallowe
