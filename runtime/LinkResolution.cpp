/*
 * Resolves a reference to an object, asking the tables already loaded before opening another
 * document. The order is fixed: a link is set, must be pending, is traversed to an element, and
 * only then is an object built from that element and added to the collection. A link step that
 * fails ends in null before anything is added.
 */
#include "runtime/LinkResolution.h"

#include <memory>
#include <string>

#include <xercesc/dom/DOMElement.hpp>

#include "runtime/Containment.h"
#include "runtime/LinkTarget.h"
#include "runtime/ModelFrame.h"
#include "runtime/ReadNesting.h"
#include "runtime/RefTablePtr.h"
#include "runtime/ReferencePrefix.h"
#include "runtime/References.h"
#include "runtime/SimpleXLink.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_Context.h"
#include "runtime/ZEL_ObjectColl.h"
#include "runtime/xmltext/XmlText.h"

ZEL_BaseObj* readLinkedObject(const LinkTarget& target, const char* path, ZEL_Context& context, RefTablePtr* table) {
    const xercesc::DOMElement* element = target.getElement();
    if (!element) return nullptr;
    std::unique_ptr<ZEL_BaseObj> object(context.CreateObject(xmltext::transcodeTextA(element->getTagName()).c_str()));
    if (!object) return nullptr;
    // The table goes in before the read because readParts passes the owner's table on to the parts
    // it creates.
    ModelFrame::shareTable(*object, table);
    if (!object->internalize(element, path)) return nullptr;
    return object.release();
}

ZEL_BaseObj* findBySimpleXLink(const char* reference, ZEL_ObjectColl* collection) {
    RefTablePtr* table = collection ? collection->GetRefTable() : nullptr;
    ZEL_Context* context = table ? table->getContext() : nullptr;
    if (!context || !reference) return nullptr;
    try {
        if (ZEL_BaseObj* loaded = GetNormalizedReference(reference, context)) return loaded;
        if (!zel::hasPrefix(reference, "href=")) return nullptr;
        // Relative links are read from the referring document's folder.
        const std::string folder = table->getLocation() ? table->getLocation() : "";
        const std::string referrer = folder + "/";
        SimpleXLink link;
        // Skips the five characters of "href=". A folder "m" is passed as "m/", but an empty one
        // as null, since "/" would mean the root.
        link.set(reference + 5, folder.empty() ? nullptr : referrer.c_str());
        if (link.getState() != SimpleXLink::linkPending) return nullptr;
        bool found = false;
        // Must outlive the read below: the element lies in a document that this target holds.
        LinkTarget target = link.traverse(found);
        zel::ReadingBelow below(zel::levelOfParts(*collection) - 1);  // it becomes one of the parts
        ZEL_BaseObj* object = found ? readLinkedObject(target, link.getPath(), *context, table) : nullptr;
        if (object) collection->Add(object);
        return object;
    } catch (...) {
        return nullptr;  // out of memory
    }
}
