/*
 * Checks what the three root types give whatever derives from them: field protocol calls that are
 * harmless by default, an integer member that copies carry, and destruction through a root
 * pointer. Recorder overrides importData to log each call, while the tracked types count their
 * destructions in an int owned by the test, which has to outlive them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bases/ObjectBase.h"
#include "bases/ZEL_StructBase.h"
#include "bases/ZEL_SubstitutableBase.h"

namespace {

// Records what the field protocol delivers, as a value filled by the reader would.
struct Recorder : ZEL_SubstitutableBase {
    // Pairs of (value, name), in call order; a null pointer is kept as "<null>", so it stays
    // distinct from empty text.
    std::vector<std::pair<std::u16string, std::u16string>> seen;
    void importData(const char16_t* value, const char16_t* name) override {
        seen.emplace_back(value ? value : u"<null>", name ? name : u"<null>");
    }
};

struct Tracked : ObjectBase {
    explicit Tracked(int* destroyed) : destroyed_(destroyed) {}
    ~Tracked() override { ++*destroyed_; }
    int* destroyed_;
};

struct TrackedStruct : ZEL_StructBase {
    explicit TrackedStruct(int* destroyed) : destroyed_(destroyed) {}
    ~TrackedStruct() override { ++*destroyed_; }
    int* destroyed_;
};

struct TrackedValue : Recorder {
    explicit TrackedValue(int* destroyed) : destroyed_(destroyed) {}
    ~TrackedValue() override { ++*destroyed_; }
    int* destroyed_;
};

TEST(FieldProtocol, BaseStructuresAnswerNoFieldAndIgnoreData) {
    struct Case {
        const char16_t* name;
        int32_t index;
    };
    const Case cases[] = {{u"XMI.field", -1}, {u"", 0}, {nullptr, -1}, {u"name", 7}};
    ZEL_StructBase plain;
    Recorder value;
    for (const Case& c : cases) {
        EXPECT_EQ(plain.getFieldPtr(c.name, c.index), nullptr);
        EXPECT_EQ(value.getFieldPtr(c.name, c.index), nullptr);
        plain.importData(u"v", c.name);
        plain.importData(nullptr, c.name);
    }
    // Eight importData calls, two for each of the four cases, must leave the member at its initial
    // 0.
    EXPECT_EQ(plain.tag, 0);
}

TEST(FieldProtocol, DerivedValueReceivesDataThroughItsRoot) {
    Recorder value;
    // Calling through the root reference proves that importData dispatches virtually to Recorder.
    ZEL_SubstitutableBase& root = value;
    root.importData(u"42", u"xmi.value");
    root.importData(nullptr, nullptr);
    ASSERT_EQ(value.seen.size(), 2u);
    EXPECT_EQ(value.seen[0], std::make_pair(std::u16string(u"42"), std::u16string(u"xmi.value")));
    EXPECT_EQ(value.seen[1], std::make_pair(std::u16string(u"<null>"), std::u16string(u"<null>")));
}

TEST(FieldProtocol, CopiesCarryTheIntegerMember) {
    ZEL_StructBase a;
    EXPECT_EQ(a.tag, 0);
    a.tag = 17;
    ZEL_StructBase b(a);
    // Built first and assigned afterwards, so that copy assignment is tested apart from the copy
    // constructor used for b.
    ZEL_StructBase c;
    c = a;
    EXPECT_EQ(b.tag, 17);
    EXPECT_EQ(c.tag, 17);

    Recorder r;
    EXPECT_EQ(r.tag, 0);
    r.tag = -3;
    Recorder s(r);
    Recorder t;
    t = r;
    EXPECT_EQ(s.tag, -3);
    EXPECT_EQ(t.tag, -3);
}

TEST(Roots, DestroyingThroughARootRunsTheDerivedDestructor) {
    int destroyed = 0;
    // Each pointer has the root's type, so the derived destructor runs only because the root's is
    // virtual; one deletion per root makes 3.
    std::unique_ptr<ObjectBase>(new Tracked(&destroyed)).reset();
    std::unique_ptr<ZEL_StructBase>(new TrackedStruct(&destroyed)).reset();
    std::unique_ptr<ZEL_SubstitutableBase>(new TrackedValue(&destroyed)).reset();
    EXPECT_EQ(destroyed, 3);
}

}  // namespace
