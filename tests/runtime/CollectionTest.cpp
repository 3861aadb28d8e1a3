/*
 * Exercises the runtime's collections and their flat functions: positions counted from 1,
 * ownership of parts, the index a table keeps, normalized references and typed simple values. The
 * first tests run one grid of positions over list kinds described by lambdas. The later ones build
 * small models, give them tables pushed on a TestContext, and compare what the list answers with
 * what the table's index answers. A part handed to a collection belongs to it until a removal
 * hands it back, so the tests delete only what was removed, refused or forgotten. Destruction is
 * observed through a static counter in TestThing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/CollectionFunctions.h"
#include "runtime/HashedObjectCollection.h"
#include "runtime/ObjectCollection.h"
#include "runtime/RefTableFunctions.h"
#include "runtime/RefTablePtr.h"
#include "runtime/SimpleCollection.h"
#include "runtime/StringCollection.h"
#include "runtime/ZEL_ReferenceColl.h"
#include "runtime/ZEL_SimpleColl.h"
#include "runtime/ZEL_String.h"
#include "runtime/ZEL_WString.h"
#include "tests/runtime/TestModel.h"

using testmodel::TestContext;
using testmodel::TestSubThing;
using testmodel::TestThing;

namespace {

// Every list kind, filled with three items 1, 2, 3. run(position, remove) answers which
// item the position answers, or with remove which item removal by position takes out
// (0: none).
struct ListKind {
    const char* name;
    // Each call builds its own list of three, so a removal at one position cannot shift the answer
    // for the next.
    std::function<int(int32_t, bool)> run;
    // False for the hashed index, whose lambda ignores the remove flag; the grid then skips the
    // removal half.
    bool canRemove;
    bool lowMeansFirst;        // for item: positions of 1 or less answer the first
    bool removeLowMeansFirst;  // for removal
};

// Compares addresses only and never looks into the object. A null result matches no item and gives
// 0, the same answer as a position out of range.
template <typename Object>
int whichOf(Object* found, Object* const (&items)[3]) {
    for (int i = 0; i < 3; ++i)
        if (found == items[i]) return i + 1;
    return 0;
}

// Reads the digit at the end of the text, so "s2" and "anid=r2" both give 2 and a prefix added by
// the list does not matter. The text must have at least one character.
int whichText(const char* found) { return found ? found[std::strlen(found) - 1] - '0' : 0; }

// The one of the texts prefix1..prefix3 that no longer has an index.
template <typename IndexOf>
int missingText(const char* prefix, IndexOf indexOf) {
    // The removed text is found by elimination, since the string lists' removals hand nothing back
    // here. The temporary string lives until the end of the condition, which is long enough for
    // the pointer passed to indexOf.
    for (int i = 1; i <= 3; ++i)
        if (indexOf((prefix + std::to_string(i)).c_str()) < 0) return i;
    return 0;
}

std::vector<ListKind> listKinds() {
    return {
        {"ObjectCollection",
         [](int32_t p, bool remove) {
             ObjectCollection list;
             ObjectBase* items[3] = {new ZEL_BaseObj, new ZEL_BaseObj, new ZEL_BaseObj};
             // All three share the key "k", so only the position can tell them apart.
             for (ObjectBase* o : items) list.Add(o, "k", nullptr);
             if (!remove) return whichOf(list.Item(p), items);
             // Remove gives the object up to the caller, so it is held here and destroyed only
             // after its address has been compared.
             std::unique_ptr<ObjectBase> removed(list.Remove(p));
             return whichOf(removed.get(), items);
         },
         true, true, true},
        {"ZEL_ObjectColl",
         [](int32_t p, bool remove) {
             ZEL_ObjectColl list;
             ZEL_BaseObj* items[3] = {new TestThing, new TestThing, new TestThing};
             for (ZEL_BaseObj* o : items) list.Add(o);
             if (!remove) return whichOf(list.Item(p), items);
             std::unique_ptr<ZEL_BaseObj> removed(list.Remove(p));
             return whichOf(removed.get(), items);
         },
         true, true, true},
        {"StringCollection",
         [](int32_t p, bool remove) {
             StringCollection list;
             for (const char* t : {"s1", "s2", "s3"}) list.Add(t);
             if (!remove) return whichText(list.Item(p));
             list.RemoveAt(p);
             return missingText("s", [&](const char* t) { return list.IndexOf(t); });
         },
         true, true, false},
        {"ZEL_ReferenceColl",
         [](int32_t p, bool remove) {
             ZEL_ReferenceColl list;
             // The list stores these as "anid=r1" and so on, while ReferenceIndex also accepts the
             // bare id, so missingText can ask for "r1".
             for (const char* t : {"r1", "r2", "r3"}) list.AddRefTo(t);
             if (!remove) return whichText(list.ItemRef(p));
             list.RemoveRefAt(p);
             return missingText("r", [&](const char* t) { return list.ReferenceIndex(t); });
         },
         true, true, false},
        {"ZEL_SimpleColl",
         [](int32_t p, bool remove) {
             ZEL_SimpleColl list;
             for (int32_t v : {1, 2, 3}) list.Add(CreateSimple_Int(v));
             if (!remove) return GetSimple_Int(list.Item(p));
             list.Remove(p);
             int sum = 0;
             for (int32_t i = 1; i <= list.Count(); ++i) sum += GetSimple_Int(list.Item(i));
             // The values add up to 6, so the shortfall is the value taken out: with 2 removed the
             // rest sum to 4, and 6 - 4 = 2. If nothing was removed the result is 0.
             return 6 - sum;
         },
         true, true, true},
        {"HashedObjectCollection",
         [](int32_t p, bool) {
             HashedObjectCollection index;
             // These are locals, so the index must not destroy what is entered in it. They are
             // declared after the index and go out of scope before it.
             ZEL_BaseObj a, b, c;
             ObjectBase* const items[3] = {&a, &b, &c};
             index.Add(&c, "k", nullptr);  // the front of the bucket comes first
             index.Add(&b, "k", nullptr);
             index.Add(&a, "k", nullptr);
             return whichOf(index.Item(p), items);
         },
         false, false, false},
    };
}

TEST(PositionRules, EveryListKind) {
    // Covers both sides of each end of a list of three, plus positions far outside it.
    const int32_t positions[] = {-3, 0, 1, 2, 3, 4, 99};
    for (const ListKind& kind : listKinds()) {
        for (int32_t p : positions) {
            int inRange = p >= 1 && p <= 3 ? p : 0;
            // Low positions may be clamped to the first item, but high ones never are: -3 gives 1
            // or 0 depending on the kind, while 4 and 99 give 0 for every kind.
            int item = p < 1 ? (kind.lowMeansFirst ? 1 : 0) : inRange;
            // Kept apart from the item rule because the two differ for the string lists: Item(0)
            // answers the first text, yet removal at 0 takes nothing out.
            int removed = p < 1 ? (kind.removeLowMeansFirst ? 1 : 0) : inRange;
            EXPECT_EQ(kind.run(p, false), item) << kind.name << " Item(" << p << ")";
            if (kind.canRemove) {
                EXPECT_EQ(kind.run(p, true), removed) << kind.name << " removal at " << p;
            }
        }
    }
}

// The entry a composition's writer reads ahead from is the one its walk by position reaches,
// also after the walk went back or an entry left.
TEST(PositionRules, PartEntriesFollowTheWalk) {
    ZEL_ObjectColl parts;
    for (int i = 0; i < 5; ++i) parts.Add(new TestThing);
    // Both lookups must agree at a position. Where the walk finds no part, as at 6 in a list of
    // five, the node must be null as well.
    auto entryMatches = [&](int32_t p) {
        const ObjectCollNode* node = parts.nodeAt(p);
        ZEL_BaseObj* part = parts.ItemTransparent(p);
        return part ? node && node->object == part : node == nullptr;
    };
    // Steps forward, skips one, runs past the end and then jumps back, so a place remembered from
    // one lookup would show up as wrong in the next.
    for (int32_t p : {1, 2, 3, 5, 6, 2, 0, 4})
        EXPECT_TRUE(entryMatches(p)) << "at " << p;
    // Remembered before the removal, to show that the entry in front of the removed one still
    // holds the same part.
    ZEL_BaseObj* second = parts.ItemTransparent(2);
    std::unique_ptr<ZEL_BaseObj> removed(parts.Remove(3));
    // Four entries are left, so 5 is now past the end and both lookups must answer null there.
    for (int32_t p : {2, 3, 4, 5}) EXPECT_TRUE(entryMatches(p)) << "after a removal, at " << p;
    ASSERT_NE(parts.nodeAt(2), nullptr);
    EXPECT_EQ(parts.nodeAt(2)->object, second);
    // Entry 2 must be linked to the one that followed the removed entry, and entry 4, now the
    // last, must have no successor.
    EXPECT_NE(parts.nodeAt(2)->next, nullptr);
    EXPECT_EQ(parts.nodeAt(4)->next, nullptr);
}

TEST(PositionRules, EmptyListsAnswerNothing) {
    ObjectCollection objects;
    ZEL_ObjectColl parts;
    StringCollection strings;
    ZEL_SimpleColl values;
    // With no entries even 1 is out of range, and the rule that low positions mean the first item
    // must give null instead of reaching for an entry that does not exist.
    for (int32_t p : {-1, 0, 1}) {
        EXPECT_EQ(objects.Item(p), nullptr);
        EXPECT_EQ(parts.Item(p), nullptr);
        EXPECT_EQ(parts.nodeAt(p), nullptr);
        EXPECT_EQ(strings.Item(p), nullptr);
        EXPECT_EQ(values.Item(p), nullptr);
        // Deleting or removing from an empty list has to be a harmless no-op at each of these
        // positions.
        objects.Delete(p);
        values.Remove(p);
    }
    EXPECT_EQ(strings.IndexOf("x"), -1);
    EXPECT_EQ(strings.IndexOf(nullptr), -1);
    strings.Remove("x");
    EXPECT_FALSE(parts.IsPresent(1));
    EXPECT_EQ(parts.Item_URL(1), nullptr);
}

TEST(StringList, InsertAndRemove) {
    StringCollection list;
    list.Add("a");
    list.Add("b");
    // A position above the count appends, 0 inserts at the front and 3 makes the text the third
    // one: a b, then a b end, then front a b end, then front a mid b end.
    list.AddAt("end", 99);
    list.AddAt("front", 0);
    list.AddAt("mid", 3);
    // A null text adds no entry, which is why five texts are expected after six calls.
    list.Add(nullptr);
    const char* expected[] = {"front", "a", "mid", "b", "end"};
    ASSERT_EQ(list.Count(), 5);
    for (int32_t i = 0; i < 5; ++i) EXPECT_STREQ(list.Item(i + 1), expected[i]);
    list.Remove("mid");
    list.Remove("nope");
    // Taking "mid" out moves "b" from 4 to 3; removing the unknown text changes nothing.
    EXPECT_EQ(list.IndexOf("b"), 3);
    list.RemoveAll();
    EXPECT_EQ(list.Count(), 0);
    // The list must stay usable after being emptied, with the next text at position 1 again.
    list.Add("again");
    EXPECT_STREQ(list.Item(1), "again");
}

struct Ownership : ::testing::Test {
    // The counter is static and outlives a single test, so it starts from zero here; the tests in
    // this fixture compare it with absolute numbers.
    void SetUp() override { TestThing::destroyed = 0; }
};

TEST_F(Ownership, PartsDieWithTheirCollection) {
    {
        ZEL_ObjectColl parts;
        auto* owner = new TestThing;
        owner->getParts().Add(new TestThing);  // a part's own parts die with it
        parts.Add(owner);
        parts.Add(new TestThing);
        // A null part is ignored and does not count.
        parts.Add(nullptr);
        EXPECT_EQ(parts.Count(), 2);
    }
    // The three are the owner, the part inside the owner and the second part; the null added
    // nothing.
    EXPECT_EQ(TestThing::destroyed, 3);
}

TEST_F(Ownership, RemoveHandsBackDeleteDestroys) {
    ZEL_ObjectColl parts;
    auto* kept = new TestThing;
    kept->setXid("kept");
    parts.Add(kept);
    parts.Add(new TestThing);
    parts.Add(new TestThing);
    // Removal by id only unlinks the part. It stays alive and is now the caller's to delete, as
    // the later use and the count of 1 after the next deletion show.
    EXPECT_EQ(parts.Remove("kept"), kept);
    EXPECT_EQ(parts.Count(), 2);
    kept->setName("still usable");
    parts.Delete(1);
    EXPECT_EQ(TestThing::destroyed, 1);
    // An unknown id and a position above the count leave the list as it is.
    parts.Delete("no such id");
    EXPECT_EQ(parts.Remove(5), nullptr);
    EXPECT_EQ(parts.Count(), 1);
    delete kept;

    ObjectCollection list;
    list.Add(new TestThing, "a", nullptr);
    auto* replacement = new TestThing;
    // Replacing destroys the old entry and takes over the new object. The count of 3 is made up of
    // the part deleted by position, the one deleted by hand and the one replaced here.
    EXPECT_TRUE(list.Replace(1, replacement, "b", nullptr));
    EXPECT_EQ(TestThing::destroyed, 3);
    EXPECT_EQ(list.Item("b"), replacement);
    // The key is replaced along with the object, so the former key finds nothing.
    EXPECT_EQ(list.Item("a"), nullptr);
    auto* refused = new TestThing;
    EXPECT_FALSE(list.Replace(2, refused, "c", nullptr));  // above the count: still the caller's
    delete refused;
    list.Clear();  // forgets, destroys nothing
    EXPECT_EQ(TestThing::destroyed, 4);
    // Clear dropped the entry without destroying it, so nothing else would free the object.
    delete replacement;
}

TEST(Composition, AddEntersPartsInTheTable) {
    // Declared before the collection and therefore destroyed after it, so that the parts die and
    // leave the index while the context is still there.
    TestContext context;
    RefTablePtr* table = PushRefTable("Doc", "", &context);
    ZEL_ObjectColl parts;
    parts.SetRefTable(table);
    // The part has no id yet. Entering it in a table gives it one, stores that id in the part and
    // indexes the part under it.
    auto* fresh = new TestThing;
    parts.Add(fresh);
    ASSERT_NE(fresh->storedXid(), nullptr);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(std::string(fresh->storedXid()).rfind("id.", 0), 0u);
    EXPECT_EQ(table->getObjects().Item(fresh->storedXid()), fresh);
    EXPECT_EQ(fresh->getRefTable(), table);
    auto* anonymous = new TestThing;
    // An empty id is not the same as no id: no id is generated for the part, and the index count
    // stays at 1.
    anonymous->setXid("");
    parts.Add(anonymous);  // an empty id is not entered
    EXPECT_EQ(table->getObjects().Count(), 1);


    ZEL_ObjectColl loose;
    auto* part = new TestThing;
    // The part arrives with a table while the collection has none. Adding overrides what the part
    // had, unlike giving an owner a table, which leaves a part's own table alone.
    part->setRefTable(table);
    loose.Add(part);
    EXPECT_EQ(part->getRefTable(), nullptr);  // the collection's table, null included
    parts.Delete(1);
    EXPECT_EQ(table->getObjects().Count(), 0);  // the deleted part left the index
}

// A collection keeps the table it was given whether or not it holds anything yet, and a
// composition given its table while empty enters its first part in it.
TEST(Composition, CollectionsKeepTheirTableWhileEmptyAndAfter) {
    // Whatever an empty collection remembers, including its table, has to be reached through this
    // one pointer, so a second data member would break the assertion.
    static_assert(sizeof(ZEL_ObjectColl) == sizeof(void*) && sizeof(ZEL_ReferenceColl) == sizeof(void*) &&
                      sizeof(ZEL_SimpleColl) == sizeof(void*),
                  "an empty collection is one pointer");
    TestContext context;
    RefTablePtr* first = PushRefTable("First", "", &context);
    RefTablePtr* second = PushRefTable("Second", "", &context);
    ZEL_ObjectColl parts;
    ZEL_ReferenceColl refs;
    auto expectTable = [&](RefTablePtr* table, const char* when) {
        EXPECT_EQ(parts.GetRefTable(), table) << when;
        EXPECT_EQ(refs.GetRefTable(), table) << when;
    };
    expectTable(nullptr, "new");
    parts.SetRefTable(first);
    refs.SetRefTable(first);
    expectTable(first, "empty");
    // Null is accepted and clears the table even while there is no entry.
    parts.SetRefTable(nullptr);
    refs.SetRefTable(nullptr);
    expectTable(nullptr, "empty, cleared");
    parts.SetRefTable(second);
    refs.SetRefTable(second);
    // Holding a table must not make a collection look filled: the count is 0 and lookups by
    // position or text still find nothing.
    EXPECT_EQ(parts.Count(), 0);
    EXPECT_EQ(parts.Item(1), nullptr);
    EXPECT_EQ(parts.owner(), nullptr);
    EXPECT_EQ(refs.ItemRef(1), nullptr);
    EXPECT_EQ(refs.ReferenceIndex("x"), -1);

    auto* part = new TestThing;
    part->setXid("p");
    // The first entry is where the table could get lost, as the collection goes from empty to
    // filled. It must survive that, and the part must be entered in it.
    parts.Add(part);
    refs.AddRefTo(part);
    expectTable(second, "after the first entry");
    EXPECT_EQ(second->getObjects().Item("p"), part);
    EXPECT_EQ(part->getRefTable(), second);
    parts.SetRefTable(first);
    refs.SetRefTable(first);
    // Remove hands the part back, so it is deleted here. The last entries leave both collections
    // after the table was changed, and the new table has to stay.
    delete parts.Remove(1);
    refs.Flush();
    expectTable(first, "emptied");
}

// A part's list entry keeps the id the part was added under, as a copy would, although it
// shares the part's text; the table's index follows the part to its new id and uuid.
TEST(Composition, TheListKeepsThePartsFormerIdTheIndexFollowsIt) {
    TestContext context;
    RefTablePtr* table = PushRefTable("Doc", "", &context);
    ZEL_ObjectColl parts;
    parts.SetRefTable(table);
    auto* part = new TestThing;
    // Id and uuid are set before the adding, so these are the values both the list and the index
    // start from.
    part->setXid("before");
    part->setUuid("u-before");
    parts.Add(part);
    part->setXid("after");
    // A null uuid takes the part out of the uuid lookup, while its entry under the id stays.
    part->setUuid(nullptr);
    EXPECT_STREQ(part->getXid(), "after");
    // The two lookups part ways here: the list finds the part only under "before", and the table's
    // index only under "after".
    EXPECT_EQ(parts.Item("before"), part);
    EXPECT_EQ(parts.Item("after"), nullptr);
    EXPECT_EQ(table->getObjects().Item("after"), part);
    EXPECT_EQ(table->getObjects().Item("before"), nullptr);
    EXPECT_EQ(table->getObjects().Item2("u-before"), nullptr);
    EXPECT_FALSE(table->getObjects().Holds(part, "before"));
    EXPECT_EQ(table->getObjects().Count(), 1);

    // Entered by hand again (as clients did), it keeps one entry, which it leaves when destroyed;
    // entered under another id as well, it leaves both.
    table->getObjects().Add(part, part->getXid(), part->getUuid());
    // The same object under the same id is not entered twice, so the count stays at 1.
    EXPECT_EQ(table->getObjects().Count(), 1);
    table->getObjects().Add(part, "alias", nullptr);
    EXPECT_EQ(table->getObjects().Count(), 2);
    // The list still knows the part by its former id, so that is the one to delete it by. The
    // destroyed part then leaves both index entries, "after" and "alias".
    parts.Delete("before");
    EXPECT_EQ(table->getObjects().Count(), 0);
}

// A model built before it has a table is entered, parts and all, when its owner is given one;
// a part that has a table keeps it.
TEST(Composition, PartsAddedBeforeTheTableTakeItWithTheirOwner) {
    TestContext context;
    RefTablePtr* table = PushRefTable("Doc", "", &context);
    RefTablePtr* elsewhere = PushRefTable("Elsewhere", "", &context);
    TestThing owner;
    owner.setXid("o");
    auto* part = new TestThing;
    part->setXid("p");
    auto* inner = new TestThing;
    inner->setXid("i");
    part->getParts().Add(inner);
    // Neither collection has a table yet, so part and inner are linked to the owner without being
    // entered anywhere.
    owner.getParts().Add(part);
    auto* placed = new TestThing;
    placed->setXid("x");
    owner.getParts().Add(placed);
    // Must come after the adding: Add gives a part the collection's table, here null, and would
    // wipe out one set earlier.
    placed->setRefTable(elsewhere);
    EXPECT_EQ(table->getObjects().Count(), 0);

    // Setting the table goes down through the owner's parts and their parts in turn, so inner is
    // reached through part.
    owner.setRefTable(table);
    for (ZEL_BaseObj* object : std::initializer_list<ZEL_BaseObj*>{&owner, part, inner}) {
        EXPECT_EQ(object->getRefTable(), table) << object->storedXid();
        EXPECT_EQ(table->getObjects().Item(object->storedXid()), object) << object->storedXid();
    }
    // Owner, part and inner are entered; placed keeps its other table and is not counted here.
    EXPECT_EQ(table->getObjects().Count(), 3);
    EXPECT_EQ(placed->getRefTable(), elsewhere);
    EXPECT_EQ(elsewhere->getObjects().Item("x"), placed);
}

TEST(Composition, APlaceholderThatCannotBeBroughtIn) {
    ZEL_ObjectColl parts;
    auto* placeholder = new TestThing;
    // The text after the bar is the locator. With it the object stands for a part in another
    // document, and the text before the bar is what Item_URL answers.
    placeholder->getXLink().set("sub/Other.xml|id.7", "/m/Main.xml");
    parts.Add(placeholder);
    auto* plain = new TestThing;
    plain->getXLink().set("Other.xml", nullptr);  // no locator: cleared
    parts.Add(plain);

    // These three checks have to come before the first call of Item: they leave the placeholder as
    // it is, while Item tries to bring the part in and changes the state.
    EXPECT_FALSE(parts.IsPresent(1));
    EXPECT_STREQ(parts.Item_URL(1), "sub/Other.xml");
    EXPECT_EQ(parts.ItemTransparent(1), placeholder);
    EXPECT_EQ(parts.Item(1), nullptr);  // failed once...
    EXPECT_EQ(parts.Item(1), placeholder);  // ...then the placeholder itself
    // After the failed attempt the placeholder counts as an ordinary part: it is present and has
    // no URL any more.
    EXPECT_TRUE(parts.IsPresent(1));
    EXPECT_EQ(parts.Item_URL(1), nullptr);

    EXPECT_TRUE(parts.IsPresent(2));
    EXPECT_EQ(parts.Item_URL(2), nullptr);
    EXPECT_EQ(parts.Item(2), plain);
    char buffer[4] = "...";
    // The flat function copies into a buffer of the given size; a part with no URL gives length 0.
    EXPECT_EQ(VBItem_URL_inx(&parts, 2, buffer, 4), 0);
}

TEST(References, NormalizationAndResolution) {
    TestContext context;
    RefTablePtr* table = PushRefTable("Doc", "", &context);
    TestThing owner;
    owner.setRefTable(table);
    auto* target = new TestThing;
    target->setXid("abc");
    // The owner already has the table, so adding the target enters it under "abc" and references
    // to it can be resolved.
    owner.getParts().Add(target);

    ZEL_ReferenceColl refs;
    refs.AddRefTo("abc");
    refs.AddRefTo("pntr=http://x");
    refs.AddRefTo("");
    // The cast chooses between the text and the object overload. A null text adds no reference,
    // unlike the empty text before it, which is stored as "anid=".
    refs.AddRefTo(static_cast<const char*>(nullptr));
    refs.AddRefTo(target);
    // As with the text list, 0 inserts at the front and 99 appends.
    refs.InsertRefTo("front", 0);
    refs.InsertRefTo(target, 99);
    // A bare id gets the prefix "anid=", a text starting with "pntr=" is stored unchanged, and an
    // object is stored by its id. Seven calls give six entries because the null one is dropped.
    const char* expected[] = {"anid=front", "anid=abc", "pntr=http://x", "anid=", "anid=abc", "anid=abc"};
    ASSERT_EQ(refs.Count(), 6);
    for (int32_t i = 0; i < 6; ++i) EXPECT_STREQ(refs.ItemRef(i + 1), expected[i]);
    // The same reference stands at 2, 5 and 6, and the first is answered, with or without the
    // prefix.
    EXPECT_EQ(refs.ReferenceIndex("abc"), 2);
    EXPECT_EQ(refs.ReferenceIndex("anid=abc"), 2);
    EXPECT_EQ(refs.ReferenceIndex("pntr=http://x"), 3);

    EXPECT_EQ(refs.ReferencedItem(2), nullptr);  // no table yet
    refs.SetRefTable(table);
    EXPECT_EQ(refs.ReferencedItem(2), target);
    // Nothing in the table has the id "front", and an empty id resolves to nothing; both answer
    // null.
    EXPECT_EQ(refs.ReferencedItem(1), nullptr);
    EXPECT_EQ(refs.ReferencedItem(4), nullptr);
    EXPECT_EQ(ReferencedItem(&refs, 2), target);

    refs.RemoveRefTo("missing");
    EXPECT_EQ(refs.Count(), 6);
    refs.RemoveRefTo("abc");
    // Entry 2 is gone, so the next equal reference moves up from 5 to 4.
    EXPECT_EQ(refs.ReferenceIndex("abc"), 4);  // the first one went
    refs.Flush();
    EXPECT_EQ(refs.Count(), 0);
    ZEL_BaseObj idless;
    // An object with an empty id cannot be referred to, so adding it, like adding a null object,
    // leaves the list empty.
    idless.setXid("");
    refs.AddRefTo(&idless);
    refs.AddRefTo(static_cast<ZEL_BaseObj*>(nullptr));
    EXPECT_EQ(refs.Count(), 0);
}

TEST(FindAllByType, WithAndWithoutSubtypesAndAfterDeletions) {
    TestContext context;
    // A null context gives no collection at all, while a context with an empty stack gives an
    // empty one that the caller must delete.
    EXPECT_EQ(ZELfindAllByType("TestThing", 0, nullptr), nullptr);
    ZEL_ReferenceColl* none = ZELfindAllByType("TestThing", 1, &context);  // empty stack
    EXPECT_EQ(Count_Reference(none), 0);
    EXPECT_EQ(none->GetRefTable(), nullptr);
    ZELdeleteReferenceColl(none);

    RefTablePtr* archived = PushRefTable("Old", "", &context);
    TestThing oldOwner;
    oldOwner.setRefTable(archived);
    auto* oldThing = new TestThing;
    oldThing->setXid("old");
    oldOwner.getParts().Add(oldThing);
    // Popping takes the table off the stack, yet the searches below still list "old": they also
    // cover tables that were pushed earlier and popped.
    PopRefTable(&context);
    RefTablePtr* table = PushRefTable("Doc", "", &context);
    TestThing owner;  // a top-level object without an id: given the table, not entered
    owner.setRefTable(table);
    const char* ids[] = {"t1", "s1", "t2", "s2"};
    for (const char* id : ids) {
        // The first letter picks the type, t for TestThing and s for TestSubThing. The cast gives
        // both branches of the conditional a common pointer type.
        ZEL_BaseObj* part = id[0] == 't' ? static_cast<ZEL_BaseObj*>(new TestThing) : new TestSubThing;
        part->setXid(id);
        owner.getParts().Add(part);
    }
    // The same object entered in a second table is listed once per table.
    RefTablePtr* second = PushRefTable("Second", "", &context);
    second->getObjects().Add(owner.getParts().Item("t1"), "t1", nullptr);

    auto listed = [&](const char* type, int16_t subtypes) {
        // The caller owns the result, so it is held with the library's own delete function and
        // freed on each return.
        std::unique_ptr<ZEL_ReferenceColl, void (*)(ZEL_ReferenceColl*)> found(
            ZELfindAllByType(type, subtypes, &context), ZELdeleteReferenceColl);
        // The result takes the table pushed last, although its references come from several
        // tables.
        EXPECT_EQ(found->GetRefTable(), second);
        // A set drops repeats, so the count is returned beside it; only the two together show an
        // object that is listed twice.
        std::set<std::string> refs;
        for (int32_t i = 1; i <= Count_Reference(found.get()); ++i) {
            refs.insert(ItemRef(found.get(), i));
        }
        return std::make_pair(Count_Reference(found.get()), refs);
    };
    using Refs = std::set<std::string>;
    // Four references but three texts: t1 once for each of its two tables, t2 and old. Allowing
    // subtypes adds s1 and s2, which makes six.
    EXPECT_EQ(listed("TestThing", 0), std::make_pair(4, Refs{"anid=t1", "anid=t2", "anid=old"}));
    EXPECT_EQ(listed("TestThing", 1),
              std::make_pair(6, Refs{"anid=t1", "anid=t2", "anid=s1", "anid=s2", "anid=old"}));
    EXPECT_EQ(listed("TestSubThing", 0), std::make_pair(2, Refs{"anid=s1", "anid=s2"}));
    // No object is exactly of the base type, but with subtypes allowed all six entries qualify.
    EXPECT_EQ(listed("ZEL_BaseObj", 0).first, 0);
    EXPECT_EQ(listed("ZEL_BaseObj", 1).first, 6);
    // An empty or null type name matches nothing but still yields a collection, which the helper
    // relies on when it reads the result.
    EXPECT_EQ(listed("", 1).first, 0);
    EXPECT_EQ(listed(nullptr, 1).first, 0);

    owner.getParts().Delete("t1");
    owner.getParts().Delete("s2");
    // Deleting t1 takes away two entries, one for each table, and s2 one more: 6 - 3 = 3.
    EXPECT_EQ(listed("TestThing", 1), std::make_pair(3, Refs{"anid=t2", "anid=s1", "anid=old"}));
}

TEST(SimpleMembers, EveryScalarKindRoundTrips) {
    std::vector<std::unique_ptr<SimpleCollMemberBase>> members;
// Expands to one block for each scalar kind: the name is pasted into the create and get functions,
// and the kind is the expected tag. The value depends on the tag, so tag 3 is tested with 7 and
// tag 4 with 10, while a bool uses 1. A getter given null must answer the type's zero value.
#define ZEL_CHECK_KIND(name, kind, Param, Held)                                          \
    {                                                                                     \
        using P = Param;                                                                  \
        const P value = static_cast<P>(kind == SimpleBool ? 1 : -2 + kind * 3);           \
        members.emplace_back(CreateSimple_##name(value));                                 \
        EXPECT_EQ(members.back()->GetType(), kind) << #name;                              \
        EXPECT_EQ(GetSimple_##name(members.back().get()), value) << #name;                \
        EXPECT_EQ(GetSimple_##name(nullptr), P()) << #name;                               \
    }
    ZEL_SIMPLE_SCALAR_KINDS(ZEL_CHECK_KIND)
#undef ZEL_CHECK_KIND
    const int32_t tags[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // Members are compared with the tags by index, so the kinds have to come in exactly this
    // order, and the array must grow with the list of kinds.
    for (size_t i = 0; i < members.size(); ++i) EXPECT_EQ(members[i]->GetType(), tags[i]);

    std::unique_ptr<SimpleCollMemberBase> shortMember(CreateSimple_Short(-2));
    EXPECT_EQ(shortMember->GetType(), 12);
    EXPECT_EQ(GetSimple_Short(shortMember.get()), -2);
    // Two to the power of 40 does not fit in 32 bits, so a value cut down on the way would show.
    std::unique_ptr<SimpleCollMemberBase> big(CreateSimple_Int64(int64_t(1) << 40));
    EXPECT_EQ(GetSimple_Int64(big.get()), int64_t(1) << 40);
    // 2.5 is exact in both floating types, so holding it as a double loses nothing.
    std::unique_ptr<SimpleCollMemberBase> ld(CreateSimple_LDouble(2.5L));
    EXPECT_EQ(GetSimple_LDouble(ld.get()), 2.5L);
    EXPECT_EQ(GetSimple_Double(ld.get()), 2.5);  // held as a double

    // A getter of another kind never reads the member's storage as its own.
    std::unique_ptr<SimpleCollMemberBase> number(CreateSimple_Long(7));
    EXPECT_EQ(GetSimple_Int(number.get()), 7);  // the same 32-bit type
    EXPECT_EQ(GetSimple_Double(number.get()), 0.0);
    // No widening takes place: the 64-bit getter answers 0 for a 32-bit member.
    EXPECT_EQ(GetSimple_Int64(number.get()), 0);
    EXPECT_EQ(GetSimple_String(number.get()), nullptr);
    EXPECT_EQ(GetSimple_ZEL_String(number.get()), nullptr);
    EXPECT_EQ(GetSimple_WString(number.get()), nullptr);
}

TEST(SimpleMembers, TextsAndStringValues) {
    char text[] = "t1";
    std::unique_ptr<SimpleCollMemberBase> narrow(CreateSimple_String(text));
    // Changing the caller's buffer afterwards must not reach the member, which holds a copy of its
    // own.
    text[0] = 'x';
    EXPECT_EQ(narrow->GetType(), 14);
    EXPECT_STREQ(GetSimple_String(narrow.get()), "t1");
    std::unique_ptr<SimpleCollMemberBase> none(CreateSimple_String(nullptr));
    EXPECT_EQ(GetSimple_String(none.get()), nullptr);
    char buffer[4] = "...";
    // The answer is the full length, 2, even though only one byte fits. Just "t" is written,
    // without a terminator, and the rest of the buffer stays untouched.
    EXPECT_EQ(VBGetSimple_String(narrow.get(), buffer, 1), 2);
    EXPECT_EQ(std::string(buffer, 3), "t..");
    EXPECT_EQ(VBGetSimple_String(none.get(), buffer, 4), 0);

    std::unique_ptr<SimpleCollMemberBase> wide(CreateSimple_WString(u"w\u00e9"));
    // The narrow byte E9 is taken as Latin-1 and becomes the single wide character U+00E9.
    std::unique_ptr<SimpleCollMemberBase> converted(CreateSimple_WStringVB("v\xe9"));
    EXPECT_EQ(wide->GetType(), 17);
    EXPECT_EQ(std::u16string(GetSimple_WString(converted.get())), u"v\u00e9");
    // A null buffer only asks for the size: one byte for w and two for the accented letter.
    EXPECT_EQ(VBGetSimple_WString(wide.get(), nullptr, 0), 3);  // UTF-8 bytes
    // Room for four holds the three bytes and a terminator, which the comparison below needs to
    // find the end. A negative size still answers the length.
    EXPECT_EQ(VBGetSimple_WString(wide.get(), buffer, 4), 3);
    EXPECT_EQ(std::string(buffer), "w\xc3\xa9");
    EXPECT_EQ(VBGetSimple_WString(wide.get(), buffer, -1), 3);
    std::unique_ptr<SimpleCollMemberBase> noWide(CreateSimple_WString(nullptr));
    EXPECT_EQ(GetSimple_WString(noWide.get()), nullptr);
    EXPECT_EQ(VBGetSimple_WString(noWide.get(), buffer, 4), 0);

    ZEL_String value("s");
    std::unique_ptr<SimpleCollMemberBase> copied(CreateSimple_ZEL_String(&value));
    value.setData("changed");
    EXPECT_EQ(copied->GetType(), 16);
    EXPECT_STREQ(GetSimple_ZEL_String(copied.get())->getData(), "s");  // the caller keeps its own
    ZEL_WString wvalue(u"ws");
    std::unique_ptr<SimpleCollMemberBase> wcopied(CreateSimple_ZEL_WString(&wvalue));
    EXPECT_EQ(wcopied->GetType(), 18);
    EXPECT_TRUE(*GetSimple_ZEL_WString(wcopied.get()) == u"ws");
    std::unique_ptr<SimpleCollMemberBase> nullValue(CreateSimple_ZEL_String(nullptr));
    EXPECT_EQ(GetSimple_ZEL_String(nullValue.get()), nullptr);
}

TEST(SimpleMembers, TheCollectionOwnsThem) {
    auto* values = new ZEL_SimpleColl;
    Add_Simple(values, CreateSimple_String("a"));
    Add_Simple(values, CreateSimple_Double(1.5));
    // A null member is not stored, and a null collection is accepted and ignored.
    Add_Simple(values, nullptr);
    Add_Simple(nullptr, nullptr);
    EXPECT_EQ(Count_Simple(values), 2);
    EXPECT_EQ(GetSimple_Double(Item_Simple(values, 2)), 1.5);
    // 0 means the first member, so the text goes and the double stays.
    Remove_Simple(values, 0);
    EXPECT_EQ(Count_Simple(values), 1);
    EXPECT_EQ(Count_Simple(nullptr), 0);
    DestroySimpleColl(values);  // the remaining member goes with it (checked by the sanitizer)
}

}  // namespace
