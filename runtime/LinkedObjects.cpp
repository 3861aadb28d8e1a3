#include "runtime/LinkedObjects.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "runtime/LinkTarget.h"
#include "runtime/LinkedDocuments.h"
#include "runtime/ZEL_BaseObj.h"

namespace zel {

namespace {

// A document's objects by the ordinal of their elements, in document order, so that the
// objects below an element are found as those within its range of ordinals.
using ByOrdinal = std::map<uint32_t, ZEL_BaseObj*>;

struct Made {
    std::unordered_map<std::string, ByOrdinal> byDocument;
    // The entry of each object: its document's key and its element's ordinal.
    std::unordered_map<const ZEL_BaseObj*, std::pair<const std::string*, uint32_t>> entryOf;
};

Made& made() {
    static auto* all = new Made;
    return *all;
}

const LinkTarget* reading = nullptr;

bool placeOf(const LinkTarget& target, const xercesc::DOMElement* element, ElementPlace& place) {
    return placeOfLinked(target.getReader(), element, place);
}

ByOrdinal* objectsOf(const ElementPlace& place) {
    auto found = made().byDocument.find(*place.document);
    return found == made().byDocument.end() ? nullptr : &found->second;
}

void note(ZEL_BaseObj& object, const ElementPlace& place) {
    Made& all = made();
    forgetMadeFrom(object);
    auto document = all.byDocument.try_emplace(*place.document).first;
    ZEL_BaseObj*& slot = document->second[place.ordinal];
    if (slot && slot != &object) all.entryOf.erase(slot);  // every entry names its slot
    slot = &object;
    all.entryOf[&object] = {&document->first, place.ordinal};
    object.markMadeFromLink();
}

}  // namespace

ZEL_BaseObj* objectMadeFrom(const LinkTarget& target) {
    ElementPlace place;
    if (!placeOf(target, target.getElement(), place)) return nullptr;
    ByOrdinal* objects = objectsOf(place);
    if (!objects) return nullptr;
    auto found = objects->find(place.ordinal);
    return found == objects->end() ? nullptr : found->second;
}

bool holdsObjectsMade(const LinkTarget& target) {
    ElementPlace place;
    if (!placeOf(target, target.getElement(), place)) return false;
    ByOrdinal* objects = objectsOf(place);
    if (!objects) return false;
    auto below = objects->upper_bound(place.ordinal);
    return below != objects->end() && below->first < place.end;
}

void noteMadeFrom(ZEL_BaseObj& object, const LinkTarget& target) {
    ElementPlace place;
    if (placeOf(target, target.getElement(), place)) note(object, place);
}

ReadingFromLink::ReadingFromLink(const LinkTarget& target) : saved_(reading) { reading = &target; }

ReadingFromLink::~ReadingFromLink() { reading = saved_; }

void notePartRead(ZEL_BaseObj& part, const xercesc::DOMElement* element) {
    ElementPlace place;
    if (reading && placeOf(*reading, element, place)) note(part, place);
}

void forgetMadeFrom(const ZEL_BaseObj& object) {
    Made& all = made();
    auto entry = all.entryOf.find(&object);
    if (entry == all.entryOf.end()) return;
    const std::string key = *entry->second.first;
    auto document = all.byDocument.find(key);
    if (document != all.byDocument.end()) {
        auto at = document->second.find(entry->second.second);
        if (at != document->second.end() && at->second == &object) document->second.erase(at);
        if (document->second.empty()) all.byDocument.erase(document);
    }
    all.entryOf.erase(entry);
}

}  // namespace zel
