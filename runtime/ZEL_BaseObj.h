#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "bases/ObjectBase.h"
#include "runtime/OwnedText.h"
#include "runtime/QuellanApi.h"
#include "runtime/SharedText.h"
#include "runtime/SimpleXLink.h"
#include "runtime/VisitedPath.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

class RefTablePtr;
class ZEL_ObjectColl;
class ZEL_SubstitutableBase;
struct ZEL_StructBase;
class ModelFrame;
class HashedObjectCollection;
struct IndexEntry;

// Root of tool data that an object owns and deletes.
class QUELLAN_API ZEL_ToolBase {
public:
    virtual ~ZEL_ToolBase();
};

// A client's tool object, hung on a model object and kept alive by reference counting.
// The runtime only ever calls addReference and releaseReference.
class QUELLAN_API ZEL_ToolObject {
public:
    virtual void* queryTool(const char* name) = 0;
    virtual int32_t addReference() = 0;
    virtual int32_t releaseReference() = 0;

protected:
    ~ZEL_ToolObject() = default;
};

// Base of every model object: ids, class type, tool data, the document's reference table,
// a link into another document, and the persistence protocol every model class overrides.
class QUELLAN_API ZEL_BaseObj : public ObjectBase {
public:
    // How the event-driven reader reads a child element of an object's element.
    enum SubElementKind {
        UnknownKind = 0,
        ScalarValuedAtt = 1,
        ClassValuedAtt = 2,
        SubstitutedBaseAtt = 3,
        StructureValuedAtt = 4,
        NonCompositeRef = 5,
        CompositeRef = 6,
    };

    ZEL_BaseObj();
    ~ZEL_BaseObj() override;
    ZEL_BaseObj(const ZEL_BaseObj&) = delete;
    ZEL_BaseObj& operator=(const ZEL_BaseObj&) = delete;

    // ---- The persistence protocol, in slot order --------------------------------------
    virtual bool isA(const char* className);
    // The object, its collections and the values it holds take the table, and so do the parts
    // that had the object's former table or none (a part of another table keeps its own; given
    // null, every part does). Given another table than it had, the object leaves the index of
    // that one and is entered in the new one's under its id, or once it has an id; null
    // leaves it without a table.
    virtual void setRefTable(RefTablePtr* table);
    // form: 0 long names, positive short names with attribute lists, negative short names
    // without. table: the writing owner's table (null for top-level objects).
    virtual void externalize(std::ostream& out, int32_t indent, int32_t form, RefTablePtr* table);
    virtual bool internalize(const xercesc::DOMElement* element, const char* location);

protected:
    virtual void externalizeAttributes(std::ostream& out, VisitedPath& path, int32_t indent, int32_t form);
    virtual void externalizeAssociations(std::ostream& out, VisitedPath& path, int32_t indent, int32_t form);
    virtual void externalizeCompositions(std::ostream& out, VisitedPath& path, int32_t indent, int32_t form);
    virtual int32_t externalizeAttListAttributes(std::ostream& out, VisitedPath& path, int32_t indent);
    virtual int32_t externalizeAttListAssociations(std::ostream& out, VisitedPath& path, int32_t indent);
    virtual int32_t countCompositions(VisitedPath& path);
    virtual bool internalizeContent(const xercesc::DOMElement* child, const char* location);
    virtual void internalizeAttList(const xercesc::DOMElement* element, VisitedPath& path);
    virtual bool internalizeRefs(const xercesc::DOMElement* child, const char* location);

public:
    virtual SubElementKind getSubElementKind(const XMLCh* name);
    virtual ZEL_BaseObj* getCVA_Ptr(const XMLCh* name);
    virtual ZEL_SubstitutableBase* getCVA_SB_Ptr(const XMLCh* name);
    virtual ZEL_StructBase* getCVA_Struct_Ptr(const XMLCh* name);
    virtual bool storeContainedObject(const XMLCh* role, ZEL_BaseObj* object);
    virtual bool storeCVA_SB_Attr(const XMLCh* name, ZEL_SubstitutableBase* value);
    virtual bool storeValue(const XMLCh* name, const XMLCh* value, ZEL_SubstitutableBase* sub);
    virtual bool storeReference(const XMLCh* role, const XMLCh* attributeName, const XMLCh* value);

    // ---- Ids and names -------------------------------------------------------------------
    // Never null: an object without an id receives a new one now (and one that was given a
    // table while it had none is entered in it).
    const char* getXid();
    // The stored id as it is (null when none was made or set); writers use it.
    const char* storedXid() const { return xmiId_.get(); }
    // Also in every table index that holds the object under its former id (or uuid): it is
    // entered there under the new one instead (taken out for a null or empty id, until it has
    // an id again).
    void setXid(const char* id);
    const char* getExtensionID() const { return rare_ ? rare_->extensionId.get() : nullptr; }
    void setExtensionID(const char* id);
    const char* getQualifiedName() const { return rare_ ? rare_->qualifiedName.get() : nullptr; }
    void setQualifiedName(const char* name);
    const char* getUuid() const { return uuid_.get(); }
    void setUuid(const char* uuid);
    const char* getClassType() const { return classType_; }

    // ---- Tool data -----------------------------------------------------------------------
    void setToolIndex(int32_t index);
    int32_t getToolIndex() const { return rare_ ? rare_->toolIndex : 0; }
    // Adds a reference to the new object before it releases the old one.
    void setToolObject(ZEL_ToolObject* tool);
    // Adds a reference that the caller releases.
    ZEL_ToolObject* getToolObject();
    // The object owns the tool pointer and deletes it when replaced or destroyed.
    void setToolPointer(ZEL_ToolBase* tool);
    ZEL_ToolBase* getToolPointer() const { return rare_ ? rare_->toolPointer : nullptr; }

    RefTablePtr* getRefTable() const { return refTable_; }
    // The link, made now (never set) if the object had none.
    SimpleXLink& getXLink();

    // The composition that holds the object as a part (null when none does).
    ZEL_ObjectColl* container() const { return container_; }
    // Whether the object is, or has, a placeholder standing in for an object held elsewhere.
    bool standsInOrFor() const { return rare_ && rare_->standsInOrFor; }
    QUELLAN_INTERNAL void markStandIn() { rare().standsInOrFor = true; }
    // Whether the resolution of links knows where the object stands (its level below its
    // top, or a stand-in): moving it changes what it knows.
    QUELLAN_INTERNAL bool isPlaced() const { return rare_ && (rare_->placed || rare_->standsInOrFor); }
    QUELLAN_INTERNAL void markPlaced() { rare().placed = true; }
    // The object was made from an element of a document that a link led into.
    QUELLAN_INTERNAL void markMadeFromLink() { rare().madeFromLink = true; }

protected:
    // Each constructor of a model class records its own name last.
    void setClassType(const char* literal) { classType_ = literal; }

    // Writes one reference element (see References.cpp).
    void externalizeReferenceTo(std::ostream& out, int32_t indent, const char* reference, const char* tag,
                                RefTablePtr* table);

private:
    friend class ModelFrame;  // the frame writers and readers that generated classes call
    friend class HashedObjectCollection;  // keeps indexEntries_
    friend class ZEL_ObjectColl;          // keeps container_
    friend class HeldValueCopies;         // keys values by their shared id

    // What most objects never have, made when one of them is first set.
    struct Rare {
        zel::OwnedText extensionId;
        zel::OwnedText qualifiedName;
        int32_t toolIndex = 0;
        bool standsInOrFor = false;
        bool placed = false;
        bool madeFromLink = false;
        ZEL_ToolObject* toolObject = nullptr;
        ZEL_ToolBase* toolPointer = nullptr;
        std::unique_ptr<SimpleXLink> link;
    };
    QUELLAN_INTERNAL Rare& rare();
    // The link if the object has one (without making it).
    SimpleXLink* existingLink() const { return rare_ ? rare_->link.get() : nullptr; }
    // The table changed from previous to table.
    void moveToTable(const RefTablePtr* previous, RefTablePtr* table);
    // Given a table by setRefTable while it had no id, the object waits in that table's index
    // and is entered in it once it has one.
    void enterOwnTable();
    // A composition of that table takes the object and enters it itself: the object waits no
    // longer, and leaves the index of another table that it had.
    void takenInto(const RefTablePtr* table);
    // The ids as the index and list entries share them.
    const zel::SharedText& sharedXid() const { return xmiId_; }
    const zel::SharedText& sharedUuid() const { return uuid_; }

    zel::SharedText xmiId_;
    zel::SharedText uuid_;
    const char* classType_ = "ZEL_BaseObj";
    RefTablePtr* refTable_ = nullptr;
    // Every table index entry that names this object, so that a destroyed object leaves
    // them all and no lookup finds it again.
    IndexEntry* indexEntries_ = nullptr;
    ZEL_ObjectColl* container_ = nullptr;
    std::unique_ptr<Rare> rare_;
};

// A new id: "id." + day of year, hour and minute (UTC, taken once per process) + "." + counter.
class ZEL_String;
QUELLAN_API ZEL_String* Generate_xmi_id();
