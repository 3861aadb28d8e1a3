#pragma once

// The reference and id routines of a model library, used by its generated classes. Each
// model library links its own copy privately, and so has its own id counter.

#include <cstddef>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

#include "runtime/OwnedText.h"

class ZEL_ReferenceColl;

namespace modelrefs {

// A document-local id for an element read without one: "X..1", "X..2", ... for the
// whole library.
std::string makeAnonymousXmiId();

// Stores a single reference's text with its kind prefix: "anid=", "uuid=", "href=" and
// "pntr=" texts as they are, "http:" texts behind "pntr=", any other behind "anid=";
// null clears. The text may be the member's own.
void assignReference(zel::OwnedText& member, const char* text);

// The next id of a blank-separated id list from pos, as "anid=" and the id; false at the
// end of the list (and for null). pos is left at the blank after the id.
bool nextIdRefToken(const XMLCh* list, size_t& pos, std::string& token);

// A single reference read from an id list keeps the first id; nothing for none or null.
void takeFirstIdRef(const XMLCh* list, zel::OwnedText& member);
// A multi reference read from an id list gets every id in order.
void addIdRefs(const XMLCh* list, ZEL_ReferenceColl& references);

}  // namespace modelrefs
