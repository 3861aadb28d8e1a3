#pragma once

#include <cstdint>
#include <string>

#include "runtime/CollectionBody.h"
#include "runtime/QuellanApi.h"
#include "runtime/StringCollection.h"

class RefTablePtr;
class ZEL_BaseObj;

// The references of one multi-valued reference, as normalized reference texts. Text given
// without one of the prefixes "anid=", "uuid=", "href=", "pntr=" is taken as an XMI id.
// An empty collection is one pointer.
class QUELLAN_API ZEL_ReferenceColl {
public:
    ZEL_ReferenceColl() = default;
    ~ZEL_ReferenceColl();
    ZEL_ReferenceColl(const ZEL_ReferenceColl&) = delete;
    ZEL_ReferenceColl& operator=(const ZEL_ReferenceColl&) = delete;

    void AddRefTo(const char* reference);
    // "anid=" + the object's id (made now if it has none); nothing for null or an empty id.
    void AddRefTo(ZEL_BaseObj* object);
    void InsertRefTo(const char* reference, int32_t position);
    void InsertRefTo(ZEL_BaseObj* object, int32_t position);
    void RemoveRefTo(const char* reference);
    void RemoveRefAt(int32_t position) {
        if (Body* body = body_.body()) body->references.RemoveAt(position);
    }
    void Flush() {
        if (Body* body = body_.body()) body->references.RemoveAll();
    }
    int32_t ReferenceIndex(const char* reference) const;
    const char* ItemRef(int32_t position) const {
        Body* body = body_.body();
        return body ? body->references.Item(position) : nullptr;
    }
    // The object the reference at position names, in the context of the collection's
    // table; null for no reference, an empty one, or no table.
    ZEL_BaseObj* ReferencedItem(int32_t position) const;
    void SetRefTable(RefTablePtr* table) { body_.setTable(table); }
    RefTablePtr* GetRefTable() const { return body_.table(); }
    int32_t Count() const {
        Body* body = body_.body();
        return body ? body->references.Count() : 0;
    }

    // The normalized form of a reference text (null stays null).
    static std::string normalize(const char* reference);

private:
    struct Body {
        StringCollection references;
        RefTablePtr* table = nullptr;
    };
    zel::CollectionBody<Body> body_;
};
