#include <cstring>
#include <ostream>
#include <string>

#include "runtime/RefTableFunctions.h"
#include "runtime/RefTablePtr.h"
#include "runtime/ReferencePrefix.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_Context.h"
#include "runtime/xmltext/XmlText.h"

using zel::hasPrefix;
using xmltext::endLine;
using xmltext::escapeComment;
using xmltext::escapeTextA;
using xmltext::Indent;

namespace {

// <tag xml:link = 'simple' href = '...'/>
void writeSimpleLink(std::ostream& out, int32_t indent, const char* tag, const std::string& href) {
    Indent(out, indent);
    out << "<" << tag << " xml:link = 'simple' href = '" << escapeTextA(href.c_str(), '\'') << "'/>";
    endLine(out);
}

}  // namespace

// One reference element, in the form that fits where the target lives. A reference that
// cannot be resolved now is written back in its own stored form, so that reading a
// document and writing it again loses nothing; only a local id that no table holds
// becomes a comment.
void ZEL_BaseObj::externalizeReferenceTo(std::ostream& out, int32_t indent, const char* reference, const char* tag,
                                         RefTablePtr* table) {
    if (!tag) tag = "";
    if (!reference || !*reference) {
        Indent(out, indent);
        out << "<!-- No ref to: " << escapeComment(tag) << " -->";
        endLine(out);
        return;
    }
    const bool byUuid = hasPrefix(reference, "uuid=");
    const bool byId = hasPrefix(reference, "anid=");
    const char* rest = byUuid || byId ? reference + 5 : reference;
    RefTablePtr* own = getRefTable();
    if (!table) table = own;

    if (own) {
        ZEL_BaseObj* target = nullptr;
        if (byUuid) target = findByUUID(rest, own->getContext());
        else target = dynamic_cast<ZEL_BaseObj*>(own->getObjects().Item(rest));
        if (target && target->getRefTable() == table) {
            Indent(out, indent);
            out << "<" << tag << (byUuid ? " xmi.uuid = '" : " xmi.idref = '") << escapeTextA(rest, '\'') << "'/>";
            if (const char* name = target->getQualifiedName()) out << "  <!-- " << escapeComment(name) << " -->";
            endLine(out);
            return;
        }
        ZEL_Context* context = table->getContext();
        const char* document = context ? context->locateRefTableName(rest) : nullptr;
        if (document && *document) {
            std::string href;
            if (RefTablePtr* other = context->locateRefTable(document))
                href = xmltext::relativePath(table->getLocation(), other->getLocation());
            writeSimpleLink(out, indent, tag, href + document + ".xml|" + rest);
            return;
        }
    }

    if (hasPrefix(reference, "pntr=")) {
        Indent(out, indent);
        out << "<" << tag << " href=\"" << escapeTextA(reference + 5, '"') << "\" />";
        endLine(out);
    } else if (hasPrefix(reference, "href=")) {
        writeSimpleLink(out, indent, tag, reference + 5);
    } else if (byUuid) {
        Indent(out, indent);
        out << "<" << tag << " xmi.uuidref = '" << escapeTextA(rest, '\'') << "'/>";
        endLine(out);
    } else if (!own) {
        // Without a table nothing can be checked: the id stays as it was given.
        Indent(out, indent);
        out << "<" << tag << " xmi.idref = '" << escapeTextA(rest, '\'') << "'/>";
        endLine(out);
    } else {
        out << "<!-- Unavailable " << escapeComment(tag) << ": " << escapeComment(reference) << " -->";
        endLine(out);
    }
}
