#include "runtime/modelrefs/ModelRefs.h"

#include <cstdint>
#include <cstring>
#include <string>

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

// The next id of the list from pos, narrowed as transcodeTextA narrows it, behind "anid=":
// use(text, length) receives it, on the stack when it is short ASCII (as ids are). The list's
// length is taken once by the caller: a list of n ids is read in one pass.
template <class Use>
bool nextId(const XMLCh* list, size_t length, size_t& pos, Use&& use) {
    while (pos < length && list[pos] == u' ') ++pos;
    if (pos >= length) return false;
    const size_t start = pos;
    while (pos < length && list[pos] != u' ') ++pos;
    const size_t count = pos - start;
    constexpr size_t kRoom = 128;
    if (count < kRoom) {
        char narrow[5 + kRoom];
        std::memcpy(narrow, "anid=", 5);
        // Units from '!' to '~' (as ids are) narrow to themselves, with nothing to trim.
        size_t got = 0;
        while (got < count && static_cast<XMLCh>(list[start + got] - 0x21) < 0x5E) {
            narrow[5 + got] = static_cast<char>(list[start + got]);
            ++got;
        }
        if (got < count) {
            XMLCh wide[kRoom];
            std::memcpy(wide, list + start, count * sizeof(XMLCh));
            wide[count] = 0;
            got = xmltext::transcodeAsciiInto(wide, narrow + 5, kRoom);
        } else {
            narrow[5 + got] = '\0';
        }
        if (got != xmltext::kNoFit) {
            use(static_cast<const char*>(narrow), 5 + got);
            return true;
        }
    }
    const std::string token = "anid=" + xmltext::transcodeTextA(std::u16string(list + start, count).c_str());
    use(token.c_str(), token.size());
    return true;
}

}  // namespace

bool nextIdRefToken(const XMLCh* list, size_t& pos, std::string& token) {
    return list && nextId(list, xmltext::wideLength(list), pos,
                          [&](const char* text, size_t length) { token.assign(text, length); });
}

void takeFirstIdRef(const XMLCh* list, zel::OwnedText& member) {
    size_t pos = 0;
    if (list) nextId(list, xmltext::wideLength(list), pos, [&](const char* text, size_t length) { member.set(text, length); });
}

void addIdRefs(const XMLCh* list, ZEL_ReferenceColl& references) {
    if (!list) return;
    const size_t length = xmltext::wideLength(list);
    size_t pos = 0;
    while (nextId(list, length, pos, [&](const char* text, size_t) { references.AddRefTo(text); })) {
    }
}

}  // namespace modelrefs
