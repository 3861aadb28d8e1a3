#include "runtime/modelrefs/ModelRefs.h"

#include <cstdint>
#include <cstring>

#include "runtime/ZEL_ReferenceColl.h"
#include "runtime/xmltext/XmlText.h"

namespace modelrefs {

namespace {

uint32_t anonymousIdCounter = 1;  // library-wide; the readers run on one thread at a time

bool hasKindPrefix(const char* text, size_t length) {
    if (length < 5 || text[4] != '=') return false;
    for (const char* prefix : {"href", "uuid", "anid", "pntr"})
        if (std::memcmp(text, prefix, 4) == 0) return true;
    return false;
}

}  // namespace

std::string makeAnonymousXmiId() {
    return "X.." + xmltext::decimalText(static_cast<int32_t>(anonymousIdCounter++));
}

void assignReference(zel::OwnedText& member, const char* text) {
    if (!text) return member.clear();
    const size_t length = std::strlen(text);
    if (hasKindPrefix(text, length)) return member.set(text, length);
    const bool link = length >= 5 && std::memcmp(text, "http:", 5) == 0;
    member.setJoined(link ? "pntr=" : "anid=", 5, text, length);
}

namespace {

// The list's length is taken once by the caller: a list of n ids is read in one pass.
bool nextToken(const XMLCh* list, size_t length, size_t& pos, std::string& token) {
    while (pos < length && list[pos] == u' ') ++pos;
    if (pos >= length) return false;
    size_t start = pos;
    while (pos < length && list[pos] != u' ') ++pos;
    std::u16string id(list + start, pos - start);
    token = "anid=" + xmltext::transcodeTextA(id.c_str());
    return true;
}

}  // namespace

bool nextIdRefToken(const XMLCh* list, size_t& pos, std::string& token) {
    return list && nextToken(list, xmltext::wideLength(list), pos, token);
}

void takeFirstIdRef(const XMLCh* list, zel::OwnedText& member) {
    size_t pos = 0;
    std::string token;
    if (nextIdRefToken(list, pos, token)) member.set(token.c_str());
}

void addIdRefs(const XMLCh* list, ZEL_ReferenceColl& references) {
    if (!list) return;
    const size_t length = xmltext::wideLength(list);
    size_t pos = 0;
    std::string token;
    while (nextToken(list, length, pos, token)) references.AddRefTo(token.c_str());
}

}  // namespace modelrefs
