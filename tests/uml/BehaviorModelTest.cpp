// Whole behaviour models: a state machine and an activity graph as users draw them, a
// collaboration with use cases, and composite states nested a thousand deep, each written in every naming form and read back
// by both readers into objects that write the same text again.
#include <string>
#include <tuple>
#include <utility>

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

// A multiplicity of one range, with the ids a reader would otherwise give the held values.
void range(uml::Multiplicity& multiplicity, const std::string& id, int32_t lower, int32_t upper) {
    multiplicity.setXid((id + ".m").c_str());
    auto& r = add<uml::MultiplicityRange>(multiplicity.getRange(), "MultiplicityRange", (id + ".r").c_str());
    r.setLower(lower);
    r.setUpper(upper);
}

// A collaboration that stands for an operation: classifier roles based on two classes, an
// association role with its end roles, and an interaction whose messages pass between the roles
// (one activated by another, one after a predecessor, one performing an action).
void addCollaboration(ZEL_ObjectColl& owned) {
    auto& shop = add<uml::Classifier>(owned, "Class", "k2", "Shop");
    auto& checkout = add<uml::Operation>(shop.getFeature(), "Operation", "op3", "checkout");
    auto& customer = add<uml::Classifier>(owned, "Class", "k3", "Customer");
    auto& visits = add<uml::Association>(owned, "Association", "as1", "visits");
    for (const char* id : {"ae1", "ae2"}) {
        auto& end = add<uml::AssociationEnd>(visits.getConnection(), "AssociationEnd", id);
        end.getMultiplicity()->setXid((std::string(id) + ".m").c_str());
        end.setType_ref(id == std::string("ae1") ? "k2" : "k3");
    }
    auto& pay = add<uml::CallAction>(owned, "CallAction", "ca1", "pay");
    pay.setOperation_ref(checkout.getXid());
    for (auto [held, id] : {std::pair<ZEL_BaseObj*, const char*>{pay.getRecurrence(), "ca1.r"},
                            {pay.getTarget(), "ca1.t"}, {pay.getScript(), "ca1.s"}})
        held->setXid(id);

    auto& collaboration = add<uml::Collaboration>(owned, "Collaboration", "co1", "checking out");
    collaboration.setRepresentedOperation_ref(checkout.getXid());
    collaboration.getConstrainingElement().AddRefTo(&visits);
    auto& roles = collaboration.getOwnedElement();
    auto& clerk = add<uml::ClassifierRole>(roles, "ClassifierRole", "cr1", "clerk");
    clerk.getBase().AddRefTo(&shop);
    clerk.getAvailableFeature().AddRefTo(&checkout);
    range(*clerk.getMultiplicity(), "cr1", 1, 1);
    auto& buyer = add<uml::ClassifierRole>(roles, "ClassifierRole", "cr2", "buyer");
    buyer.getBase().AddRefTo(&customer);
    range(*buyer.getMultiplicity(), "cr2", 0, -1);
    auto& visit = add<uml::AssociationRole>(roles, "AssociationRole", "ar1", "visit");
    visit.setBase_ref(visits.getXid());
    range(*visit.getMultiplicity(), "ar1", 1, 1);
    for (auto [id, base, type] : {std::tuple{"er1", "ae1", "cr1"}, std::tuple{"er2", "ae2", "cr2"}}) {
        auto& end = add<uml::AssociationEndRole>(visit.getConnection(), "AssociationEndRole", id);
        end.setBase_ref(base);
        end.setType_ref(type);
        end.getMultiplicity()->setXid((std::string(id) + ".e").c_str());
        range(*end.getCollaborationMultiplicity(), id, 1, 1);
    }

    auto& interaction = add<uml::Interaction>(collaboration.getInteraction(), "Interaction", "in1", "buying");
    interaction.setContext_ref(collaboration.getXid());
    auto message = [&](const char* id, const char* name, uml::ClassifierRole& from, uml::ClassifierRole& to) -> auto& {
        auto& m = add<uml::Message>(interaction.getMessage(), "Message", id, name);
        m.setInteraction_ref(interaction.getXid());
        m.setSender_and_inverse(&from);
        m.setReceiver_and_inverse(&to);
        m.setCommunicationConnection_and_inverse(&visit);
        return m;
    };
    auto& order = message("ms1", "order", buyer, clerk);
    auto& bill = message("ms2", "bill", clerk, buyer);
    bill.setActivator_and_inverse(&order);
    auto& payment = message("ms3", "pay", buyer, clerk);
    payment.setPredecessor_and_inverse(&bill);
    payment.setAction_ref(pay.getXid());
}

// Use cases: one extended at an extension point under a condition, one included, and an actor.
void addUseCases(ZEL_ObjectColl& owned) {
    add(owned, "Actor", "ac1", "customer");
    auto& buy = add<uml::UseCase>(owned, "UseCase", "uc1", "buy");
    auto& login = add<uml::UseCase>(owned, "UseCase", "uc2", "log in");
    auto& coupon = add<uml::UseCase>(owned, "UseCase", "uc3", "use a coupon");
    auto& point = add<uml::ExtensionPoint>(owned, "ExtensionPoint", "ep1", "payment");
    point.setLocation("after the total is shown");
    buy.setExtensionPoint_and_inverse(&point);
    auto& extend = add<uml::Extend>(owned, "Extend", "ex1");
    extend.setBase_and_inverse(&buy);
    extend.setExtension_and_inverse(&coupon);
    extend.setExtensionPoint_and_inverse(&point);
    extend.getCondition()->setXid("ex1.c");
    extend.getCondition()->setLanguage("OCL");
    extend.getCondition()->setBody("coupon->notEmpty() and total > 10");
    auto& include = add<uml::Include>(owned, "Include", "ic1");
    login.setInclude_and_inverse(&include);
    include.setBase_and_inverse(&buy);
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

TEST_F(WithTable, ACollaborationAndUseCasesAreReadAndWrittenAlikeByBothReaders) {
    Owned model = make("Namespace", "n1");
    model->setRefTable(table_);
    auto& owned = as<uml::Namespace>(model).getOwnedElement();
    addCollaboration(owned);
    addUseCases(owned);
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
