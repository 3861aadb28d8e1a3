// What happens when libdallowe is unloaded. The library is opened at run time (this test
// does not link it) so that it can be closed again while type codes are still alive.
#include "tests/support/LoadedLibrary.h"
#include "tests/typecodes/TcTestSupport.h"

using namespace tctest;

// Type codes still alive when the library went away: kept reachable (with external
// linkage, so that the stores stay), never touched again.
CorbaTcBase* leftAtUnload[4];

namespace {

class Library : public testsupport::LoadedLibrary {
public:
    Library() : LoadedLibrary(DALLOWE_LIBRARY) {
        create = function<decltype(create)>("DalloweCreate");
        destroy = function<decltype(destroy)>("DalloweDestroy");
        setTcId = function<decltype(setTcId)>("setTcId");
        getTcId = function<decltype(getTcId)>("getTcId");
        setTool = function<decltype(setTool)>("setToolPointerTC");
        add = function<decltype(add)>("TCAdd_Object");
        item = function<decltype(item)>("TCItem_Object_inx");
        remove = function<decltype(remove)>("TCRemove_Object_inx");
        members = function<decltype(members)>("getMembers");
        fieldType = function<decltype(fieldType)>("getFieldType");
        aliased = function<decltype(aliased)>("getAliased");
    }

    CorbaTcBase* counted(const char* className, const char* id, int& count) {
        CorbaTcBase* tc = create(className);
        setTcId(tc, id);
        setTool(tc, new DestructionCounter(count));
        return tc;
    }

    CorbaTcBase* (*create)(const char*);
    void (*destroy)(CorbaTcBase*);
    void (*setTcId)(CorbaTcBase*, const char*);
    const char* (*getTcId)(CorbaTcBase*);
    void (*setTool)(CorbaTcBase*, DalloweToolBase*);
    void (*add)(Dallowe_ObjectColl*, CorbaTcBase*);
    CorbaTcBase* (*item)(Dallowe_ObjectColl*, int32_t);
    void (*remove)(Dallowe_ObjectColl*, int32_t);
    Dallowe_ObjectColl* (*members)(CorbaTcBase*);
    Dallowe_ObjectColl* (*fieldType)(CorbaTcBase*);
    Dallowe_ObjectColl* (*aliased)(CorbaTcBase*);
};

TEST(Unload, AnonymousIdsStartAtOneWithEachLoad) {
    XmlDocument doc(document("<XMI.CorbaTcLong/>"));
    for (int load = 0; load < 2; ++load) {
        Library lib;
        for (const char* expected : {"X..1", "X..2"}) {
            CorbaTcBase* tc = lib.create("CorbaTcLong");
            ASSERT_TRUE(tc->internalize(doc.root()));
            EXPECT_STREQ(lib.getTcId(tc), expected);
            lib.destroy(tc);
        }
        EXPECT_TRUE(lib.unload());
    }
}

TEST(Unload, WhatCollectionsHoldUnderAnIdIsDestroyedOnceAndNothingTwice) {
    XmlDocument doc(
        document("<XMI.CorbaTcAlias xmi.tcName = 'Outer'><XMI.CorbaTypeCode>"
                 "<XMI.CorbaTcAlias xmi.tcName = 'Inner'><XMI.CorbaTypeCode>"
                 "<XMI.CorbaTcLong/>"
                 "</XMI.CorbaTypeCode></XMI.CorbaTcAlias>"
                 "</XMI.CorbaTypeCode></XMI.CorbaTcAlias>"));
    Library lib;

    // A structure that its owner still holds when the library goes: fields with and
    // without ids, one removed before, one whose id came after it was added.
    int top = 0, withId = 0, nestedInWithId = 0, withoutId = 0, nestedInWithoutId = 0, removed = 0, idLater = 0;
    CorbaTcBase* st = lib.counted("CorbaTcStruct", "S", top);
    CorbaTcBase* f1 = lib.counted("CorbaTcField", "F1", withId);
    lib.add(lib.fieldType(f1), lib.counted("CorbaTcLong", "L1", nestedInWithId));
    CorbaTcBase* f2 = lib.counted("CorbaTcField", nullptr, withoutId);
    lib.add(lib.fieldType(f2), lib.counted("CorbaTcLong", "L2", nestedInWithoutId));
    CorbaTcBase* later = lib.counted("CorbaTcField", nullptr, idLater);
    lib.add(lib.members(st), f1);
    lib.add(lib.members(st), f2);
    lib.add(lib.members(st), lib.counted("CorbaTcField", "F3", removed));
    lib.add(lib.members(st), later);
    lib.setTcId(later, "F4");
    lib.remove(lib.members(st), 3);
    EXPECT_EQ(removed, 1);

    // A tree destroyed before the library goes.
    int released = 0;
    CorbaTcBase* gone = lib.counted("CorbaTcStruct", "G", released);
    CorbaTcBase* goneField = lib.counted("CorbaTcField", "GF", released);
    lib.add(lib.fieldType(goneField), lib.counted("CorbaTcString", "GS", released));
    lib.add(lib.members(gone), goneField);
    lib.destroy(gone);
    EXPECT_EQ(released, 3);

    // A type code read from a document and never released: what it holds has ids.
    int readInner = 0, readLong = 0;
    CorbaTcBase* outer = lib.create("XMI.CorbaTcAlias");
    ASSERT_TRUE(outer->internalize(doc.root()));
    CorbaTcBase* inner = lib.item(lib.aliased(outer), 1);
    ASSERT_NE(inner, nullptr);
    lib.setTool(inner, new DestructionCounter(readInner));
    lib.setTool(lib.item(lib.aliased(inner), 1), new DestructionCounter(readLong));

    leftAtUnload[0] = st;
    leftAtUnload[1] = f2;
    leftAtUnload[2] = later;
    leftAtUnload[3] = outer;
    ASSERT_TRUE(lib.unload());

    EXPECT_EQ(top, 0);  // its owner's to destroy
    EXPECT_EQ(withId, 1);
    EXPECT_EQ(nestedInWithId, 1);
    EXPECT_EQ(withoutId, 0);  // not listed, still held by the structure
    EXPECT_EQ(nestedInWithoutId, 1);
    EXPECT_EQ(idLater, 0);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(released, 3);
    EXPECT_EQ(readInner, 1);
    EXPECT_EQ(readLong, 1);
}

}  // namespace
