// allSupertypes: every supertype, depth first, each reference text once, in the one result
// collection of the library.
#include <map>
#include <string>
#include <vector>

#include "tests/mof/MofTestSupport.h"

using namespace moftest;

namespace {

using Names = std::vector<std::string>;

Names texts(const ZEL_ReferenceColl* result) {
    Names out;
    for (int32_t i = 1; result && i <= result->Count(); ++i) out.push_back(result->ItemRef(i));
    return out;
}

// Generalizable elements entered in one document's table by id (with the uuid "u-" + id),
// each given its supertypes as reference texts.
class Hierarchy : public WithTable {
protected:
    mof::GeneralizableElement& element(const std::string& id, const char* className = "Class") {
        auto at = elements_.find(id);
        if (at == elements_.end()) {
            at = elements_.emplace(id, MOFCreate(className)).first;
            ZEL_BaseObj& object = *at->second;
            object.setXid(id.c_str());
            object.setUuid(("u-" + id).c_str());
            object.setRefTable(table_);  // which enters it
        }
        return dynamic_cast<mof::GeneralizableElement&>(*at->second);
    }
    void supertypes(const std::string& id, const Names& references) {
        for (const std::string& reference : references) element(id).getSupertypes().AddRefTo(reference.c_str());
    }
    Names all(const std::string& id) { return texts(element(id).allSupertypes()); }

    std::map<std::string, Owned> elements_;
};

TEST_F(Hierarchy, DepthFirstEachTextOnce) {
    struct Case {
        const char* label;
        std::map<std::string, Names> supertypes;
        const char* of;
        Names expected;
    };
    const Case cases[] = {
        {"a diamond and a branch", {{"A", {"B", "C"}}, {"B", {"D"}}, {"C", {"D", "E"}}}, "A",
         {"anid=B", "anid=D", "anid=C", "anid=E"}},
        {"a cycle through the element", {{"A", {"B"}}, {"B", {"A"}}}, "A", {"anid=B", "anid=A"}},
        {"the same cycle from the other end", {{"A", {"B"}}, {"B", {"A"}}}, "B", {"anid=A", "anid=B"}},
        {"an id no table holds ends its branch", {{"A", {"Z", "B"}}, {"B", {"C"}}}, "A",
         {"anid=Z", "anid=B", "anid=C"}},
        {"a uuid and an id of one element are two texts", {{"A", {"uuid=u-B", "B"}}, {"B", {"C"}}}, "A",
         {"uuid=u-B", "anid=C", "anid=B"}},
        {"no supertypes", {{"A", {}}}, "A", {}},
        {"an element listed as its own supertype", {{"A", {"A", "B"}}}, "A", {"anid=A", "anid=B"}},
    };
    for (const Case& c : cases) {
        elements_.clear();
        for (const auto& [id, references] : c.supertypes) supertypes(id, references);
        EXPECT_EQ(all(c.of), c.expected) << c.label;
    }
}

TEST_F(Hierarchy, OneCollectionEmptiedAndRefilledByEachCall) {
    supertypes("A", {"B", "C"});
    supertypes("B", {"D"});
    supertypes("C", {"D", "E"});
    ZEL_ReferenceColl* first = element("A").allSupertypes();
    ZEL_ReferenceColl* second = element("C").allSupertypes();
    EXPECT_EQ(first, second);
    EXPECT_EQ(texts(first), (Names{"anid=D", "anid=E"}));
    EXPECT_EQ(first->GetRefTable(), table_);
    // Through the free function, on an element of a derived class; null for anything else.
    supertypes("P", {"A"});
    EXPECT_EQ(texts(mof::allSupertypes(&dynamic_cast<mof::ModelElement&>(element("P", "Package")))),
              (Names{"anid=A", "anid=B", "anid=D", "anid=C", "anid=E"}));
    Owned typed = create("TypedElement");
    EXPECT_EQ(mof::allSupertypes(&as<mof::ModelElement>(typed)), nullptr);
    EXPECT_EQ(mof::allSupertypes(nullptr), nullptr);
}

TEST_F(Hierarchy, WhatIsNoGeneralizableElementIsListedAndNotFollowed) {
    Owned alias = create("TypeAlias");
    document_.enter(*alias, "T");
    supertypes("A", {"T", "B"});
    supertypes("B", {"C"});
    EXPECT_EQ(all("A"), (Names{"anid=T", "anid=B", "anid=C"}));
    // Without a table the supertypes resolve to nothing: each is listed, none followed.
    Owned loose = create("Class");
    auto& general = as<mof::GeneralizableElement>(loose);
    general.getSupertypes().AddRefTo("A");
    EXPECT_EQ(texts(general.allSupertypes()), (Names{"anid=A"}));
    EXPECT_EQ(general.allSupertypes()->GetRefTable(), nullptr);
}

// A chain as long as a document makes it is walked without recursion.
TEST_F(Hierarchy, ALongChain) {
    const int length = 50000;
    for (int i = 0; i < length; ++i) supertypes("g" + std::to_string(i), {"g" + std::to_string(i + 1)});
    const Names result = all("g0");
    ASSERT_EQ(result.size(), static_cast<size_t>(length));
    EXPECT_EQ(result.back(), "anid=g" + std::to_string(length));
}

}  // namespace
