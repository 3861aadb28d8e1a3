#include "typecodes/CorbaTcObjRef.h"

#include "typecodes/TcText.h"
#include "typecodes/TcXmi.h"

namespace {

// The repository-id prefix of the published MOF interfaces.
constexpr char kMofPrefix[] = "IDL:org.omg.mof/";
constexpr size_t kMofPrefixLength = sizeof kMofPrefix - 1;

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool hasMofPrefix(const char* id) {
    for (size_t i = 0; i < kMofPrefixLength; ++i)
        if (asciiLower(id[i]) != asciiLower(kMofPrefix[i])) return false;  // the id's NUL ends it too
    return true;
}

// "Model/Class:1.3" gives "Model::Class": segments ended by "/" or ":", up to the first
// ":"; a last segment without an end is dropped.
std::string scopedName(const char* rest) {
    std::string result;
    std::string segment;
    for (const char* p = rest; *p; ++p) {
        if (*p != '/' && *p != ':') {
            segment += *p;
            continue;
        }
        if (!result.empty()) result += "::";
        result += segment;
        segment.clear();
        if (*p == ':') break;
    }
    return result;
}

}  // namespace

CorbaTcObjRef::CorbaTcObjRef() : CorbaTcBase(className(), tk_objref) {}

char* CorbaTcObjRef::toString() {
    return dallowe::newTextFrom([&]() -> std::optional<std::string> {
        const char* id = getTcId();
        if (id && hasMofPrefix(id)) return scopedName(id + kMofPrefixLength);
        const char* name = getTcName();
        return name ? name : "unknown";
    });
}

void CorbaTcObjRef::externalize(std::ostream& out, int32_t indent) {
    writeElement(out, indent, dallowe::nameAndIdAttributes(*this));
}

bool CorbaTcObjRef::internalize(const xercesc::DOMElement* element) {
    return dallowe::readIdentityAndName(*this, element);
}
