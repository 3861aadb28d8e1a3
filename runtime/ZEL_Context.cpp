/*
 * Keeps a context's reference tables and its SAX handler stack. Pushed tables form a chain through
 * next_, newest first, which the destructor destroys together with the archive and the handler
 * stack; these two are made on first use. Both lookups leave the search order to zel::findTable
 * and supply only the test a table must pass.
 */
#include "runtime/ZEL_Context.h"

#include <cstring>

#include "runtime/RefTablePtr.h"
#include "runtime/SaxContextStack.h"
#include "runtime/SearchOrder.h"
#include "runtime/xmltext/XmlText.h"

ZEL_BaseObj* ZEL_Context::CreateObjectByTag(const XMLCh* tag) {
    return xmltext::withNarrowText(tag, [this](const char* name, size_t) { return CreateObject(name); });
}

ZEL_Context::~ZEL_Context() {
    RefTablePtr::destroyChain(top_);
    delete archive_;
    delete saxStack_;
}

RefTablePtr* ZEL_Context::CreateRefTable(const char* name, const char* location) {
    auto* table = new RefTablePtr;
    table->setName(name ? name : "");
    table->setLocation(location ? location : "");
    table->setContext(this);
    archive();
    return table;
}

void ZEL_Context::PushRefTable(RefTablePtr* table) {
    if (!table) return;
    // Overwrites next_, so the table must not be linked already: pushing the top table again would
    // make it its own successor.
    table->next_ = top_;
    top_ = table;
}

RefTablePtr* ZEL_Context::PopRefTable() {
    RefTablePtr* table = top_;
    if (!table) return nullptr;
    top_ = table->next_;
    // Cut off, so that the popped table no longer leads to those still stacked.
    table->next_ = nullptr;
    return table;
}

RefTableArchive& ZEL_Context::archive() {
    if (!archive_) archive_ = new RefTableArchive;
    return *archive_;
}

const char* ZEL_Context::locateRefTableName(const char* id) const {
    if (!id) return nullptr;
    RefTablePtr* table = zel::findTable(*this, [id](RefTablePtr& t) { return t.getObjects().Item(id) != nullptr; });
    if (!table) return nullptr;
    const char* override = table->GetOverride(id);
    return override ? override : table->getName();
}

RefTablePtr* ZEL_Context::locateRefTable(const char* name) const {
    if (!name) return nullptr;
    // A table without a name is passed over, as strcmp must not be given null.
    return zel::findTable(*this, [name](RefTablePtr& t) { return t.getName() && std::strcmp(t.getName(), name) == 0; });
}

SaxContextStack* ZEL_Context::getSaxContextStack() {
    if (!saxStack_) saxStack_ = new SaxContextStack;
    return saxStack_;
}
