/*
 * Turns a reference into an object, making a new one only as the last resort. findBySimpleXLink
 * asks the context first, then follows an "href=" link to an element, asks objectOfElement whether
 * that element already has its object, and only then lets readLinkedObject build one. The order
 * matters: reading before those checks could give one element two objects. The collection's table
 * supplies the context, the base folder and the table given to the new object.
 */
#include "runtime/LinkResolution.h"

#include <memory>
#include <string>

#include <xercesc/dom/DOMElement.hpp>

#include "runtime/Containment.h"
#include "runtime/LinkTarget.h"
#include "runtime/LinkedObjects.h"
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
    // The unique_ptr owns the object until release() below, so a failed internalize or an
    // exception destroys it.
    std::unique_ptr<ZEL_BaseObj> object(context.CreateObject(xmltext::transcodeTextA(element->getTagName()).c_str()));
    if (!object) return nullptr;
    // The table is shared before internalize, so the object already has it while its element is
    // read.
    ModelFrame::shareTable(*object, table);
    zel::ReadingFromLink reading(target);
    if (!object->internalize(element, path)) return nullptr;
    reading.read(*object);
    return object.release();
}

ZEL_BaseObj* objectOfDocument(RefTablePtr* documentTable, const char* id, const char* uuid) {
    if (!documentTable) return nullptr;
    ObjectBase* found = nullptr;
    if (id && *id) found = documentTable->getObjects().Item(id);
    // The uuid is tried only when the id is null, empty or finds nothing, so a match by id wins.
    if (!found && uuid && *uuid) found = documentTable->getObjects().Item2(uuid);
    // The cast gives null both for nothing found and for an entry that is no ZEL_BaseObj.
    return dynamic_cast<ZEL_BaseObj*>(found);
}

ZEL_BaseObj* objectOfElement(const LinkTarget& target, RefTablePtr* documentTable) {
    if (ZEL_BaseObj* made = zel::objectMadeFrom(target)) return made;
    const xercesc::DOMElement* element = target.getElement();
    if (!documentTable || !element) return nullptr;
    // An object its document's own reading made, found by the element's id.
    return objectOfDocument(documentTable, xmltext::transcodeTextA(xmltext::attribute(element, u"xmi.id")).c_str(),
                            xmltext::transcodeTextA(xmltext::attribute(element, u"xmi.uuid")).c_str());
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
        // Skips the five characters of "href=", so "href=b.xml" passes "b.xml". An empty folder
        // passes null, since the referrer would otherwise be "/", the root.
        link.set(reference + 5, folder.empty() ? nullptr : referrer.c_str());
        if (link.getState() != SimpleXLink::linkPending) return nullptr;
        bool found = false;
        // The target must outlive the reading below, because its element is usable only while it
        // lives.
        LinkTarget target = link.traverse(found);
        if (!found) return nullptr;
        // One element is one object: one made from it already is answered as it stands, and
        // none is made again as a part of another.
        const char* name = link.getItemName();
        if (ZEL_BaseObj* made = objectOfElement(target, name ? context->locateRefTable(name) : nullptr)) return made;
        if (zel::meetsObjectsMade(target)) return nullptr;
        zel::ReadingBelow below(zel::levelOfParts(*collection) - 1);  // it becomes one of the parts
        ZEL_BaseObj* object = readLinkedObject(target, link.getPath(), *context, table);
        if (object) collection->Add(object);
        return object;
    } catch (...) {
        return nullptr;  // out of memory
    }
}
