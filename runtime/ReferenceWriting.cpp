#include <cstring>
#include <ostream>
#include <string>

#include "runtime/RefTableFunctions.h"
#include "runtime/RefTablePtr.h"
#include "runtime/ReferencePrefix.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_Context.h"
#include "runtime/xmltext/LineBuffer.h"
#include "runtime/xmltext/XmlText.h"

using xmltext::LineBuffer;
using zel::hasPrefix;

namespace {

// <tag attribute'value'/>, the value escaped for apostrophes; the line stays open.
LineBuffer& writeReference(LineBuffer& line, int32_t indent, const char* tag, const char* attribute,
                           const char* value) {
    return line.indent(indent).put('<').put(tag).put(attribute).escaped(value, '\'').put("'/>");
}

// <tag xml:link = 'simple' href = '...'/>
void writeSimpleLink(std::ostream& out, int32_t indent, const char* tag, const std::string& href) {
    LineBuffer line(out);
    writeReference(line, indent, tag, " xml:link = 'simple' href = '", href.c_str()).endLine();
}

}  // namespace

// One reference element, in the form that fits where the target lives. A reference that
// cannot be resolved now is written back in its own stored form, so that reading a
// document and writing it again loses nothing; only a local id that no table holds
// becomes a comment.
void ZEL_BaseObj::externalizeReferenceTo(std::ostream& out, int32_t indent, const char* reference, const char* tag,
                                         RefTablePtr* table) {
    if (!tag) tag = "";
    LineBuffer line(out);
    if (!reference || !*reference) {
        line.indent(indent).put("<!-- No ref to: ").comment(tag).put(" -->").endLine();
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
        else target = own->getObjects().modelItem(rest);
        if (target && target->getRefTable() == table) {
            writeReference(line, indent, tag, byUuid ? " xmi.uuid = '" : " xmi.idref = '", rest);
            if (const char* name = target->getQualifiedName()) line.put("  <!-- ").comment(name).put(" -->");
            line.endLine();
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
        line.indent(indent).put('<').put(tag).put(" href=\"").escaped(reference + 5, '"').put("\" />").endLine();
    } else if (hasPrefix(reference, "href=")) {
        writeSimpleLink(out, indent, tag, reference + 5);
    } else if (byUuid) {
        writeReference(line, indent, tag, " xmi.uuidref = '", rest).endLine();
    } else if (!own) {
        // Without a table nothing can be checked: the id stays as it was given.
        writeReference(line, indent, tag, " xmi.idref = '", rest).endLine();
    } else {
        line.put("<!-- Unavailable ").comment(tag).put(": ").comment(reference).put(" -->").endLine();
    }
}
