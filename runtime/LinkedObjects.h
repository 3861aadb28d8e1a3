#pragma once

// The objects made from the elements of documents that links led into, by element: every
// link to one element answers the one object made from it, whatever locator names it, also
// once the document has been read again while its file is unchanged. An object is forgotten
// when it is destroyed. Internal to the library.

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

class LinkTarget;
class ZEL_BaseObj;

namespace zel {

// The object made from the element of the target; null when none is.
ZEL_BaseObj* objectMadeFrom(const LinkTarget& target);

// Whether objects were made from elements below the element of the target: reading it would
// make them again, as parts of a second owner.
bool holdsObjectsMade(const LinkTarget& target);

// Records that object was made from the element of the target.
void noteMadeFrom(ZEL_BaseObj& object, const LinkTarget& target);

// For the time of a reading of the element of a target: each part read is recorded as made
// from its element.
class ReadingFromLink {
public:
    explicit ReadingFromLink(const LinkTarget& target);
    ~ReadingFromLink();
    ReadingFromLink(const ReadingFromLink&) = delete;
    ReadingFromLink& operator=(const ReadingFromLink&) = delete;

private:
    const LinkTarget* saved_;
};

// A part read from the element (outside a reading from a link, nothing happens).
void notePartRead(ZEL_BaseObj& part, const xercesc::DOMElement* element);

// Forgets the element the object was made from (being destroyed).
void forgetMadeFrom(const ZEL_BaseObj& object);

}  // namespace zel
