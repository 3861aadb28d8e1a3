#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>
#include <string>

#include "runtime/CollectionFunctions.h"
#include "runtime/HashedObjectCollection.h"
#include "runtime/RefTableFunctions.h"
#include "runtime/RefTablePtr.h"
#include "runtime/ZEL_ObjectColl.h"
#include "runtime/ZEL_ReferenceColl.h"
#include "tests/runtime/TestModel.h"

using testmodel::TestContext;
using testmodel::TestThing;

namespace {

TEST(Hash, BucketsOfTheKeys) {
    std::string thirty(30, 'a');
    // Byte i is shifted by i mod 29: the 30th byte (i = 29) is added unshifted again.
    uint32_t sum = 0;
    for (int i = 0; i < 30; ++i) sum += 97u << (i % 29);
    const std::pair<const char*, int32_t> cases[] = {
        {"", 0}, {"a", 97}, {"ab", 36}, {"\xff", 255 % 257}, {thirty.c_str(), int32_t(sum % 257)},
    };
    for (const auto& [key, bucket] : cases) EXPECT_EQ(HashedObjectCollection::Hash(key), bucket) << key;
}

TEST(Index, KeysPositionsAndRemoval) {
    ZEL_BaseObj a, b, c;
    HashedObjectCollection index;
    index.Add(&a, "x", "u-a");
    index.Add(&b, "x", nullptr);  // the same id: found first from now on
    index.Add(&c, "ab", "u-c");
    index.Add(nullptr, "n", nullptr);
    index.Add(&c, nullptr, nullptr);
    EXPECT_EQ(index.Count(), 3);
    EXPECT_EQ(index.Item("x"), &b);
    EXPECT_EQ(index.Item("ab"), &c);
    EXPECT_EQ(index.Item(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(index.Item2("u-a"), &a);
    EXPECT_EQ(index.Item2("u-c"), &c);
    EXPECT_EQ(index.Item2(nullptr), nullptr);
    // Positions run over the buckets in order, each from its front: "ab" (36), then "x"
    // (120) with b before a.
    const std::pair<int32_t, ObjectBase*> positions[] = {{1, &c}, {2, &b}, {3, &a}, {0, nullptr}, {4, nullptr}, {2, &b}};
    for (const auto& [position, object] : positions) EXPECT_EQ(index.Item(position), object) << position;

    index.Remove("x");
    EXPECT_EQ(index.Count(), 2);
    EXPECT_EQ(index.Item("x"), &a);
    index.Remove("");
    index.Remove(nullptr);
    EXPECT_EQ(index.Count(), 2);
    index.Clear();
    EXPECT_EQ(index.Count(), 0);
    EXPECT_EQ(index.Item("ab"), nullptr);
    EXPECT_EQ(index.Item(1), nullptr);
    EXPECT_STREQ(a.getXid(), a.getXid());  // objects live on
}

TEST(Index, WalkByPositionAfterChanges) {
    std::vector<std::unique_ptr<ZEL_BaseObj>> objects;
    HashedObjectCollection index;
    for (int i = 0; i < 600; ++i) {
        objects.push_back(std::make_unique<ZEL_BaseObj>());
        index.Add(objects.back().get(), ("k" + std::to_string(i)).c_str(), nullptr);
    }
    std::set<ObjectBase*> seen;
    for (int32_t i = 1; i <= index.Count(); ++i) seen.insert(index.Item(i));
    EXPECT_EQ(seen.size(), 600u);
    ObjectBase* third = index.Item(3);
    index.Remove("k0");
    objects[0].reset();
    EXPECT_EQ(index.Count(), 599);
    seen.clear();
    for (int32_t i = 1; i <= index.Count(); ++i) seen.insert(index.Item(i));
    EXPECT_EQ(seen.size(), 599u);
    EXPECT_EQ(seen.count(nullptr), 0u);
    (void)third;
}

// Lookups by id against the plain rule (the newest entry still held under that id), while
// entries of repeated ids, and of ids that share a bucket, are added, removed, and leave
// with their destroyed objects in any order.
TEST(Index, LookupByIdFollowsAddsRemovalsAndDestruction) {
    // "ab" and "$" share bucket 36; "x", "y" and "ab" repeat.
    const char* const ids[] = {"x", "ab", "x", "$", "y", "x", "y", "ab"};
    std::vector<std::unique_ptr<ZEL_BaseObj>> objects;
    std::vector<std::pair<std::string, ZEL_BaseObj*>> held;  // the rule's view, newest last
    HashedObjectCollection index;
    auto enter = [&](ZEL_BaseObj* object, const char* id) {
        index.Add(object, id, nullptr);
        held.emplace_back(id, object);
    };
    auto forget = [&](ZEL_BaseObj* object, const char* id) {
        for (auto at = held.end(); at != held.begin();) {
            --at;
            if (at->second == object && (!id || at->first == id)) at = held.erase(at);
        }
    };
    auto expectAgreement = [&](const char* after) {
        for (const char* id : {"x", "ab", "$", "y", "z"}) {
            ZEL_BaseObj* newest = nullptr;
            for (const auto& [key, object] : held)
                if (key == id) newest = object;
            EXPECT_EQ(index.Item(id), newest) << id << " after " << after;
        }
        EXPECT_EQ(index.Count(), static_cast<int32_t>(held.size())) << after;
    };
    for (const char* id : ids) {
        objects.push_back(std::make_unique<ZEL_BaseObj>());
        enter(objects.back().get(), id);
    }
    ASSERT_EQ(HashedObjectCollection::Hash("ab"), HashedObjectCollection::Hash("$"));
    expectAgreement("adding");

    forget(objects[2].get(), nullptr);
    objects[2].reset();  // the middle "x": neither the newest nor the oldest
    expectAgreement("destroying the middle x");
    index.Remove("x");  // the newest "x"; the object lives on
    forget(objects[5].get(), "x");
    expectAgreement("removing the newest x");
    forget(objects[6].get(), nullptr);
    objects[6].reset();  // the newest "y"
    expectAgreement("destroying the newest y");
    for (int i = 0; i < 3; ++i) index.Remove("ab");
    forget(objects[7].get(), "ab");
    forget(objects[1].get(), "ab");
    expectAgreement("removing every ab");
    enter(objects[3].get(), "x");  // one object under two ids
    enter(objects[4].get(), "$");
    expectAgreement("adding x and $ again");
    forget(objects[3].get(), nullptr);
    objects[3].reset();
    expectAgreement("destroying the object held under two ids");
}

// The same rule over thousands of ids, so that the map of ids grows several times and
// loses most of its ids again (each removal moves later ids back), then fills up anew;
// every id must stay found until it is removed, and none after.
TEST(Index, LookupByIdThroughGrowthAndMassRemoval) {
    constexpr int count = 5000;
    std::vector<std::unique_ptr<ZEL_BaseObj>> objects;
    std::vector<std::string> ids;
    HashedObjectCollection index;
    for (int i = 0; i < count; ++i) {
        objects.push_back(std::make_unique<ZEL_BaseObj>());
        ids.push_back("id." + std::to_string(i * 7919 % 100003));
        index.Add(objects.back().get(), ids.back().c_str(), nullptr);
    }
    auto expectHeld = [&](const std::vector<bool>& held, const char* after) {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(index.Item(ids[i].c_str()), held[i] ? objects[i].get() : nullptr) << ids[i] << " after " << after;
        EXPECT_EQ(index.Item("id.none"), nullptr) << after;
    };
    std::vector<bool> held(count, true);
    expectHeld(held, "adding");
    // Two of every three leave, in an order unrelated to the order of adding: half by
    // removal, half with their destroyed objects.
    for (int step = 0; step < count; ++step) {
        const int i = step * 2731 % count;
        if (i % 3 == 0) continue;
        if (i % 2) index.Remove(ids[i].c_str());
        else objects[i] = std::make_unique<ZEL_BaseObj>();  // the old one left every index
        held[i] = false;
    }
    EXPECT_EQ(index.Count(), count - 2 * count / 3);
    expectHeld(held, "removing two of three");
    for (int i = 0; i < count; ++i) {
        if (held[i]) continue;
        index.Add(objects[i].get(), ids[i].c_str(), nullptr);
        held[i] = true;
    }
    EXPECT_EQ(index.Count(), count);
    expectHeld(held, "adding them again");
    index.Clear();
    expectHeld(std::vector<bool>(count, false), "clearing");
}

// Ids short and long, and pairs whose hashes in the id map are equal (a short pair and a
// long one): each is found as itself, also after its twin leaves, and a text that differs
// from one only in its last byte finds nothing.
TEST(Index, IdsAreToldApartAtEveryLength) {
    const std::string long40(40, 'l');
    const std::vector<std::pair<std::string, std::string>> twins = {
        {"id.16345", "id.53028"},
        {"a.long.id.that.does.not.fit.58228", "a.long.id.that.does.not.fit.97885"},
    };
    std::vector<std::string> ids = {"", "a", std::string(25, 'f'), std::string(26, 'f'), std::string(27, 'o'),
                                    long40, long40 + "x"};
    const size_t firstTwin = ids.size();
    for (const auto& [one, other] : twins) {
        ids.push_back(one);
        ids.push_back(other);
    }
    std::vector<std::unique_ptr<ZEL_BaseObj>> objects;
    HashedObjectCollection index;
    for (const std::string& id : ids) {
        objects.push_back(std::make_unique<ZEL_BaseObj>());
        index.Add(objects.back().get(), id.c_str(), nullptr);
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(index.Item(ids[i].c_str()), objects[i].get()) << '"' << ids[i] << '"';
        if (ids[i].empty()) continue;
        std::string near = ids[i];
        near.back() ^= 1;
        if (std::find(ids.begin(), ids.end(), near) == ids.end()) {
            EXPECT_EQ(index.Item(near.c_str()), nullptr) << '"' << near << '"';
        }
    }
    for (size_t i = firstTwin; i < ids.size(); i += 2) {
        index.Remove(ids[i].c_str());
        EXPECT_EQ(index.Item(ids[i].c_str()), nullptr) << ids[i];
        EXPECT_EQ(index.Item(ids[i + 1].c_str()), objects[i + 1].get()) << ids[i + 1];
    }
}

struct ContextFixture : ::testing::Test {
    TestContext context;
    // A table with one object entered under id (through a composition, as the system does).
    TestThing* holder(RefTablePtr* table, const char* id, const char* uuid = nullptr) {
        auto* owner = new TestThing;
        owners.emplace_back(owner);
        owner->setRefTable(table);
        auto* part = new TestThing;
        part->setXid(id);
        part->setUuid(uuid);
        owner->getParts().Add(part);
        return part;
    }
    std::vector<std::unique_ptr<TestThing>> owners;
};

TEST_F(ContextFixture, SearchOrderOverStackAndArchive) {
    RefTablePtr* first = PushRefTable("First", "/m", &context);
    TestThing* inFirst = holder(first, "shared", "u1");
    RefTablePtr* second = PushRefTable("Second", "/m/sub", &context);
    TestThing* inSecond = holder(second, "shared", "u1");
    holder(second, "only2");

    EXPECT_EQ(findById("shared", &context), inSecond);  // from the top down
    EXPECT_EQ(findByUUID("u1", &context), inSecond);
    EXPECT_STREQ(locateRefTableName("shared", &context), "Second");
    EXPECT_EQ(locateRefTable("First", &context), first);
    EXPECT_EQ(locateRefTable("first", &context), nullptr);
    EXPECT_EQ(findById("", &context), nullptr);
    EXPECT_EQ(findById(nullptr, &context), nullptr);
    EXPECT_EQ(findById("shared", nullptr), nullptr);

    EXPECT_EQ(PopRefTable(&context), first);  // Second goes to the archive
    EXPECT_EQ(findById("shared", &context), inFirst);
    EXPECT_NE(findById("only2", &context), nullptr);  // still found in the archive
    EXPECT_EQ(context.GetRefTableArchive()->GetArchiveList(), second);

    EXPECT_EQ(PopRefTable(&context), nullptr);  // the only table left: archived too
    EXPECT_EQ(context.GetRefTableArchive()->GetArchiveList()->getNext(), first);
    EXPECT_EQ(findById("shared", &context), nullptr);  // nothing while the stack is empty
    EXPECT_EQ(findByUUID("u1", &context), nullptr);
    EXPECT_STREQ(locateRefTableName("shared", &context), "Second");  // the archive in order
    EXPECT_EQ(locateRefTable("First", &context), first);

    EXPECT_EQ(PopRefTable(&context), nullptr);  // an empty stack archives nothing
    EXPECT_EQ(context.GetRefTableArchive()->GetArchiveList()->getNext()->getNext(), nullptr);
    PushRefTable("Third", "", &context);
    EXPECT_EQ(findById("shared", &context), inSecond);  // the archive is searched again
}

TEST_F(ContextFixture, LookupByIdAnswersModelObjectsOnly) {
    // An index also holds objects that are no model objects: a lookup by id answers the
    // newest entry of the id only when it is one, and searches the tables below otherwise.
    RefTablePtr* below = PushRefTable("Below", "", &context);
    TestThing* under = holder(below, "k");
    RefTablePtr* top = PushRefTable("Top", "", &context);
    TestThing* model = holder(top, "k");
    ObjectBase plain;
    top->getObjects().Add(&plain, "k", nullptr);
    EXPECT_EQ(top->getObjects().Item("k"), &plain);
    EXPECT_EQ(findById("k", &context), under);
    top->getObjects().Remove("k");  // the plain object's entry: the model one is newest again
    EXPECT_EQ(findById("k", &context), model);
    top->getObjects().Add(&plain, "k", nullptr);
    top->getObjects().Add(model, "k", nullptr);
    EXPECT_EQ(findById("k", &context), model);
    top->getObjects().Remove("k");
    EXPECT_EQ(findById("k", &context), under);
    top->getObjects().Clear();
}

TEST_F(ContextFixture, TablesAndOverrides) {
    EXPECT_EQ(context.GetRefTableArchive(), nullptr);  // no table made yet
    RefTablePtr* table = CreateRefTable(nullptr, nullptr, &context);
    EXPECT_NE(context.GetRefTableArchive(), nullptr);
    EXPECT_STREQ(table->getName(), "");
    EXPECT_STREQ(table->getLocation(), "");
    EXPECT_EQ(table->getContext(), &context);
    EXPECT_EQ(context.GetRefTable(), nullptr);  // not pushed
    context.PushRefTable(table);
    table->setName("Doc");
    holder(table, "a");
    holder(table, "b");

    EXPECT_EQ(OverrideRefTableName(table, "a", "Old"), table);
    EXPECT_EQ(OverrideRefTableName(table, "b", "B"), table);
    EXPECT_EQ(OverrideRefTableName(table, "a", "New"), table);  // replaces a's only
    EXPECT_EQ(OverrideRefTableName(table, nullptr, "X"), table);
    EXPECT_EQ(OverrideRefTableName(nullptr, "a", "X"), nullptr);
    EXPECT_STREQ(table->GetOverride("a"), "New");
    EXPECT_STREQ(table->GetOverride("b"), "B");
    EXPECT_EQ(table->GetOverride(nullptr), nullptr);
    EXPECT_EQ(table->GetOverride("c"), nullptr);

    PopRefTable(&context);
    PushRefTable("Top", "", &context);
    EXPECT_STREQ(locateRefTableName("a", &context), "New");  // an archived table's override
    EXPECT_EQ(locateRefTableName("zzz", &context), nullptr);
    EXPECT_EQ(PushRefTable("x", "y", nullptr), nullptr);
    EXPECT_EQ(PopRefTable(nullptr), nullptr);
}

TEST_F(ContextFixture, ADestroyedObjectIsNeverFoundAgain) {
    RefTablePtr* table = PushRefTable("Doc", "", &context);
    RefTablePtr* other = PushRefTable("Other", "", &context);
    auto* owner = new TestThing;
    owner->setRefTable(table);
    auto* part = new TestThing;
    part->setXid("dup");
    part->setUuid("u-dup");
    owner->getParts().Add(part);
    // The same object in a second index, and another object under the same id.
    other->getObjects().Add(part, "dup", "u-dup");
    TestThing survivor;
    table->getObjects().Add(&survivor, "dup", "u-dup");

    EXPECT_EQ(findById("dup", &context), part);
    owner->getParts().Delete(1);  // the part dies and leaves both indexes
    EXPECT_EQ(other->getObjects().Count(), 0);
    EXPECT_EQ(findById("dup", &context), &survivor);  // matched by object, not by id
    EXPECT_EQ(findByUUID("u-dup", &context), &survivor);
    delete owner;

    // An index that forgets its entries leaves no link behind in the object either.
    auto* object = new TestThing;
    table->getObjects().Add(object, "gone", nullptr);
    other->getObjects().Add(object, "gone", nullptr);
    table->getObjects().Remove("gone");
    other->getObjects().Clear();
    delete object;
    EXPECT_EQ(findById("gone", &context), nullptr);
}

// A client's object is entered in the table it is given, once, under its id; one without an
// id gets none from the table (what is written of it stays as it was) and is entered when it
// has one, set or made on the first request.
TEST_F(ContextFixture, SetRefTableEntersAnObjectUnderItsIdOrOnceItHasOne) {
    RefTablePtr* table = PushRefTable("Doc", "", &context);
    const HashedObjectCollection& index = table->getObjects();
    TestThing named;
    named.setXid("named");
    named.setUuid("u-named");
    named.setRefTable(table);
    named.setRefTable(table);  // the same table again changes nothing
    // Entered by hand as well, as clients did before setRefTable entered objects.
    table->getObjects().Add(&named, named.getXid(), named.getUuid());
    EXPECT_EQ(index.Item("named"), &named);
    EXPECT_EQ(index.Item2("u-named"), &named);
    EXPECT_EQ(index.Count(), 1);

    TestThing later, asked, blank;
    for (TestThing* object : {&later, &asked, &blank}) object->setRefTable(table);
    blank.setXid("");  // an empty id is no id
    EXPECT_EQ(later.storedXid(), nullptr);
    EXPECT_EQ(index.Count(), 1);
    later.setXid("later");
    blank.setXid("blank");
    const std::string made = asked.getXid();
    EXPECT_EQ(index.Item("later"), &later);
    EXPECT_EQ(index.Item("blank"), &blank);
    EXPECT_EQ(index.Item(made.c_str()), &asked);
    EXPECT_EQ(index.Count(), 4);

    // Its id taken away, an object leaves the index and comes back with its next one.
    later.setXid(nullptr);
    EXPECT_EQ(index.Item("later"), nullptr);
    const std::string again = later.getXid();
    EXPECT_EQ(index.Item(again.c_str()), &later);
    EXPECT_EQ(index.Count(), 4);

    // A composition that takes an object still waiting for its id enters it in its own table.
    RefTablePtr* other = PushRefTable("Other", "", &context);
    TestThing owner;
    owner.getParts().SetRefTable(other);
    auto* waiting = new TestThing;
    waiting->setRefTable(table);
    owner.getParts().Add(waiting);
    EXPECT_EQ(waiting->getRefTable(), other);
    EXPECT_EQ(other->getObjects().Item(waiting->storedXid()), waiting);
    EXPECT_EQ(index.Count(), 4);
}

// Given another table, an object leaves the index of the one it had, and that one only; given
// none, it is in no table of its own.
TEST_F(ContextFixture, AnObjectGivenAnotherTableLeavesTheIndexOfTheOneItHad) {
    RefTablePtr* first = PushRefTable("First", "", &context);
    RefTablePtr* second = PushRefTable("Second", "", &context);
    RefTablePtr* third = PushRefTable("Third", "", &context);
    TestThing moving;
    moving.setXid("m");
    moving.setRefTable(first);
    third->getObjects().Add(&moving, "m", nullptr);  // an entry of the client's own
    moving.setRefTable(second);
    EXPECT_EQ(first->getObjects().Count(), 0);
    EXPECT_EQ(second->getObjects().Item("m"), &moving);
    EXPECT_EQ(third->getObjects().Item("m"), &moving);
    moving.setRefTable(nullptr);
    EXPECT_EQ(moving.getRefTable(), nullptr);
    EXPECT_EQ(second->getObjects().Count(), 0);
    EXPECT_EQ(third->getObjects().Count(), 1);

    // A part that its composition entered moves alike; the composition keeps it.
    TestThing* part = holder(first, "p");
    part->setRefTable(second);
    EXPECT_EQ(first->getObjects().Item("p"), nullptr);
    EXPECT_EQ(second->getObjects().Item("p"), part);
    EXPECT_EQ(owners.back()->getParts().Item("p"), part);
}

// The parts of an owner's document go where the owner goes, and their parts with them: given
// another table, the owner takes along every part that had its former table (or none), while a
// part of another table keeps its own; given none, the owner leaves its parts as they are. A
// part that a composition of another table takes leaves the index of its former one (taking
// it out of the composition alone does not), so that it is listed once by type.
TEST_F(ContextFixture, PartsOfTheOwnersDocumentGoWhereTheOwnerGoes) {
    RefTablePtr* first = PushRefTable("First", "", &context);
    RefTablePtr* second = PushRefTable("Second", "", &context);
    RefTablePtr* foreign = PushRefTable("Foreign", "", &context);
    TestThing owner;
    owner.setXid("o");
    owner.setRefTable(first);
    auto add = [](TestThing& to, const char* id) {
        auto* part = new TestThing;
        part->setXid(id);
        to.getParts().Add(part);
        return part;
    };
    TestThing* part = add(owner, "p");
    TestThing* nested = add(*part, "n");
    TestThing* deeper = add(*nested, "d");
    TestThing* elsewhere = add(owner, "e");
    elsewhere->setRefTable(foreign);
    TestThing* later = add(*elsewhere, "l");  // a part of the foreign document's part
    auto tableOf = [&](const char* id) { return locateRefTableName(id, &context); };

    owner.setRefTable(second);
    for (const char* id : {"o", "p", "n", "d"}) EXPECT_STREQ(tableOf(id), "Second") << id;
    for (const char* id : {"e", "l"}) EXPECT_STREQ(tableOf(id), "Foreign") << id;
    EXPECT_EQ(first->getObjects().Count(), 0);
    EXPECT_EQ(second->getObjects().Count(), 4);
    for (TestThing* object : {part, nested, deeper}) EXPECT_EQ(object->getRefTable(), second);
    EXPECT_EQ(nested->getParts().GetRefTable(), second);
    EXPECT_EQ(later->getRefTable(), foreign);

    owner.setRefTable(nullptr);  // the owner leaves; its parts stay in their documents
    EXPECT_EQ(tableOf("o"), nullptr);
    EXPECT_STREQ(tableOf("d"), "Second");
    EXPECT_EQ(owner.getParts().GetRefTable(), nullptr);
    EXPECT_EQ(part->getRefTable(), second);

    // Taken out of one composition, a part stays in its table's index until one of another
    // table takes it: then it and its parts of that document leave it.
    TestThing other;
    other.setRefTable(first);
    ZEL_BaseObj* moved = nested->getParts().Remove(1);
    ASSERT_EQ(moved, deeper);
    EXPECT_EQ(findById("d", &context), deeper);
    add(*deeper, "dd");  // of Second, as its owner
    other.getParts().Add(deeper);
    EXPECT_EQ(deeper->getRefTable(), first);
    for (const char* id : {"d", "dd"}) EXPECT_STREQ(tableOf(id), "First") << id;
    EXPECT_EQ(second->getObjects().Count(), 2);  // p and n
    std::unique_ptr<ZEL_ReferenceColl, decltype(&ZELdeleteReferenceColl)> all(
        ZELfindAllByType("TestThing", 0, &context), &ZELdeleteReferenceColl);
    EXPECT_EQ(all->Count(), 6);  // each once
    for (const char* id : {"p", "n", "d", "dd", "e", "l"}) EXPECT_GT(all->ReferenceIndex(id), 0) << id;

    // Taken by a composition without a table, a part keeps its entries, as before.
    TestThing loose;
    loose.getParts().Add(other.getParts().Remove(1));
    EXPECT_EQ(deeper->getRefTable(), nullptr);
    EXPECT_STREQ(tableOf("d"), "First");
    EXPECT_STREQ(tableOf("dd"), "First");
}

// A chain of parts far deeper than any document may nest takes its owner's table, and then
// another, without a stack as deep as the chain.
TEST_F(ContextFixture, AChainOfPartsDeeperThanAnyReadingMovesWithItsOwner) {
    RefTablePtr* first = PushRefTable("First", "", &context);
    RefTablePtr* second = PushRefTable("Second", "", &context);
    constexpr int kDepth = 200000;
    auto top = std::make_unique<TestThing>();
    TestThing* last = top.get();
    for (int i = 0; i < kDepth; ++i) {
        auto* part = new TestThing;
        last->getParts().Add(part);
        last = part;
    }
    top->setXid("top");
    for (RefTablePtr* table : {first, second}) {
        top->setRefTable(table);
        EXPECT_EQ(last->getRefTable(), table);
        EXPECT_EQ(table->getObjects().Count(), kDepth + 1);
    }
    EXPECT_EQ(first->getObjects().Count(), 0);
}

// What an object's id or uuid becomes, every index that holds it under the former one follows:
// under the new id it is entered anew (the newest of that id), under the new uuid it keeps its
// place. An entry under a key of the client's own stays as it was.
TEST_F(ContextFixture, EveryIndexFollowsAnObjectToItsNewIdAndUuid) {
    RefTablePtr* table = PushRefTable("Doc", "", &context);
    RefTablePtr* other = PushRefTable("Other", "", &context);
    TestThing* part = holder(table, "p0", "u0");
    other->getObjects().Add(part, part->getXid(), part->getUuid());
    table->getObjects().Add(part, "alias", "u-alias");
    TestThing older;
    older.setXid("p1");
    older.setRefTable(table);

    part->setXid("p1");
    for (RefTablePtr* t : {table, other}) {
        EXPECT_EQ(t->getObjects().Item("p1"), part) << t->getName();
        EXPECT_EQ(t->getObjects().Item("p0"), nullptr) << t->getName();
    }
    EXPECT_EQ(findById("p0", &context), nullptr);
    EXPECT_EQ(table->getObjects().Item("alias"), part);
    part->setUuid("u1");
    EXPECT_EQ(table->getObjects().Item2("u1"), part);
    EXPECT_EQ(other->getObjects().Item2("u1"), part);
    EXPECT_EQ(findByUUID("u0", &context), nullptr);
    EXPECT_EQ(table->getObjects().Item2("u-alias"), part);
    EXPECT_EQ(table->getObjects().Count(), 3);

    part->setXid("");  // no id: under none, the entry of the client's own aside
    EXPECT_EQ(table->getObjects().Item("p1"), &older);
    EXPECT_EQ(other->getObjects().Count(), 0);
    EXPECT_EQ(table->getObjects().Count(), 2);
    part->setXid("p2");  // back in its own table, not in the other one
    EXPECT_EQ(table->getObjects().Item("p2"), part);
    EXPECT_EQ(other->getObjects().Count(), 0);
    owners.back()->getParts().Delete(1);
    EXPECT_EQ(table->getObjects().Count(), 1);  // the destroyed part left every entry
}

// The tables of a context go with it: their objects are left without one, as by
// setRefTable(nullptr), and keep their entries in other tables; an id an object receives then
// enters it in no table.
TEST(ContextLifetime, AnObjectWhoseTableIsGoneTakesANewOne) {
    TestThing waiting, entered;
    entered.setXid("e");
    auto* part = new TestThing;
    entered.getParts().Add(part);
    TestContext kept;
    RefTablePtr* keptTable = PushRefTable("Kept", "", &kept);
    {
        TestContext context;
        RefTablePtr* table = PushRefTable("Gone", "", &context);
        waiting.setRefTable(table);
        entered.setRefTable(table);
        keptTable->getObjects().Add(&entered, "e", nullptr);
        ASSERT_EQ(part->getRefTable(), table);
    }
    for (TestThing* object : {&waiting, &entered, part}) EXPECT_EQ(object->getRefTable(), nullptr);
    EXPECT_EQ(entered.getParts().GetRefTable(), nullptr);
    waiting.setXid("w");
    entered.setRefTable(nullptr);
    EXPECT_EQ(keptTable->getObjects().Item("e"), &entered);
    waiting.setRefTable(keptTable);
    EXPECT_EQ(findById("w", &kept), &waiting);
}

// A table made where a destroyed one was is none of the objects that had that one: an object
// that waited there for an id is entered in no table once it has one, and neither is a part
// added to a composition of an object entered there; given the new table, each is entered
// in it as in any other.
TEST(ContextLifetime, ATableMadeWhereAGoneOneWasIsNotTheObjectsTable) {
    TestContext context;
    alignas(RefTablePtr) unsigned char storage[sizeof(RefTablePtr)];
    auto make = [&] {
        auto* table = new (storage) RefTablePtr;
        table->setContext(&context);
        context.PushRefTable(table);
        return table;
    };
    auto destroy = [&](RefTablePtr* table) {
        ASSERT_EQ(context.PopRefTable(), table);
        table->~RefTablePtr();
    };
    TestThing waiting, entered;
    entered.setXid("e");
    auto* part = new TestThing;
    part->setXid("p");
    entered.getParts().Add(part);
    RefTablePtr* gone = make();
    waiting.setRefTable(gone);
    entered.setRefTable(gone);
    ASSERT_EQ(gone->getObjects().Count(), 2);
    destroy(gone);

    RefTablePtr* made = make();
    ASSERT_EQ(static_cast<void*>(made), static_cast<void*>(storage));
    waiting.setXid("w");
    auto* added = new TestThing;
    added->setXid("a");
    entered.getParts().Add(added);
    part->setXid("p2");
    EXPECT_EQ(made->getObjects().Count(), 0);
    for (TestThing* object : {&waiting, &entered, part, added}) EXPECT_EQ(object->getRefTable(), nullptr);

    entered.setRefTable(made);
    waiting.setRefTable(made);
    EXPECT_EQ(made->getObjects().Count(), 4);
    for (const char* id : {"w", "e", "p2", "a"}) EXPECT_NE(findById(id, &context), nullptr) << id;
    destroy(made);
}

TEST(ContextLifetime, DestroyingTablesLeavesTheObjectsUsable) {
    auto object = std::make_unique<TestThing>();
    {
        TestContext context;
        RefTablePtr* table = PushRefTable("Doc", "", &context);
        table->getObjects().Add(object.get(), "id1", nullptr);
        PushRefTable("Next", "", &context);
        PopRefTable(&context);
    }  // every table destroyed; the object is not
    object->setXid("still");
    EXPECT_STREQ(object->getXid(), "still");
}

}  // namespace
