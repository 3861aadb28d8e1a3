#pragma once

#include "runtime/HashedObjectCollection.h"
#include "runtime/OwnedText.h"
#include "runtime/QuellanApi.h"

class ZEL_BaseObj;
class ZEL_Context;

// A document name that replaces a table's own name for one id in cross-document links.
class QUELLAN_API OverrideItem {
public:
    OverrideItem(const char* id, const char* documentName);
    ~OverrideItem();  // destroys the items after it
    OverrideItem(const OverrideItem&) = delete;
    OverrideItem& operator=(const OverrideItem&) = delete;

    const char* getId() const { return id_.get(); }
    const char* getDocumentName() const { return documentName_.get(); }
    OverrideItem* getNext() const { return next_; }

private:
    friend class RefTablePtr;
    zel::OwnedText id_;
    zel::OwnedText documentName_;
    OverrideItem* next_ = nullptr;
};

// The reference table of one document: its objects by id and uuid, its name as written
// into links from other documents, its folder, and its name overrides. It never owns the
// objects it indexes. A table owns the tables chained after it (on the stack or in the
// archive). Destroyed, it leaves the objects it holds as their table without one, as
// setRefTable(nullptr) does.
class QUELLAN_API RefTablePtr {
public:
    RefTablePtr();
    virtual ~RefTablePtr();
    RefTablePtr(const RefTablePtr&) = delete;
    RefTablePtr& operator=(const RefTablePtr&) = delete;

    const char* getName() const { return name_.get(); }
    const char* getLocation() const { return location_.get(); }
    ZEL_Context* getContext() const { return context_; }
    // Copies; null clears.
    void setName(const char* name) { name_.set(name); }
    void setLocation(const char* location) { location_.set(location); }
    void setContext(ZEL_Context* context) { context_ = context; }

    // The document name of the first override for exactly this id, or null.
    const char* GetOverride(const char* id) const;
    // Replaces the override for id (if any) by a new one at the front. Nulls are ignored.
    void setOverride(const char* id, const char* documentName);

    HashedObjectCollection& getObjects() { return objects_; }
    const HashedObjectCollection& getObjects() const { return objects_; }
    // The next table of the chain (stack or archive) this table belongs to.
    RefTablePtr* getNext() const { return next_; }

private:
    friend class ZEL_Context;
    friend class RefTableArchive;
    static void destroyChain(RefTablePtr* first);

    RefTablePtr* next_ = nullptr;
    HashedObjectCollection objects_;
    OverrideItem* overrides_ = nullptr;
    zel::OwnedText name_;
    zel::OwnedText location_;
    ZEL_Context* context_ = nullptr;
};

// Enters a model object in the table's index under its stored XMI id and UUID, as a
// composition enters its parts: nothing for a null table, an object without an id, or one
// that the table holds under that id already. (Internal to the runtime.)
void enterObject(RefTablePtr* table, ZEL_BaseObj& object);

// The tables a context has popped, in the order they were popped; it owns them.
class QUELLAN_API RefTableArchive {
public:
    RefTableArchive() = default;
    ~RefTableArchive();
    RefTableArchive(const RefTableArchive&) = delete;
    RefTableArchive& operator=(const RefTableArchive&) = delete;

    // Appends the table (and takes it over); null is ignored.
    void AddToArchive(RefTablePtr* table);
    RefTablePtr* GetArchiveList() const { return first_; }

private:
    RefTablePtr* first_ = nullptr;
    RefTablePtr* last_ = nullptr;
};
