/*
 * Writes the markup around a document's content: the XML declaration and document type, the root
 * element with its header block, and the tags that open and close the content and extension
 * sections. Each writer hands its output as a function to the stream's writeGuarded. Nothing is
 * remembered between calls, so the caller must keep the document's order and close what it opened;
 * Write_XMI_Trailer ends the root element that Write_XMI_Header starts.
 */
#include "runtime/XMIFrame.h"

#include <ctime>
#include <string>

#include "runtime/XMIHeader.h"
#include "runtime/XMIHeaderTags.h"
#include "runtime/XMIOutputStream.h"
#include "runtime/xmltext/XmlText.h"

using xmltext::endLine;
using xmltext::escapeTextA;

namespace {

// A system literal cannot escape its quote: it takes the other quote when the name holds
// an apostrophe (a double quote is then written as a URI escape). Nor can it hold a
// character reference, so the name is written in the document's Latin-1.
std::string systemLiteral(const char* name) {
    std::string text = xmltext::toLatin1(name);
    if (text.find('\'') == std::string::npos) return "'" + text + "'";
    // Between double quotes an apostrophe can stay, and only the double quote needs replacing:
    // a'b"c becomes "a'b%22c".
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("%22") : std::string(1, c);
    return out + "\"";
}

// ctime's form without its line end: "Wed Jun 30 21:49:08 1993".
std::string localTimestamp() {
    std::time_t now = std::time(nullptr);
    char buffer[64] = {0};
    // ctime_r answers null when the time cannot be converted; the timestamp attribute is then
    // written empty.
    if (!ctime_r(&now, buffer)) return std::string();
    std::string text(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The most bytes taken from a timestamp item. The cut comes before the escaping, so it cannot
// split an escape.
constexpr size_t kTimestampLength = 63;

// Prefixes and addresses are separate items, paired by their rank from the newest. After setting
// xmlns a, href u, xmlns b, href v, the first pair written is b with v and the second a with u.
// With fewer addresses than prefixes no namespace is written at all, which also keeps the lookups
// in the loop from answering null.
void writeNamespaces(std::ostream& out, const XMIHeader& header) {
    int32_t n = header.getItemCount("xmlns");
    if (n <= 0 || header.getItemCount("href") < n) return;
    for (int32_t i = 1; i <= n; ++i)
        out << "xmlns:" << xmltext::toLatin1(header.getItemEx("xmlns", i)) << "='" << escapeTextA(header.getItemEx("href", i), '\'')
            << "' ";
}

// Each attribute ends with a space that separates it from the next one, so the parts can be left
// out independently. The timestamp is written in any case, from the local clock when the header
// has none.
void writeRootAttributes(std::ostream& out, const XMIHeader& header) {
    if (const char* version = header.getItem("xmi.version"))
        out << "xmi.version = '" << escapeTextA(version, '\'') << "' ";
    writeNamespaces(out, header);
    const char* stamp = header.getItem("timestamp");
    std::string timestamp = stamp ? std::string(stamp).substr(0, kTimestampLength) : localTimestamp();
    out << "timestamp = '" << escapeTextA(timestamp.c_str(), '\'') << "' ";
    if (const char* verified = header.getItem("verified"))
        out << "verified = '" << escapeTextA(verified, '\'') << "' ";
}

void writeHeaderBlock(std::ostream& out, const XMIHeader& header) {
    out << " <XMI.header>";
    endLine(out);
    out << "  <XMI.documentation>";
    endLine(out);
    for (const XMIDocumentationTag& doc : kXMIDocumentationTags) {
        const char* value = header.getItem(doc.item);
        // Null means the item was never set; an item set to empty text still gets its element.
        if (!value) continue;
        out << "   <" << doc.tag << ">" << escapeTextA(value, 0) << "</" << doc.tag << ">";
        endLine(out);
    }
    out << "  </XMI.documentation>";
    endLine(out);
    for (const XMIModelTag& line : kXMIModelTags) {
        const char* name = header.getItem(line.name);
        const char* version = header.getItem(line.version);
        // A model line needs both name and version; the href alone is optional.
        if (!name || !version) continue;
        out << "  <" << line.tag << " xmi.name = '" << escapeTextA(name, '\'') << "' xmi.version = '"
            << escapeTextA(version, '\'');
        // The version's closing quote is still owed at this point. It comes either from the start
        // of the href text or, without an href, from the "'/>" below, so these pieces must be
        // changed together.
        if (const char* href = header.getItem(line.href)) out << "' href = '" << escapeTextA(href, '\'');
        out << "'/>";
        endLine(out);
    }
    out << " </XMI.header>";
    endLine(out);
}

// The text goes out unescaped, so it must be finished markup.
void writeLine(XMIOutputStream* stream, const char* text) {
    if (!stream) return;
    stream->writeGuarded([text](std::ostream& out) {
        out << text;
        endLine(out);
    });
}

}  // namespace

void Write_XML_Header(XMIOutputStream* stream, const char* dtdName, int32_t flags) {
    if (!stream) return;
    stream->writeGuarded([dtdName, flags](std::ostream& out) {
        // The flags are tested as bits: 3 declares UTF-16 and also puts the document type in a
        // comment.
        out << "<?xml version = '1.0' encoding = " << ((flags & XMI_DECLARE_UTF16) ? "'UTF-16'" : "'ISO-8859-1'")
            << "?>";
        endLine(out);
        // XML allows no "--" inside a comment, so the name is escaped for that here and not as a
        // system literal.
        if (flags & XMI_DOCTYPE_IN_COMMENT)
            out << "<!-- <!DOCTYPE XMI SYSTEM '" << xmltext::escapeComment(dtdName) << "' > -->";
        else
            out << "<!DOCTYPE XMI SYSTEM " << systemLiteral(dtdName) << " >";
        endLine(out);
    });
}

void Write_XMI_Header(XMIOutputStream* stream, XMIHeader* header) {
    if (!stream) return;
    stream->writeGuarded([header](std::ostream& out) {
        out << "<XMI ";
        // Without a header the root element is still opened, as "<XMI >", so that the trailer has
        // something to close.
        if (header) writeRootAttributes(out, *header);
        out << ">";
        endLine(out);
        if (header) writeHeaderBlock(out, *header);
    });
}

void Write_XMI_ContentHeader(XMIOutputStream* stream) { writeLine(stream, "<XMI.content>"); }

void Write_XMI_ContentTrailer(XMIOutputStream* stream) { writeLine(stream, "</XMI.content>"); }

void Write_XMI_ExtensionHeader(XMIOutputStream* stream, const char* extender) {
    if (!stream) return;
    stream->writeGuarded([extender](std::ostream& out) {
        out << "<XMI.extensions";
        if (extender) out << " xmi.extender = '" << escapeTextA(extender, '\'') << "'";
        out << ">";
        endLine(out);
    });
}

void Write_XMI_ExtensionTrailer(XMIOutputStream* stream) { writeLine(stream, "</XMI.extensions>"); }

void Write_XMI_Trailer(XMIOutputStream* stream) { writeLine(stream, "</XMI>"); }
