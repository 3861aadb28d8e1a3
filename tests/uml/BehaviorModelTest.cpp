// Whole behaviour models: a state machine and an activity graph as users draw them, a
// collaboration with use cases (the example's own, examples/TourBehavior.h), and composite
// states nested a thousand deep, each written in every naming form and read back by both
// readers into objects that write the same text again.
#include <string>

#include "examples/TourBehavior.h"
#include "tests/uml/BehaviorTestSupport.h"

using namespace umltest;

namespace {

// Each naming form read by both readers: the copies write what the original wrote.
void expectReadAndWrittenAlike(ZEL_BaseObj& original, RefTablePtr* table, std::initializer_list<int32_t> forms) {
    const std::string reference = written(original, 0);
    for (int32_t form : forms) {
        SCOPED_TRACE("form " + std::to_string(form));
        const std::string text = written(original, form);
        for (Owned& copy : readBoth(text, table)) {
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(written(*copy, form), text);
            EXPECT_EQ(written(*copy, 0), reference);
        }
    }
}

}  // namespace

TEST_F(WithTable, AStateMachineAndAnActivityGraphAreReadAndWrittenAlikeByBothReaders) {
    Owned model = make("Namespace", "n1");
    model->setRefTable(table_);
    auto& owned = as<uml::Namespace>(model).getOwnedElement();
    tour::addStateMachine(owned, tour::Maker());
    tour::addActivityGraph(owned, tour::Maker());
    tour::giveHeldValuesIds(*model);
    const std::string text = written(*model, 1);
    // Both ends of each pair were set together, and every reference is simple.
    EXPECT_NE(text.find("<UML:Pseudostate xmi.id = 'p1' \n"), std::string::npos);
    EXPECT_NE(text.find("  kind = 'fork' \n"), std::string::npos) << text;
    EXPECT_NE(text.find("outgoing = 't3 t4' "), std::string::npos) << text;
    EXPECT_NE(text.find("trigger = 'ev1' source = 's1' target = 'p1' "), std::string::npos) << text;
    EXPECT_NE(text.find("state = 's1' transition = 't5' "), std::string::npos) << text;
    EXPECT_NE(text.find("contents = 'x2 x4' activityGraph = 'ag1' "), std::string::npos) << text;
    EXPECT_EQ(text.find("<!--"), std::string::npos) << text;
    expectReadAndWrittenAlike(*model, table_, {0, 1, -1});
}

TEST_F(WithTable, ACollaborationAndUseCasesAreReadAndWrittenAlikeByBothReaders) {
    Owned model = make("Namespace", "n1");
    model->setRefTable(table_);
    auto& owned = as<uml::Namespace>(model).getOwnedElement();
    tour::addCollaboration(owned, tour::Maker());
    tour::addUseCases(owned, tour::Maker());
    tour::giveHeldValuesIds(*model);
    const std::string text = written(*model, 1);
    // Both ends of each pair were set together, and every reference is simple.
    for (const char* line :
         {"  representedOperation = 'op3' constrainingElement = 'as1' >\n",
          "  base = 'k2' availableFeature = 'op3' message2 = 'ms2' message1 = 'ms1 ms3' >\n",
          "  base = 'as1' message = 'ms1 ms2 ms3' >\n", "  base = 'ae2' >\n", "  context = 'co1' >\n",
          "  interaction = 'in1' activator = 'ms1' sender = 'cr1' receiver = 'cr2' message3 = 'ms3' "
          "communicationConnection = 'ar1' />\n",
          "  interaction = 'in1' sender = 'cr2' receiver = 'cr1' predecessor = 'ms2' communicationConnection = 'ar1' "
          "action = 'ca1' />\n",
          "  extend2 = 'ex1' include2 = 'ic1' extensionPoint = 'ep1' />\n", "  include = 'ic1' />\n",
          "  extend = 'ex1' />\n", "  useCase = 'uc1' extend = 'ex1' />\n",
          "  base = 'uc1' extension = 'uc3' extensionPoint = 'ep1' >\n", "  addition = 'uc2' base = 'uc1' />\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    EXPECT_EQ(text.find("<!--"), std::string::npos) << text;
    expectReadAndWrittenAlike(*model, table_, {0, 1, -1});
}

// Composite states nest to any depth the readers allow: a thousand of them, the innermost
// holding a final state, keep their nesting through both readers.
TEST_F(WithTable, AThousandNestedCompositeStates) {
    constexpr int kDepth = 1000;
    Owned outer = make("CompositeState", "c0");
    outer->setRefTable(table_);
    ZEL_ObjectColl* parts = &as<uml::CompositeState>(outer).getSubvertex();
    for (int i = 1; i < kDepth; ++i)
        parts = &tour::Maker().add<uml::CompositeState>(*parts, "CompositeState", ("c" + std::to_string(i)).c_str()).getSubvertex();
    tour::Maker().add(*parts, "FinalState", "f");
    expectReadAndWrittenAlike(*outer, table_, {1});

    Owned copy = readSax(written(*outer, 1), table_);
    ASSERT_NE(copy, nullptr);
    int depth = 0;
    ZEL_BaseObj* state = copy.get();
    for (; state && state->isA("CompositeState"); ++depth) {
        ZEL_ObjectColl& inner = dynamic_cast<uml::CompositeState&>(*state).getSubvertex();
        state = inner.Count() == 1 ? inner.Item(1) : nullptr;
    }
    EXPECT_EQ(depth, kDepth);
    ASSERT_NE(state, nullptr);
    EXPECT_STREQ(state->getClassType(), "FinalState");
}
