#pragma once

#include <cstdint>

#include "runtime/CollectionBody.h"
#include "runtime/ObjectCollection.h"
#include "runtime/QuellanApi.h"

class RefTablePtr;
class ZEL_BaseObj;

// The parts of one composition: it owns them, and enters each part it is given in its
// reference table's index. Positions count from 1. An empty collection is one pointer.
class QUELLAN_API ZEL_ObjectColl {
public:
    ZEL_ObjectColl() = default;
    ~ZEL_ObjectColl() = default;  // destroys every part
    ZEL_ObjectColl(const ZEL_ObjectColl&) = delete;
    ZEL_ObjectColl& operator=(const ZEL_ObjectColl&) = delete;

    // Appends the object under its id (made now if it has none) and uuid, enters it in
    // the table's index when there is a table and the id is not empty (taking it out of the
    // index of another table it had), and gives it the collection's table, which its parts of
    // the same document take along. The collection owns it from now on. Null is ignored.
    void Add(ZEL_BaseObj* object);
    // The part at position. A placeholder for an object of another document is replaced by
    // that object, read from the other document, first (null when that fails, after which the
    // placeholder itself is answered); when the object is already made, a top-level object
    // that no composition holds is answered and the placeholder stays. A link that would make
    // an object a part of a second owner, of itself or of one of its own parts, or nest objects
    // deeper than the nesting limit, is refused: the access answers null, later ones the
    // placeholder, which keeps its link (linkRefused) and is written as that link.
    ZEL_BaseObj* Item(int32_t position);
    // The part as it is, placeholders included.
    ZEL_BaseObj* ItemTransparent(int32_t position) const;
    // The list entry at position, as ItemTransparent reaches it (null when none).
    QUELLAN_INTERNAL const ObjectCollNode* nodeAt(int32_t position) const {
        Body* body = body_.body();
        return body ? body->items.nodeAt(position) : nullptr;
    }
    // False for a placeholder whose link is still to be followed, and out of range (true for
    // one whose link was refused: Item answers it as it is).
    bool IsPresent(int32_t position) const;
    // For a placeholder whose link is still to be followed or was refused, the document part
    // of its link; otherwise null.
    const char* Item_URL(int32_t position) const;
    ZEL_BaseObj* Item(const char* id) const;
    ZEL_BaseObj* Item2(const char* id) const { return Item(id); }
    // Destroys the part (which takes itself out of every table index).
    void Delete(int32_t position);
    void Delete(const char* id);
    // Hands the part back to the caller; its index entries stay.
    ZEL_BaseObj* Remove(int32_t position);
    ZEL_BaseObj* Remove(const char* id);
    // The collection's table. The parts that had none or the collection's former one take the
    // new one (their setRefTable, which enters them); a part of another table keeps its own,
    // and so does every part when the new table is null.
    void SetRefTable(RefTablePtr* table);
    RefTablePtr* GetRefTable() const { return body_.table(); }
    int32_t Count() const {
        Body* body = body_.body();
        return body ? body->items.Count() : 0;
    }

    // The object whose composition this is, once a reader has filled it (else null). The
    // readers tell it, so that a link can never make an object a part of itself.
    ZEL_BaseObj* owner() const {
        Body* body = body_.body();
        return body ? body->owner : nullptr;
    }
    QUELLAN_INTERNAL void noteOwner(ZEL_BaseObj& owner) {
        Body& body = body_.made();
        if (!body.owner) {
            body.owner = &owner;
            partsPlaced();
        }
    }

private:
    struct Body {
        ObjectCollection items;
        RefTablePtr* table = nullptr;
        ZEL_BaseObj* owner = nullptr;
    };

    static ZEL_BaseObj* asModel(ObjectBase* object);
    // The parts stand below the owner now.
    QUELLAN_INTERNAL void partsPlaced() const;
    // A part handed back: it is no longer this collection's.
    ZEL_BaseObj* released(ZEL_BaseObj* object);
    // Puts object in place of the part at position, which is destroyed.
    void replace(int32_t position, ZEL_BaseObj* object);
    // Brings in the object a pending placeholder stands for and puts it in its place;
    // answers it, or null (the placeholder's link cleared) when that fails.
    ZEL_BaseObj* resolvePlaceholder(int32_t position, ZEL_BaseObj* placeholder);

    zel::CollectionBody<Body> body_;
};
