// Whole behaviour models: a state machine and an activity graph as users draw them, and
// composite states nested a thousand deep, each written in every naming form and read back
// by both readers into objects that write the same text again.
#include <string>

#include "tests/uml/BehaviorTestSupport.h"

using namespace umltest;

namespace {

// The parts below are added top-down, to owners that already have the document's table, so
// that every part is entered in it and every reference between them is simple.
template <class T = uml::ModelElement>
T& add(ZEL_ObjectColl& parts, const char* className, const char* id, const char* name = nullptr) {
    ZEL_BaseObj* object = UMLCreate(className);
    object->setXid(id);
    parts.Add(object);
    if (name) dynamic_cast<uml::ModelElement&>(*object).setName(name);
    return dynamic_cast<T&>(*object);
}

// Actions come with the common behaviour; a model element stands in for one, as any class
// the library makes is taken there.
void action(ZEL_ObjectColl& parts, const char* id, const char* name) { add(parts, "ModelElement", id, name); }

uml::Transition& transition(ZEL_ObjectColl& parts, const char* id, uml::StateVertex& from, uml::StateVertex& to) {
    auto& t = add<uml::Transition>(parts, "Transition", id);
    t.setSource_and_inverse(&from);
    t.setTarget_and_inverse(&to);
    return t;
}

// A state machine whose top composite state holds simple states with entry actions and
// internal transitions, a fork, and a composite state with a final state; its transitions
// have guards, effects and call-event triggers.
void addStateMachine(ZEL_ObjectColl& owned) {
    auto& klass = add<uml::Classifier>(owned, "Class", "k1", "Door");
    add(klass.getFeature(), "Operation", "op1", "open");
    add(klass.getFeature(), "Operation", "op2", "close");
    auto& opened = add<uml::CallEvent>(owned, "CallEvent", "ev1", "open");
    opened.setOperation_ref("op1");
    add(opened.getParameter(), "Parameter", "ev1.p", "key");
    auto& closed = add<uml::CallEvent>(owned, "CallEvent", "ev2", "close");
    closed.setOperation_ref("op2");

    auto& machine = add<uml::StateMachine>(owned, "StateMachine", "sm1", "door");
    machine.setContext_ref(klass.getXid());
    auto& top = add<uml::CompositeState>(machine.getTop(), "CompositeState", "s0", "top");
    auto& states = top.getSubvertex();
    auto& initial = add<uml::Pseudostate>(states, "Pseudostate", "p0");
    auto& idle = add<uml::SimpleState>(states, "SimpleState", "s1", "idle");
    action(idle.getEntry(), "a1", "lock");
    auto& knock = add<uml::Transition>(idle.getInternalTransition(), "Transition", "t0", "knock");
    action(knock.getEffect(), "a2", "answer");
    idle.setDeferrableEvent_and_inverse(&closed);
    auto& fork = add<uml::Pseudostate>(states, "Pseudostate", "p1");
    fork.setKind(uml::PseudostateKind_fork);
    auto& lit = add<uml::SimpleState>(states, "SimpleState", "s2", "lit");
    action(lit.getEntry(), "a3", "switch on");
    auto& open = add<uml::CompositeState>(states, "CompositeState", "s3", "open");
    open.setIsConcurrent(true);
    auto& swinging = add<uml::SimpleState>(open.getSubvertex(), "SimpleState", "s4", "swinging");
    auto& done = add<uml::FinalState>(open.getSubvertex(), "FinalState", "s5");

    auto& transitions = machine.getTransitions();
    transition(transitions, "t1", initial, idle);
    auto& unlock = transition(transitions, "t2", idle, fork);
    unlock.setTrigger_and_inverse(&opened);
    auto& guard = add<uml::Guard>(unlock.getGuard(), "Guard", "g1");
    guard.getExpression()->setXid("b1");
    guard.getExpression()->setLanguage("OCL");
    guard.getExpression()->setBody("key->notEmpty() and owner <> 'anyone'");
    action(unlock.getEffect(), "a4", "unbolt");
    transition(transitions, "t3", fork, lit);
    transition(transitions, "t4", fork, open);
    transition(transitions, "t5", swinging, done).setTrigger_and_inverse(&closed);
}

// An activity graph with two partitions, action, call and object flow states.
void addActivityGraph(ZEL_ObjectColl& owned) {
    auto& graph = add<uml::ActivityGraph>(owned, "ActivityGraph", "ag1", "ordering");
    graph.setContext_ref("k1");
    auto& top = add<uml::CompositeState>(graph.getTop(), "CompositeState", "x0");
    auto& states = top.getSubvertex();
    auto& start = add<uml::Pseudostate>(states, "Pseudostate", "x1");
    auto& take = add<uml::ActionState>(states, "ActionState", "x2", "take order");
    take.setIsDynamic(true);
    take.getDynamicArguments()->setXid("x2.args");
    take.getDynamicArguments()->setBody("(item, count)");
    take.getDynamicMultiplicity()->setXid("x2.m");
    auto& range = add<uml::MultiplicityRange>(take.getDynamicMultiplicity()->getRange(), "MultiplicityRange", "x2.r");
    range.setLower(1);
    range.setUpper(-1);
    auto& bill = add<uml::CallState>(states, "CallState", "x3", "bill");
    bill.getDynamicArguments()->setXid("x3.args");
    bill.getDynamicMultiplicity()->setXid("x3.m");
    action(bill.getEntry(), "x3.a", "charge");
    auto& order = add<uml::ObjectFlowState>(states, "ObjectFlowState", "x4", "order");
    order.setType_ref("k1");
    order.setIsSynch(true);
    auto& end = add<uml::FinalState>(states, "FinalState", "x5");

    auto& transitions = graph.getTransitions();
    transition(transitions, "y1", start, take);
    transition(transitions, "y2", take, order);
    transition(transitions, "y3", order, bill);
    transition(transitions, "y4", bill, end);

    auto& sales = add<uml::Partition>(graph.getPartition(), "Partition", "z1", "sales");
    sales.getContents().AddRefTo(&take);
    sales.getContents().AddRefTo(&order);
    sales.setActivityGraph_ref("ag1");
    auto& accounts = add<uml::Partition>(graph.getPartition(), "Partition", "z2", "accounts");
    accounts.getContents().AddRefTo(&bill);
}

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
    addStateMachine(owned);
    addActivityGraph(owned);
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

// Composite states nest to any depth the readers allow: a thousand of them, the innermost
// holding a final state, keep their nesting through both readers.
TEST_F(WithTable, AThousandNestedCompositeStates) {
    constexpr int kDepth = 1000;
    Owned outer = make("CompositeState", "c0");
    outer->setRefTable(table_);
    ZEL_ObjectColl* parts = &as<uml::CompositeState>(outer).getSubvertex();
    for (int i = 1; i < kDepth; ++i)
        parts = &add<uml::CompositeState>(*parts, "CompositeState", ("c" + std::to_string(i)).c_str()).getSubvertex();
    add(*parts, "FinalState", "f");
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
