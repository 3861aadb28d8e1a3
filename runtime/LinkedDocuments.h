#pragma once

// The documents that links lead into. Each is read once and kept, with its elements indexed
// by their attributes, while its file holds what was read: links to many objects of one
// document read it once, not once per object. Internal to the library; releaseLinkedDocuments
// (ImportInterface.h) lets them go.

#include <cstdint>
#include <string>

#include "runtime/LinkTarget.h"

class XMIParserDOM;

namespace zel {

// The element of the document at path that the locator names: the first, in the order of
// the content items and within each item in document order, whose attribute of that name
// has that value (an absent attribute has the empty value; an empty name names the first
// item). The answer holds the document while it lives; empty when the path is no regular
// file or nothing is named.
LinkTarget locateLinked(const char* path, const char* name, const char* value);

// Gives back the hold of an answer of locateLinked; false for a reader that is not one of
// the documents read for links (the caller's own).
bool releaseLinked(XMIParserDOM* reader);

// Where an element of a document read for links stands, the same for every reading of its
// file while it holds the same bytes: the document's key (made of the file and its bytes), the
// element's ordinal among the elements of the content items in document order, and the
// ordinal past its last descendant.
struct ElementPlace {
    const std::string* document = nullptr;
    uint32_t ordinal = 0;
    uint32_t end = 0;
};

// The place of an element of the document whose reader an answer of locateLinked holds;
// false for another reader or an element outside the content items.
bool placeOfLinked(XMIParserDOM* reader, const xercesc::DOMElement* element, ElementPlace& place);

}  // namespace zel
