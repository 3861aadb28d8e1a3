#include "runtime/ZEL_BaseObj.h"

#include "runtime/Containment.h"
#include "runtime/LinkedObjects.h"

#include <cstring>
#include <memory>
#include <string>

#include <xercesc/dom/DOMElement.hpp>

#include "runtime/HashedObjectCollection.h"
#include "runtime/RefTablePtr.h"
#include "runtime/XmiId.h"
#include "runtime/xmltext/XmlText.h"

ZEL_ToolBase::~ZEL_ToolBase() = default;

ZEL_BaseObj::ZEL_BaseObj() = default;

ZEL_BaseObj::~ZEL_BaseObj() {
    // A destroyed object must never be found again: leave every index that holds it.
    while (indexEntries_) indexEntries_->index->unlink(indexEntries_);
    if (!rare_) return;
    if (rare_->standsInOrFor || rare_->placed) zel::forgetPlace(*this);
    if (rare_->madeFromLink) zel::forgetMadeFrom(*this);
    if (rare_->toolObject) rare_->toolObject->releaseReference();
    delete rare_->toolPointer;
}

ZEL_BaseObj::Rare& ZEL_BaseObj::rare() {
    if (!rare_) rare_ = std::make_unique<Rare>();
    return *rare_;
}

SimpleXLink& ZEL_BaseObj::getXLink() {
    Rare& fields = rare();
    if (!fields.link) fields.link = std::make_unique<SimpleXLink>();
    return *fields.link;
}

// ---- Ids, names and tool data ----------------------------------------------------------

const char* ZEL_BaseObj::getXid() {
    if (xmiId_.isNull()) {
        char id[zel::kXmiIdRoom];
        xmiId_.set(id, zel::nextXmiId(id));
        if (indexEntries_) enterOwnTable();
    }
    return xmiId_.get();
}

// An object that tables hold is found under its new text, and no longer under the old one
// (without an id, under none: it waits to be entered in its own table again); one that waits
// for an id to be entered in its table is entered now.
void ZEL_BaseObj::setXid(const char* id) {
    if (!indexEntries_) return xmiId_.set(id);
    const zel::SharedText former = xmiId_;
    xmiId_.set(id);
    if (HashedObjectCollection::followId(*this, former.get())) refTable_->getObjects().await(*this);
    enterOwnTable();
}

void ZEL_BaseObj::setUuid(const char* uuid) {
    if (!indexEntries_) return uuid_.set(uuid);
    const zel::SharedText former = uuid_;
    uuid_.set(uuid);
    HashedObjectCollection::followUuid(*this, former.get());
}

// Clearing what was never set makes nothing.
void ZEL_BaseObj::setExtensionID(const char* id) {
    if (id || rare_) rare().extensionId.set(id);
}

void ZEL_BaseObj::setQualifiedName(const char* name) {
    if (name || rare_) rare().qualifiedName.set(name);
}

void ZEL_BaseObj::setToolIndex(int32_t index) {
    if (index || rare_) rare().toolIndex = index;
}

void ZEL_BaseObj::setToolObject(ZEL_ToolObject* tool) {
    if (!tool && !rare_) return;
    Rare& fields = rare();
    // The new reference first: setting the same object again must not free it.
    if (tool) tool->addReference();
    ZEL_ToolObject* old = fields.toolObject;
    fields.toolObject = tool;
    if (old) old->releaseReference();
}

ZEL_ToolObject* ZEL_BaseObj::getToolObject() {
    ZEL_ToolObject* tool = rare_ ? rare_->toolObject : nullptr;
    if (tool) tool->addReference();
    return tool;
}

void ZEL_BaseObj::setToolPointer(ZEL_ToolBase* tool) {
    if (!tool && !rare_) return;
    Rare& fields = rare();
    if (tool != fields.toolPointer) delete fields.toolPointer;
    fields.toolPointer = tool;
}

// ---- The protocol: what every model class builds on -------------------------------------

bool ZEL_BaseObj::isA(const char* className) {
    return className && std::strcmp(className, "ZEL_BaseObj") == 0;
}

// Given another table, the object leaves the index of the one it had and is entered in the
// new one's under its id, as a composition enters its parts; an object without an id is
// entered once it has one (set, or made when it is first asked for), so that what is written
// of it stays as it was. The runtime's own hand-overs give the table first
// (ModelFrame::shareTable), so that nothing changes here for them; nor when a base inherited
// twice is given the same table again.
void ZEL_BaseObj::setRefTable(RefTablePtr* table) {
    RefTablePtr* previous = refTable_;
    refTable_ = table;
    if (table != previous) moveToTable(previous, table);
}

void ZEL_BaseObj::moveToTable(const RefTablePtr* previous, RefTablePtr* table) {
    if (indexEntries_ && previous) HashedObjectCollection::leaveTable(*this, previous);
    if (!table) return;
    if (xmiId_.empty()) table->getObjects().await(*this);
    else enterObject(table, *this);
}

// The wait lives in the table's own index, so that a table that is gone is never entered.
void ZEL_BaseObj::enterOwnTable() {
    if (xmiId_.empty()) return;  // an empty id is no id
    IndexEntry* wait = HashedObjectCollection::waitOf(*this);
    if (!wait) return;
    HashedObjectCollection& index = *wait->index;
    index.unlink(wait);
    enterObject(index.table_, *this);
}

void ZEL_BaseObj::takenInto(const RefTablePtr* table) {
    if (!indexEntries_) return;
    if (refTable_ && refTable_ != table && table) HashedObjectCollection::leaveTable(*this, refTable_);
    if (IndexEntry* wait = HashedObjectCollection::waitOf(*this)) wait->index->unlink(wait);
}

void ZEL_BaseObj::externalize(std::ostream&, int32_t, int32_t, RefTablePtr*) {}

bool ZEL_BaseObj::internalize(const xercesc::DOMElement*, const char*) { return false; }

void ZEL_BaseObj::externalizeAttributes(std::ostream&, VisitedPath& path, int32_t, int32_t) {
    path.enter("ZEL_BaseObj");
}

void ZEL_BaseObj::externalizeAssociations(std::ostream&, VisitedPath& path, int32_t, int32_t) {
    path.enter("ZEL_BaseObj");
}

void ZEL_BaseObj::externalizeCompositions(std::ostream&, VisitedPath& path, int32_t, int32_t) {
    path.enter("ZEL_BaseObj");
}

int32_t ZEL_BaseObj::externalizeAttListAttributes(std::ostream&, VisitedPath& path, int32_t) {
    path.enter("ZEL_BaseObj");
    return 0;
}

int32_t ZEL_BaseObj::externalizeAttListAssociations(std::ostream&, VisitedPath& path, int32_t) {
    path.enter("ZEL_BaseObj");
    return 0;
}

int32_t ZEL_BaseObj::countCompositions(VisitedPath& path) {
    path.enter("ZEL_BaseObj");
    return 0;
}

// The tool extension block: <XMI.extension><XMI.reference xmi.idref = '...'/></XMI.extension>
bool ZEL_BaseObj::internalizeContent(const xercesc::DOMElement* child, const char*) {
    if (!xmltext::hasTag(child, "XMI.extension")) return false;
    const xercesc::DOMElement* reference = xmltext::getChildElement(child);
    if (!xmltext::hasTag(reference, "XMI.reference")) return false;
    setExtensionID(xmltext::transcodeTextA(xmltext::attribute(reference, u"xmi.idref")).c_str());
    return true;
}

void ZEL_BaseObj::internalizeAttList(const xercesc::DOMElement*, VisitedPath& path) {
    path.enter("ZEL_BaseObj");
}

bool ZEL_BaseObj::internalizeRefs(const xercesc::DOMElement*, const char*) { return false; }

ZEL_BaseObj::SubElementKind ZEL_BaseObj::getSubElementKind(const XMLCh*) { return UnknownKind; }
ZEL_BaseObj* ZEL_BaseObj::getCVA_Ptr(const XMLCh*) { return nullptr; }
ZEL_SubstitutableBase* ZEL_BaseObj::getCVA_SB_Ptr(const XMLCh*) { return nullptr; }
ZEL_StructBase* ZEL_BaseObj::getCVA_Struct_Ptr(const XMLCh*) { return nullptr; }
bool ZEL_BaseObj::storeContainedObject(const XMLCh*, ZEL_BaseObj*) { return false; }
bool ZEL_BaseObj::storeCVA_SB_Attr(const XMLCh*, ZEL_SubstitutableBase*) { return false; }

bool ZEL_BaseObj::storeValue(const XMLCh* name, const XMLCh* value, ZEL_SubstitutableBase*) {
    // Every attribute of every object comes here first; nearly all are the class's own.
    if (!name || name[0] != u'x') return false;
    if (xmltext::equals(name, "xmi.id")) {
        xmltext::withNarrowText(value, [this](const char* text, size_t length) { xmiId_.set(text, length); });
        return true;
    }
    if (xmltext::equals(name, "xmi.uuid")) {
        xmltext::withNarrowText(value, [this](const char* text, size_t length) { uuid_.set(text, length); });
        return true;
    }
    return false;
}

bool ZEL_BaseObj::storeReference(const XMLCh*, const XMLCh*, const XMLCh*) { return false; }
