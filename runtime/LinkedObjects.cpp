#include "runtime/LinkedObjects.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>

#include <xercesc/dom/DOMElement.hpp>

#include "runtime/LinkTarget.h"
#include "runtime/LinkedDocuments.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/xmltext/XmlText.h"

namespace zel {

namespace {

// What was made of one document's elements: the objects by the ordinal of their elements,
// and the elements that links were read from, with the ordinal past the last element below
// each. No two of those overlap: an element within or around one is never read again.
struct Document {
    std::unordered_map<uint32_t, ZEL_BaseObj*> objects;
    std::map<uint32_t, uint32_t> readings;
};

struct Entry {
    const std::string* document;
    uint32_t ordinal;
};

struct Made {
    std::unordered_map<std::string, Document> byDocument;
    std::unordered_map<const ZEL_BaseObj*, Entry> entryOf;
};

Made& made() {
    static auto* all = new Made;
    return *all;
}

const LinkTarget* reading = nullptr;

// What was made of the document of the element, when it is one read for links.
Document* documentOf(const LinkTarget& target, const xercesc::DOMElement* element, ElementPlace& place) {
    if (!placeOfLinked(target.getReader(), element, place)) return nullptr;
    auto found = made().byDocument.find(*place.document);
    return found == made().byDocument.end() ? nullptr : &found->second;
}

void note(ZEL_BaseObj& object, const ElementPlace& place, bool read) {
    Made& all = made();
    forgetMadeFrom(object);
    auto document = all.byDocument.try_emplace(*place.document).first;
    ZEL_BaseObj*& slot = document->second.objects[place.ordinal];
    if (slot && slot != &object) all.entryOf.erase(slot);  // every entry names its slot
    slot = &object;
    if (read) document->second.readings[place.ordinal] = place.end;
    all.entryOf[&object] = Entry{&document->first, place.ordinal};
    object.markMadeFromLink();
}

bool hasKey(const xercesc::DOMElement* element) {
    for (const char16_t* name : {u"xmi.id", u"xmi.uuid"}) {
        const XMLCh* value = xmltext::attribute(element, name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

ZEL_BaseObj* objectMadeFrom(const LinkTarget& target) {
    ElementPlace place;
    Document* document = documentOf(target, target.getElement(), place);
    if (!document) return nullptr;
    auto found = document->objects.find(place.ordinal);
    return found == document->objects.end() ? nullptr : found->second;
}

bool meetsObjectsMade(const LinkTarget& target) {
    ElementPlace place;
    Document* document = documentOf(target, target.getElement(), place);
    if (!document) return false;
    const std::map<uint32_t, uint32_t>& readings = document->readings;
    auto after = readings.upper_bound(place.ordinal);
    if (after != readings.end() && after->first < place.end) return true;                // one below it
    return after != readings.begin() && std::prev(after)->second > place.ordinal;  // one around it
}

ReadingFromLink::ReadingFromLink(const LinkTarget& target) : target_(target), outer_(reading) { reading = &target; }

ReadingFromLink::~ReadingFromLink() { reading = outer_; }

void ReadingFromLink::read(ZEL_BaseObj& object) {
    ElementPlace place;
    if (placeOfLinked(target_.getReader(), target_.getElement(), place)) note(object, place, true);
}

void notePartRead(ZEL_BaseObj& part, const xercesc::DOMElement* element) {
    ElementPlace place;
    if (reading && !hasKey(element) && placeOfLinked(reading->getReader(), element, place)) note(part, place, false);
}

void forgetMadeFrom(const ZEL_BaseObj& object) {
    Made& all = made();
    auto entry = all.entryOf.find(&object);
    if (entry == all.entryOf.end()) return;
    const std::string key = *entry->second.document;
    const uint32_t ordinal = entry->second.ordinal;
    all.entryOf.erase(entry);
    auto document = all.byDocument.find(key);
    if (document == all.byDocument.end()) return;
    auto at = document->second.objects.find(ordinal);
    if (at == document->second.objects.end() || at->second != &object) return;
    document->second.objects.erase(at);
    document->second.readings.erase(ordinal);
    if (document->second.objects.empty()) all.byDocument.erase(document);
}

}  // namespace zel
