#pragma once

#include <cstdint>
#include <string>

#include "runtime/QuellanApi.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

class ZEL_BaseObj;
class ZEL_Context;

// Normalized references: the text a model object keeps for an object it refers to,
// prefixed "anid=" (XMI id), "uuid=" (UUID), "href=" (link into another document) or
// "pntr=" (plain hyperlink).

// The object the reference names, through the context's tables; null when none holds it
// (the other document of a link is not opened). A null reference answers null.
QUELLAN_API ZEL_BaseObj* ResolveReference(const char* reference, ZEL_Context* context);
// The same; the form the generated getters use.
QUELLAN_API ZEL_BaseObj* GetNormalizedReference(const char* reference, ZEL_Context* context);
// Whether the reference may be written as a plain id in an attribute list.
QUELLAN_API bool isSimpleReference(const char* reference, ZEL_Context* context);
// The same for the id of an "anid=" reference, given with its hash in the object index
// (HashedObjectCollection::hashOf), for a writer that hashes each id once.
QUELLAN_INTERNAL bool isSimpleLocalId(const char* id, uint32_t hash, ZEL_Context* context);
// The attribute that gives a reference element its reference, with its value: a simple
// link's href (named "xml:link"), else an href (also of a link of another kind), a uuid
// reference, a uuid, an id reference; no name when the element names nothing. Its
// attributes are read in one pass.
struct QUELLAN_INTERNAL ReferenceAttribute {
    const XMLCh* name = nullptr;
    const XMLCh* value = nullptr;
    explicit ReferenceAttribute(const xercesc::DOMElement* element);
};
// The normalized reference a reference element's attributes give ("" when none).
QUELLAN_API std::u16string getNormalizedReference(const xercesc::DOMElement* element);
// The normalized reference one attribute of a reference element gives ("" for other names).
QUELLAN_API std::u16string makeNormalizedReference(const XMLCh* attributeName, const XMLCh* value);
// Its prefix ("anid=", "uuid=", "href=", "pntr="), or null for another attribute.
const char* normalizedReferencePrefix(const XMLCh* attributeName);
// An "anid=" reference without its prefix; any other text as it is (null stays null).
QUELLAN_API const char* AttListEdit(const char* reference);
