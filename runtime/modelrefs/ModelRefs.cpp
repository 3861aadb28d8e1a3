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

// Finds the next id of the list from pos: false at the end.
bool nextSlice(const XMLCh* list, size_t length, size_t& pos, size_t& start) {
    while (pos < length && list[pos] == u' ') ++pos;
    if (pos >= length) return false;
    start = pos;
    while (pos < length && list[pos] != u' ') ++pos;
    return true;
}

// The list's length is taken once by the caller: a list of n ids is read in one pass.
bool nextToken(const XMLCh* list, size_t length, size_t& pos, std::string& token) {
    size_t start = 0;
    if (!nextSlice(list, length, pos, start)) return false;
    std::u16string id(list + start, pos - start);
    token = "anid=" + xmltext::transcodeTextA(id.c_str());
    return true;
}

// use(token) for each id of the list in order, as nextToken makes it; a short ASCII id is
// narrowed on the stack.
template <class Use>
void eachToken(const XMLCh* list, Use&& use, bool firstOnly) {
    if (!list) return;
    const size_t length = xmltext::wideLength(list);
    size_t pos = 0, start = 0;
    XMLCh id[128];
    char token[5 + sizeof id / sizeof id[0]] = {'a', 'n', 'i', 'd', '='};
    std::string longToken;
    while (nextSlice(list, length, pos, start)) {
        const size_t size = pos - start;
        // Nearly every id is printable ASCII: it is the token as it stands.
        size_t plain = 0;
        if (size < sizeof id / sizeof id[0])
            while (plain < size && static_cast<XMLCh>(list[start + plain] - 0x21) < 0x5E) {
                token[5 + plain] = static_cast<char>(list[start + plain]);
                ++plain;
            }
        if (plain == size) {
            token[5 + size] = '\0';
            use(static_cast<const char*>(token));
            if (firstOnly) return;
            continue;
        }
        if (size < sizeof id / sizeof id[0]) {
            std::char_traits<XMLCh>::copy(id, list + start, size);
            id[size] = 0;
            if (xmltext::transcodeAsciiInto(id, token + 5, sizeof token - 5) != xmltext::kNoFit) {
                use(static_cast<const char*>(token));
                if (firstOnly) return;
                continue;
            }
        }
        size_t again = start;
        nextToken(list, length, again, longToken);
        use(longToken.c_str());
        if (firstOnly) return;
    }
}

}  // namespace

bool nextIdRefToken(const XMLCh* list, size_t& pos, std::string& token) {
    return list && nextToken(list, xmltext::wideLength(list), pos, token);
}

void takeFirstIdRef(const XMLCh* list, zel::OwnedText& member) {
    eachToken(list, [&](const char* token) { member.set(token); }, true);
}

void addIdRefs(const XMLCh* list, ZEL_ReferenceColl& references) {
    eachToken(list, [&](const char* token) { references.AddRefTo(token); }, false);
}

}  // namespace modelrefs
