#include <string>

#include "runtime/Containment.h"
#include "runtime/LinkResolution.h"
#include "runtime/LinkedObjects.h"
#include "runtime/ReadNesting.h"
#include "runtime/RefTableFunctions.h"
#include "runtime/RefTablePtr.h"
#include "runtime/ReferencePrefix.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_Context.h"
#include "runtime/ZEL_ObjectColl.h"
#include "runtime/xmltext/XercesSetup.h"

namespace {

struct Refused {};
struct Failed {};

// The object a link names, when the table of its document already holds it.
ZEL_BaseObj* loadedTarget(SimpleXLink& link, RefTablePtr* documentTable) {
    const char* reference = link.getReference();
    if (!reference) return nullptr;
    if (zel::hasPrefix(reference, "anid=")) return objectOfDocument(documentTable, reference + 5, nullptr);
    if (zel::hasPrefix(reference, "uuid=")) return objectOfDocument(documentTable, nullptr, reference + 5);
    return nullptr;
}

// The table a resolution made for a document lives on the context's stack while the object
// reads itself, then in its archive.
class DocumentTable {
public:
    DocumentTable(ZEL_Context& context, RefTablePtr* existing, const char* name, const std::string& folder)
        : context_(context), table_(existing) {
        if (table_) return;
        table_ = context_.CreateRefTable(name, folder.c_str());
        context_.PushRefTable(table_);
        made_ = true;
    }
    ~DocumentTable() {
        if (made_ && context_.GetRefTable() == table_) PopRefTable(&context_);
    }
    DocumentTable(const DocumentTable&) = delete;
    DocumentTable& operator=(const DocumentTable&) = delete;
    RefTablePtr* get() const { return table_; }

private:
    ZEL_Context& context_;
    RefTablePtr* table_;
    bool made_ = false;
};

}  // namespace

// A placeholder stands for an object of another document. An object already made from the
// element it names (found by its id in its document's table without reading the document, or
// from the element found) is answered while the placeholder may stand in for it; a link that
// would make it a part of a second owner, or of itself, or nest objects deeper than the
// readers allow, is refused and kept. Otherwise the document is read, the object made from
// the element found there takes the placeholder's place and is entered in the document's
// table, which is located at the document's own folder so that writing again links to it
// correctly.
ZEL_BaseObj* ZEL_ObjectColl::resolvePlaceholder(int32_t position, ZEL_BaseObj* placeholder) {
    // Once standing in, it answers its target however the tables are searched since.
    if (ZEL_BaseObj* target = zel::standInTarget(*placeholder)) return target;
    SimpleXLink& link = placeholder->getXLink();
    bool refused = false;
    try {
        RefTablePtr* table = GetRefTable();
        ZEL_Context* context = table ? table->getContext() : nullptr;
        const char* name = link.getItemName();
        if (context && name) {
            RefTablePtr* existing = context->locateRefTable(name);
            ZEL_BaseObj* made = loadedTarget(link, existing);
            LinkTarget target;
            if (!made || made == placeholder) {
                bool found = false;
                target = link.traverse(found);
                if (!found) throw Failed();
                link.state_ = SimpleXLink::linkPending;  // settled below
                made = objectOfElement(target, existing);
            }
            if (made && made != placeholder) {
                // It would stand where the placeholder stands.
                if (!zel::mayStandIn(*made, *this, *placeholder) || zel::levelOfParts(*this) > zel::nestingLimit())
                    throw Refused();
                zel::noteStandIn(*placeholder, *made);
                return made;
            }
            // Read, the element would make again what an object made already holds.
            if (zel::meetsObjectsMade(target)) throw Refused();
            DocumentTable document(*context, existing, name, xmltext::folderOf(link.getPath()));
            // What the other document holds nests below the placeholder's owner.
            zel::ReadingBelow below(zel::levelOfParts(*this) - 1);
            if (ZEL_BaseObj* object = readLinkedObject(target, link.getPath(), *context, document.get())) {
                const char* id = object->storedXid();
                if (id && *id) document.get()->getObjects().Add(object, id, object->getUuid());
                replace(position, object);
                return object;
            }
            if (zel::refusedElement()) throw Refused();  // it would nest too deeply
        }
    } catch (const Refused&) {
        refused = true;
    } catch (...) {
        // nothing found, or out of memory: the placeholder stays, unresolved
    }
    if (refused) link.state_ = SimpleXLink::linkRefused;
    else link.clear();
    return nullptr;
}
