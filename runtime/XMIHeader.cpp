/*
 * Holds a document's header items as name and value pairs and looks them up by scanning the list
 * from its newest end. The flat functions add the test for a null record and pass the call on;
 * those with the export and import names only forward to them.
 */
#include "runtime/XMIHeader.h"

#include <new>

XMIHeader::XMIHeader() = default;
XMIHeader::~XMIHeader() = default;

void XMIHeader::setItem(const char* name, const char* value) {
    // Both texts are copied before the item is linked in, so running out of memory leaves the list
    // unchanged. Set_XMI_HeaderItem relies on this when it swallows the exception.
    items_.push_front(Item{name ? name : "", value ? value : ""});
}

const char* XMIHeader::getItem(const char* name) const { return getItemEx(name, 1); }

const char* XMIHeader::getItemEx(const char* name, int32_t n) const {
    if (!name || n < 1) return nullptr;
    // n goes down only on a matching name. After setting "owner" to "A" and then "B", n = 1 gives
    // "B", n = 2 gives "A" and n = 3 null.
    for (const Item& item : items_)
        if (item.name == name && --n == 0) return item.value.c_str();
    return nullptr;
}

int32_t XMIHeader::getItemCount(const char* name) const {
    if (!name) return 0;
    int32_t count = 0;
    for (const Item& item : items_)
        if (item.name == name) ++count;
    return count;
}

// Answers null when memory runs out; the other functions accept that null.
XMIHeader* Create_XMI_Header() { return new (std::nothrow) XMIHeader; }

void Destroy_XMI_Header(XMIHeader* header) { delete header; }

void Set_XMI_HeaderItem(XMIHeader* header, const char* name, const char* value) {
    if (!header) return;
    try {
        header->setItem(name, value);
    } catch (const std::bad_alloc&) {
        // the record stays as it was
    }
}

const char* Get_XMI_HeaderItem(XMIHeader* header, const char* name) {
    return header ? header->getItem(name) : nullptr;
}

const char* Get_XMI_HeaderItemEx(XMIHeader* header, const char* name, int32_t n) {
    return header ? header->getItemEx(name, n) : nullptr;
}

int32_t Get_XMI_HeaderItemCount(XMIHeader* header, const char* name) {
    return header ? header->getItemCount(name) : 0;
}

XMIHeader* createExportHeader() { return Create_XMI_Header(); }
void destroyExportHeader(XMIHeader* header) { Destroy_XMI_Header(header); }
void setExportHeader(XMIHeader* header, const char* name, const char* value) {
    Set_XMI_HeaderItem(header, name, value);
}
const char* getExportHeader(XMIHeader* header, const char* name) { return Get_XMI_HeaderItem(header, name); }
const char* getImportHeaderItem(XMIHeader* header, const char* name) { return Get_XMI_HeaderItem(header, name); }
