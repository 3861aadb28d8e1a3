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
