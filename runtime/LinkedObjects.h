#pragma once

// The objects made from the elements of documents that links led into, by element: every
// link to one element answers the one object made from it, whatever locator names it, also
// once the document has been read again while its file is unchanged. An object read from a
// link is known with the elements below its own, which its reading made into its parts and
// values; a part whose element has no id or uuid (by which its document's table finds it)
// is known by its element too. An object is forgotten when it is destroyed. Internal to the
// library.

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

class LinkTarget;
class ZEL_BaseObj;

namespace zel {

// The object made from the element of the target; null when none is known by it.
ZEL_BaseObj* objectMadeFrom(const LinkTarget& target);

// Whether the element of the target lies below the element of an object read from a link,
// or holds such an element below it: read, it would make again what an object holds.
bool meetsObjectsMade(const LinkTarget& target);

// For the time of the reading of an object from the element of a target: its parts are
// recorded as made from their elements (those without an id or uuid), and at the end, when
// it read, the object (recorded).
class ReadingFromLink {
public:
    explicit ReadingFromLink(const LinkTarget& target);
    ~ReadingFromLink();
    ReadingFromLink(const ReadingFromLink&) = delete;
    ReadingFromLink& operator=(const ReadingFromLink&) = delete;
    // The object read, with the elements below its element.
    void read(ZEL_BaseObj& object);

private:
    const LinkTarget& target_;
    const LinkTarget* outer_;
};

// A part was read from the element (outside the reading of a link, nothing happens).
void notePartRead(ZEL_BaseObj& part, const xercesc::DOMElement* element);

// Forgets the element the object was made from (being destroyed).
void forgetMadeFrom(const ZEL_BaseObj& object);

}  // namespace zel
