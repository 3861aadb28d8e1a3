#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include "runtime/QuellanApi.h"

class RefTablePtr;
class RefTableArchive;
class SaxContextStack;
class ZEL_BaseObj;

// A model library's context: it makes model objects by name for the readers, and keeps
// the reference tables of the documents in use (its stack) and of finished ones (its
// archive). Destroying it destroys its tables and handler stack, never a model object.
class QUELLAN_API ZEL_Context {
protected:
    ZEL_Context() = default;
    virtual ~ZEL_Context();

public:
    ZEL_Context(const ZEL_Context&) = delete;
    ZEL_Context& operator=(const ZEL_Context&) = delete;

    // A new model object for a class or element name, or null for an unknown name.
    virtual ZEL_BaseObj* CreateObject(const char* name) = 0;
    // The same for an element's tag as the XML parser gives it: by default narrowed and handed
    // to CreateObject; a library may look it up as it is.
    virtual ZEL_BaseObj* CreateObjectByTag(const XMLCh* tag);

    // A new table of this context (null texts become ""), not pushed. Makes the archive.
    RefTablePtr* CreateRefTable(const char* name, const char* location);
    // The table becomes the top of the stack (null is ignored).
    void PushRefTable(RefTablePtr* table);
    // Unlinks and answers the top table (null when the stack is empty).
    RefTablePtr* PopRefTable();
    RefTablePtr* GetRefTable() const { return top_; }
    RefTableArchive* GetRefTableArchive() const { return archive_; }
    // The archive, made now when the context has none yet.
    RefTableArchive& archive();

    // The document name under which the first table in search order that holds the id
    // is linked (its override for the id, else its name); null when none holds it.
    const char* locateRefTableName(const char* id) const;
    // The first table in search order with exactly this name, or null.
    RefTablePtr* locateRefTable(const char* name) const;

    // The event-driven reader's handler stack, made empty on first use.
    SaxContextStack* getSaxContextStack();

private:
    RefTablePtr* top_ = nullptr;
    RefTableArchive* archive_ = nullptr;
    SaxContextStack* saxStack_ = nullptr;
};
