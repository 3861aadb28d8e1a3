#include "runtime/modelrefs/ModelRefs.h"

#include <cstdint>
#include <cstring>

#include "runtime/ZEL_ReferenceColl.h"
#include "runtime/xmltext/XmlText.h"

namespace modelrefs {

namespace {

uint32_t anonymousIdCounter = 1;  // library-wide; the readers run on one thread at a time

bool hasKindPrefix(const char* text) {
    for (const char* prefix : {"href=", "uuid=", "anid=", "pntr="})
        if (std::strncmp(text, prefix, 5) == 0) return true;
    return false;
}

}  // namespace

std::string makeAnonymousXmiId() {
    return "X.." + xmltext::decimalText(static_cast<int32_t>(anonymousIdCounter++));
}

void assignReference(zel::OwnedText& member, const char* text) {
    if (!text) return member.clear();
    if (hasKindPrefix(text)) return member.set(text);
    std::string stored = std::strncmp(text, "http:", 5) == 0 ? "pntr=" : "anid=";
    stored += text;
    member.set(stored.c_str());
}

namespace {

// The bounds of the next id from pos; false at the end of the list. The list's length is
// taken once by the caller: a list of n ids is read in one pass.
bool nextBounds(const XMLCh* list, size_t length, size_t& pos, size_t& start) {
    while (pos < length && list[pos] == u' ') ++pos;
    if (pos >= length) return false;
    start = pos;
    while (pos < length && list[pos] != u' ') ++pos;
    return true;
}

// use(token, length) with "anid=" and the id's narrow text (as transcodeTextA gives it), on
// the stack when it is short ASCII, as nearly every id is.
template <class Use>
void withToken(const XMLCh* id, size_t length, Use&& use) {
    constexpr char prefix[] = "anid=";
    constexpr size_t prefixLength = sizeof prefix - 1;
    char buffer[256];
    std::memcpy(buffer, prefix, prefixLength);
    const size_t n = xmltext::transcodeAsciiInto(id, length, buffer + prefixLength, sizeof buffer - prefixLength);
    if (n != xmltext::kNoFit) return use(buffer, prefixLength + n);
    const std::string token = prefix + xmltext::transcodeTextA(std::u16string(id, length).c_str());
    use(token.c_str(), token.size());
}

bool nextToken(const XMLCh* list, size_t length, size_t& pos, std::string& token) {
    size_t start = 0;
    if (!nextBounds(list, length, pos, start)) return false;
    withToken(list + start, pos - start, [&](const char* text, size_t size) { token.assign(text, size); });
    return true;
}

}  // namespace

bool nextIdRefToken(const XMLCh* list, size_t& pos, std::string& token) {
    return list && nextToken(list, xmltext::wideLength(list), pos, token);
}

void takeFirstIdRef(const XMLCh* list, zel::OwnedText& member) {
    if (!list) return;
    size_t pos = 0, start = 0;
    if (nextBounds(list, xmltext::wideLength(list), pos, start))
        withToken(list + start, pos - start, [&](const char* text, size_t size) { member.set(text, size); });
}

void addIdRefs(const XMLCh* list, ZEL_ReferenceColl& references) {
    if (!list) return;
    const size_t length = xmltext::wideLength(list);
    size_t pos = 0, start = 0;
    while (nextBounds(list, length, pos, start))
        withToken(list + start, pos - start, [&](const char* text, size_t) { references.AddRefTo(text); });
}

}  // namespace modelrefs
