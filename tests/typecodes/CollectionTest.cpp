/*
 * Pins down how a collection of type codes finds, holds and frees its members. A member is reached
 * by position or by the id it had when it was added, and removing it also destroys it. The
 * ownership tests attach counters to objects and compare the count after a call or at the end of a
 * scope, so a destruction that is missed shows as a number too low.
 */
#include "tests/typecodes/TcTestSupport.h"

using namespace tctest;

namespace {

CorbaTcBase* withId(const char* id) { return make<CorbaTcLong>(nullptr, id); }

// Lookups in an empty collection give null, and removals or adding null leave the count at 0
// instead of failing.
TEST(Collection, EmptyAnswersNothing) {
    Dallowe_ObjectColl coll;
    EXPECT_EQ(coll.Count(), 0);
    EXPECT_EQ(coll.Item(1), nullptr);
    EXPECT_EQ(coll.Item(0), nullptr);
    EXPECT_EQ(coll.Item(""), nullptr);
    EXPECT_EQ(coll.Item(static_cast<const char*>(nullptr)), nullptr);
    coll.Remove(1);
    coll.Remove("x");
    coll.Add(nullptr);
    EXPECT_EQ(coll.Count(), 0);
}

TEST(Collection, Positions) {
    Dallowe_ObjectColl coll;
    CorbaTcBase* members[] = {withId("a"), withId("b"), withId("c")};
    for (CorbaTcBase* m : members) coll.Add(m);
    // Positions start at 1. Anything lower, down to INT32_MIN, means the first member, while
    // anything above the count gives null: with three members, -7 finds "a" and 4 finds nothing.
    const std::pair<int32_t, CorbaTcBase*> cases[] = {
        {0, members[0]}, {-7, members[0]}, {1, members[0]},      {2, members[1]},
        {3, members[2]}, {4, nullptr},     {INT32_MAX, nullptr}, {INT32_MIN, members[0]},
    };
    for (const auto& [position, expected] : cases) EXPECT_EQ(coll.Item(position), expected) << position;

    int destroyed = 0;
    counted(members[0], destroyed);
    // Removal clamps low positions just as lookup does, so -1 destroys "a" and "b" moves up to
    // position 1.
    coll.Remove(-1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(coll.Count(), 2);
    EXPECT_EQ(coll.Item(1), members[1]);
    coll.Remove(3);  // past the end
    EXPECT_EQ(coll.Count(), 2);
}

TEST(Collection, KeysAreTheIdsAtAddingTime) {
    Dallowe_ObjectColl coll;
    int destroyed = 0;
    CorbaTcBase* first = counted(withId("k"), destroyed);
    CorbaTcBase* second = withId("k");
    CorbaTcBase* unnamed = withId(nullptr);
    coll.Add(first);
    coll.Add(second);
    coll.Add(unnamed);
    // Both ids change after adding, yet the lookups below still go by the old keys: a later
    // setTcId does not move a member to another key.
    unnamed->setTcId("later");
    first->setTcId("changed");

    EXPECT_EQ(coll.Item("k"), first);
    EXPECT_EQ(coll.Item(""), unnamed);
    EXPECT_EQ(coll.Item("later"), nullptr);
    EXPECT_EQ(coll.Item("changed"), nullptr);
    EXPECT_EQ(coll.Item("K"), nullptr);

    // With two members under one key, lookup and removal take the earlier one; the second becomes
    // reachable only after the first is gone.
    coll.Remove("k");
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(coll.Item("k"), second);
    EXPECT_EQ(coll.Count(), 2);
    // A null key removes nothing, even though a member without an id is held.
    coll.Remove(static_cast<const char*>(nullptr));
    coll.Remove("none");
    EXPECT_EQ(coll.Count(), 2);
}

TEST(Ownership, EveryTypeCodeOfATreeIsDestroyedOnce) {
    int destroyed = 0;
    {
        TcPtr tree(counted(
            structure("S", {counted(field("a", counted(withId("L"), destroyed)), destroyed),
                            counted(field("b", counted(alias("T", counted(new CorbaTcString(), destroyed)), destroyed)),
                                    destroyed)}),
            destroyed));
        EXPECT_EQ(destroyed, 0);
    }
    // The six are the structure, its two fields, the long under "a", and the alias under "b" with
    // its string.
    EXPECT_EQ(destroyed, 6);
}

TEST(Ownership, ATypeCodeBelongsToOneCollectionOnly) {
    int destroyed = 0;
    CorbaTcBase* tc = counted(withId("x"), destroyed);
    {
        Dallowe_ObjectColl first;
        Dallowe_ObjectColl second;
        first.Add(tc);
        // Adding again is ignored, whether to the same collection or to another one, through the
        // method or the flat function. If second also held tc, both collections would destroy it
        // at the end of the scope.
        first.Add(tc);
        second.Add(tc);
        TCAdd_Object(&second, tc);
        EXPECT_EQ(first.Count(), 1);
        EXPECT_EQ(second.Count(), 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(Ownership, DestroyingAHeldTypeCodeTakesItOutOfItsCollection) {
    int destroyed = 0;
    Dallowe_ObjectColl coll;
    CorbaTcBase* a = counted(withId("a"), destroyed);
    CorbaTcBase* b = counted(withId("b"), destroyed);
    coll.Add(a);
    coll.Add(b);
    // A held type code may be destroyed directly, by the flat function or by plain delete. It
    // leaves its collection first, so the collection neither finds it nor deletes it again later.
    DalloweDestroy(a);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(coll.Count(), 1);
    EXPECT_EQ(coll.Item("a"), nullptr);
    delete b;
    EXPECT_EQ(coll.Count(), 0);
    EXPECT_EQ(destroyed, 2);
    DalloweDestroy(nullptr);
}

TEST(Ownership, TheExceptionsMemberStaysWithTheException) {
    int destroyed = 0;
    {
        CorbaTcExcept exception;
        CorbaTcBase* member = getMembers_CorbaTcExcept(&exception);
        // The member is a part of the exception object, not a separate allocation, so no
        // collection may take it and DalloweDestroy must leave it alone. It goes only with the
        // exception.
        ASSERT_EQ(member, &exception.getMembers());
        counted(member, destroyed);
        Dallowe_ObjectColl coll;
        coll.Add(member);
        EXPECT_EQ(coll.Count(), 0);
        DalloweDestroy(member);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(Ownership, ToolPointers) {
    int destroyed = 0;
    auto* first = new DestructionCounter(destroyed);
    auto* second = new DestructionCounter(destroyed);
    {
        CorbaTcAlias tc;
        tc.setToolPointerTC(first);
        // Setting the pointer already held must not destroy it, or the type code would keep a
        // dangling tool.
        tc.setToolPointerTC(first);  // the same tool again: kept
        EXPECT_EQ(destroyed, 0);
        tc.setToolPointerTC(second);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(tc.getToolPointerTC(), second);
        int client = 0;
        // Unlike the tool pointer, the tool object is not owned: this is the address of a local
        // variable, which must never be deleted.
        tc.setToolObjectTC(&client);
        EXPECT_EQ(tc.getToolObjectTC(), &client);
    }
    EXPECT_EQ(destroyed, 2);
    CorbaTcLong cleared;
    cleared.setToolPointerTC(new DestructionCounter(destroyed));
    cleared.setToolPointerTC(nullptr);
    EXPECT_EQ(destroyed, 3);
}

TEST(Ownership, TextsAreOwnedCopies) {
    CorbaTcEnum tc;
    std::string name = "Color";
    tc.setTcName(name.c_str());
    name[0] = 'X';
    EXPECT_STREQ(tc.getTcName(), "Color");
    // The argument here is the setter's own stored buffer, so the setter must not free the old
    // text before it has copied the new one.
    tc.setTcName(tc.getTcName());  // the text already stored
    EXPECT_STREQ(tc.getTcName(), "Color");
    tc.setTcName(nullptr);
    EXPECT_EQ(tc.getTcName(), nullptr);
    tc.setUnPrefix("C_");
    tc.setUnPrefix(tc.getUnPrefix());
    EXPECT_STREQ(tc.getUnPrefix(), "C_");
    tc.setUnPrefix(nullptr);
    EXPECT_EQ(tc.getUnPrefix(), nullptr);
}

}  // namespace
