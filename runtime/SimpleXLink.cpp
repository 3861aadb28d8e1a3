/*
 * Splits an href into a document part and a locator, and turns the locator into one reference text
 * of the form name=value. Setting a link first clears it, then cuts the href, has the locator
 * parsed into name and value, and joins these into the reference. The state stays cleared unless
 * the parser accepts the locator and marks the link pending. The item name is worked out on demand
 * and kept until the next clear.
 */
#include "runtime/SimpleXLink.h"

#include <cstring>
#include <string>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Stops at the terminating null too, since that is not a blank, so the answer may point at an
// empty rest.
const char* skipBlanks(const char* p) {
    while (isBlank(*p)) ++p;
    return p;
}

std::string trimTrailing(std::string text) {
    while (!text.empty() && isBlank(text.back())) text.pop_back();
    return text;
}

// A locator value without surrounding blanks and one pair of matching quotes, so that
// [@xmi.id='id.1'] names id.1.
std::string cleanValue(std::string text) {
    size_t begin = 0;
    while (begin < text.size() && isBlank(text[begin])) ++begin;
    text = trimTrailing(text.substr(begin));
    // At least two characters are needed, or a lone quote would count as its own partner. Blanks
    // inside the quotes are kept.
    if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return text;
}

// The position of the last "\" or "/" in text, or npos.
size_t lastSeparator(const std::string& text) { return text.find_last_of("\\/"); }

bool startsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

SimpleXLink::~SimpleXLink() { clear(); }

void SimpleXLink::clear() {
    masterPath_.clear();
    href_.clear();
    locatorName_.clear();
    locatorValue_.clear();
    path_.clear();
    offset_.clear();
    itemName_.clear();
    reference_.clear();
    fullHref_.clear();
    state_ = linkCleared;
}

void SimpleXLink::set(const char* href, const char* location) {
    // Also drops the cached item name, which would otherwise still describe the previous href.
    clear();
    // The folder of the referring document with its separator; a document named without a
    // folder lies in the current one, against which its links resolve as they stand.
    std::string master = location ? location : "";
    size_t cut = lastSeparator(master);
    master.resize(cut == std::string::npos ? 0 : cut + 1);
    masterPath_.set(master.c_str());
    fullHref_.set(href ? href : "");

    std::string document = href ? href : "";
    // A "|" wins over a "#" wherever they stand: "a#b.xml|id.1" splits into "a#b.xml" and "id.1".
    size_t separator = document.find('|');
    if (separator == std::string::npos) separator = document.find('#');
    if (separator == std::string::npos) {
        href_.set(document.c_str());
        // The whole href serves as document and as id; locator name and value stay null and the
        // state stays linkCleared.
        reference_.set(("anid=" + document).c_str());
        return;
    }
    std::string locator = document.substr(separator + 1);
    document.resize(separator);
    href_.set(document.c_str());
    // Empty rather than null, because the parser may return without setting them and both are read
    // as strings below.
    locatorName_.set("");
    locatorValue_.set("");
    parseLocator(skipBlanks(locator.c_str()));

    // For example, ".//[@xmi.uuid='u1']" gives the reference "uuid=u1", the prefix that
    // getReferenceUUID looks for.
    std::string name = locatorName_.get();
    if (name == "xmi.id") name = "anid";
    else if (name == "xmi.uuid") name = "uuid";
    reference_.set((name + "=" + locatorValue_.get()).c_str());
}

void SimpleXLink::parseLocator(const char* locator) {
    if (startsWith(locator, ".//[@")) {
        const char* rest = skipBlanks(locator + 5);
        const char* equals = std::strchr(rest, '=');
        if (!equals) {
            locatorName_.set(trimTrailing(rest).c_str());
            return;
        }
        locatorName_.set(trimTrailing(std::string(rest, equals)).c_str());
        const char* valueEnd = std::strchr(equals + 1, ']');
        std::string value = valueEnd ? std::string(equals + 1, valueEnd) : std::string(equals + 1);
        locatorValue_.set(cleanValue(value).c_str());
        state_ = linkPending;
        return;
    }
    if (startsWith(locator, "descendant")) {
        // descendant(1, #element, name, value)
        const char* p = std::strchr(locator + 10, '(');
        // Each early return from here on leaves the state at linkCleared.
        if (!p) return;
        p = skipBlanks(p + 1);
        if (*p != '1') return;
        p = skipBlanks(p + 1);
        if (*p != ',') return;
        p = skipBlanks(p + 1);
        if (!startsWith(p, "#element")) return;
        p = skipBlanks(p + 8);
        if (*p != ',') return;
        p = skipBlanks(p + 1);
        const char* comma = std::strchr(p, ',');
        if (!comma) return;
        const char* close = std::strchr(comma + 1, ')');
        locatorName_.set(trimTrailing(std::string(p, comma)).c_str());
        if (!close) return;
        locatorValue_.set(cleanValue(std::string(comma + 1, close)).c_str());
        state_ = linkPending;
        return;
    }
    // Any other locator is taken whole as an id, so "doc.xml#id.1" gives the reference
    // "anid=id.1".
    locatorName_.set("xmi.id");
    locatorValue_.set(locator);
    state_ = linkPending;
}

const char* SimpleXLink::getReferenceUUID() const {
    const char* reference = reference_.get();
    if (reference && startsWith(reference, "uuid=")) return reference + 5;
    return "";
}

const char* SimpleXLink::getItemName() {
    if (href_.isNull()) return nullptr;
    if (itemName_.isNull()) {
        std::string name = href_.get();
        size_t cut = lastSeparator(name);
        // The folder goes first, so that a dot in its name is not taken for the extension:
        // "v1.2/model" gives "model", and "a.b.xml" gives "a.b".
        if (cut != std::string::npos) name.erase(0, cut + 1);
        size_t dot = name.rfind('.');
        if (dot != std::string::npos) name.resize(dot);
        itemName_.set(name.c_str());
    }
    return itemName_.get();
}

const char* SimpleXLink::getOffset() {
    if (href_.isNull()) return nullptr;
    std::string folder = href_.get();
    size_t cut = lastSeparator(folder);
    // Unlike the master path, the folder loses its trailing separator: "sub/a.xml" gives "sub".
    folder.resize(cut == std::string::npos ? 0 : cut);
    offset_.set(folder.c_str());
    return offset_.get();
}
