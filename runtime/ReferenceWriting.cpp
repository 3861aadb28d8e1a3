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
using xmltext::Indent;
using xmltext::put;
using xmltext::putComment;
using xmltext::putEscaped;

namespace {

// <tag attribute'value'/>, the value escaped for apostrophes.
void writeReference(std::ostream& out, int32_t indent, const char* tag, const char* attribute, const char* value) {
    Indent(out, indent);
    put(out, '<');
    put(out, tag);
    put(out, attribute);
    putEscaped(out, value, '\'');
    put(out, "'/>");
}

// <tag xml:link = 'simple' href = '...'/>
void writeSimpleLink(std::ostream& out, int32_t indent, const char* tag, const std::string& href) {
    writeReference(out, indent, tag, " xml:link = 'simple' href = '", href.c_str());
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
        put(out, "<!-- No ref to: ");
        putComment(out, tag);
        put(out, " -->");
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
            writeReference(out, indent, tag, byUuid ? " xmi.uuid = '" : " xmi.idref = '", rest);
            if (const char* name = target->getQualifiedName()) {
                put(out, "  <!-- ");
                putComment(out, name);
                put(out, " -->");
            }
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
        put(out, '<');
        put(out, tag);
        put(out, " href=\"");
        putEscaped(out, reference + 5, '"');
        put(out, "\" />");
        endLine(out);
    } else if (hasPrefix(reference, "href=")) {
        writeSimpleLink(out, indent, tag, reference + 5);
    } else if (byUuid) {
        writeReference(out, indent, tag, " xmi.uuidref = '", rest);
        endLine(out);
    } else if (!own) {
        // Without a table nothing can be checked: the id stays as it was given.
        writeReference(out, indent, tag, " xmi.idref = '", rest);
        endLine(out);
    } else {
        put(out, "<!-- Unavailable ");
        putComment(out, tag);
        put(out, ": ");
        putComment(out, reference);
        put(out, " -->");
        endLine(out);
    }
}
