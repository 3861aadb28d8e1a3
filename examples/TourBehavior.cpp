/*
 * Fills a collection with four small UML behaviour models: a door's state machine, an activity
 * graph, a collaboration and a set of use cases. Elements are made through Maker under short local
 * names, and make.id gives the id by which one element refers to another. addActivityGraph refers
 * to the class k1 that addStateMachine adds, so the two belong in one model; the other builders
 * use elements they add themselves. giveHeldValuesIds then walks a finished object and names the
 * values held inside it.
 */
#include "examples/TourBehavior.h"

#include <cstring>
#include <tuple>
#include <utility>

#include "uml/UmlFeatures.h"
#include "uml/management/UmlEntry.h"

namespace tour {

ZEL_BaseObj* Maker::create(const char* className) { return UMLCreate(className); }

namespace {

// An action whose script is its name, as an editor keeps a state's entry or a transition's
// effect that the user typed.
void action(ZEL_ObjectColl& parts, const Maker& make, const char* local, const char* name) {
    make.add<uml::UninterpretedAction>(parts, "UninterpretedAction", local, name).getScript()->setBody(name);
}

uml::Transition& transition(ZEL_ObjectColl& parts, const Maker& make, const char* local, uml::StateVertex& from,
                            uml::StateVertex& to) {
    auto& t = make.add<uml::Transition>(parts, "Transition", local);
    t.setSource_and_inverse(&from);
    t.setTarget_and_inverse(&to);
    return t;
}

// A multiplicity of one range.
void range(uml::Multiplicity& multiplicity, const Maker& make, const std::string& local, int32_t lower,
           int32_t upper) {
    // The id is the owner's local name plus .r, so a local name can serve for one range only. An
    // upper bound of -1 means no limit.
    auto& r = make.add<uml::MultiplicityRange>(multiplicity.getRange(), "MultiplicityRange", (local + ".r").c_str());
    r.setLower(lower);
    r.setUpper(upper);
}

// Names each held value after its owner and feature, and walks on below it.
class HeldValueIds {
public:
    // visitObject calls back into value and parts, which call at again for what lies below. owner_
    // is saved and put back, so that a value visited after a nested one is still named after the
    // right owner.
    void at(ZEL_BaseObj& object) {
        ZEL_BaseObj* outer = owner_;
        owner_ = &object;
        uml::features::visitObject(object, *this);
        owner_ = outer;
    }

    // An id already stored is kept, and an owner without one gives none. The feature is the label
    // from its first dot on: owner g1 and a label such as Guard.expression give g1.expression.
    // Naming comes before the walk below, because deeper values build their ids on this one.
    void value(const char* label, ZEL_BaseObj& held) {
        if (!held.storedXid() && owner_->storedXid()) {
            const char* feature = std::strchr(label, '.');
            held.setXid((std::string(owner_->storedXid()) + (feature ? feature : label)).c_str());
        }
        at(held);
    }
    // Items count from 1, and null ones are skipped. Parts are walked for the values they hold but
    // get no id here.
    void parts(const char*, ZEL_ObjectColl& parts) {
        for (int32_t i = 1; i <= parts.Count(); ++i)
            if (ZEL_BaseObj* part = parts.Item(i)) at(*part);
    }
    void string(const char*, const char*) {}
    void boolean(const char*, bool) {}
    void integer(const char*, int32_t) {}
    void enumeration(const char*, int32_t) {}
    // References are not followed, so the walk stays within what the object contains and cannot
    // circle through links.
    void single(const char*, const char*) {}
    void multi(const char*, ZEL_ReferenceColl&) {}

private:
    ZEL_BaseObj* owner_ = nullptr;
};

}  // namespace

// The path runs from the initial state to idle; the open event then takes t2 to a fork, which
// enters lit and the concurrent state open together. Inside open, the close event leads from
// swinging to the final state.
void addStateMachine(ZEL_ObjectColl& owned, const Maker& make) {
    auto& klass = make.add<uml::Classifier>(owned, "Class", "k1", "Door");
    make.add(klass.getFeature(), "Operation", "op1", "open");
    make.add(klass.getFeature(), "Operation", "op2", "close");
    auto& opened = make.add<uml::CallEvent>(owned, "CallEvent", "ev1", "open");
    opened.setOperation_ref(make.id("op1").c_str());
    make.add(opened.getParameter(), "Parameter", "ev1.p", "key");
    auto& closed = make.add<uml::CallEvent>(owned, "CallEvent", "ev2", "close");
    closed.setOperation_ref(make.id("op2").c_str());

    auto& machine = make.add<uml::StateMachine>(owned, "StateMachine", "sm1", "door");
    machine.setContext_ref(klass.getXid());
    auto& top = make.add<uml::CompositeState>(machine.getTop(), "CompositeState", "s0", "top");
    auto& states = top.getSubvertex();
    auto& initial = make.add<uml::Pseudostate>(states, "Pseudostate", "p0");
    auto& idle = make.add<uml::SimpleState>(states, "SimpleState", "s1", "idle");
    action(idle.getEntry(), make, "a1", "lock");
    // An internal transition is kept in the state itself and gets no source or target here, unlike
    // those in machine.getTransitions().
    auto& knock = make.add<uml::Transition>(idle.getInternalTransition(), "Transition", "t0", "knock");
    action(knock.getEffect(), make, "a2", "answer");
    // One close event serves twice: idle defers it, and it triggers t5 out of swinging.
    idle.setDeferrableEvent_and_inverse(&closed);
    auto& fork = make.add<uml::Pseudostate>(states, "Pseudostate", "p1");
    fork.setKind(uml::PseudostateKind_fork);
    auto& lit = make.add<uml::SimpleState>(states, "SimpleState", "s2", "lit");
    action(lit.getEntry(), make, "a3", "switch on");
    auto& open = make.add<uml::CompositeState>(states, "CompositeState", "s3", "open");
    open.setIsConcurrent(true);
    auto& swinging = make.add<uml::SimpleState>(open.getSubvertex(), "SimpleState", "s4", "swinging");
    auto& done = make.add<uml::FinalState>(open.getSubvertex(), "FinalState", "s5");

    auto& transitions = machine.getTransitions();
    transition(transitions, make, "t1", initial, idle);
    auto& unlock = transition(transitions, make, "t2", idle, fork);
    unlock.setTrigger_and_inverse(&opened);
    auto& guard = make.add<uml::Guard>(unlock.getGuard(), "Guard", "g1");
    guard.getExpression()->setLanguage("OCL");
    guard.getExpression()->setBody("key->notEmpty() and owner <> 'anyone'");
    action(unlock.getEffect(), make, "a4", "unbolt");
    transition(transitions, make, "t3", fork, lit);
    transition(transitions, make, "t4", fork, open);
    transition(transitions, make, "t5", swinging, done).setTrigger_and_inverse(&closed);
}

// The flow goes from taking the order to billing by way of the object flow state order, so y2 and
// y3 replace a direct transition between the two steps.
void addActivityGraph(ZEL_ObjectColl& owned, const Maker& make) {
    auto& graph = make.add<uml::ActivityGraph>(owned, "ActivityGraph", "ag1", "ordering");
    // The class comes from addStateMachine and is not passed in, so it is named by id; the order
    // state takes its type the same way.
    graph.setContext_ref(make.id("k1").c_str());
    auto& top = make.add<uml::CompositeState>(graph.getTop(), "CompositeState", "x0");
    auto& states = top.getSubvertex();
    auto& start = make.add<uml::Pseudostate>(states, "Pseudostate", "x1");
    auto& take = make.add<uml::ActionState>(states, "ActionState", "x2", "take order");
    take.setIsDynamic(true);
    take.getDynamicArguments()->setBody("(item, count)");
    range(*take.getDynamicMultiplicity(), make, "x2", 1, -1);
    auto& bill = make.add<uml::CallState>(states, "CallState", "x3", "bill");
    action(bill.getEntry(), make, "x3.a", "charge");
    auto& order = make.add<uml::ObjectFlowState>(states, "ObjectFlowState", "x4", "order");
    order.setType_ref(make.id("k1").c_str());
    order.setIsSynch(true);
    auto& end = make.add<uml::FinalState>(states, "FinalState", "x5");

    auto& transitions = graph.getTransitions();
    transition(transitions, make, "y1", start, take);
    transition(transitions, make, "y2", take, order);
    transition(transitions, make, "y3", order, bill);
    transition(transitions, make, "y4", bill, end);

    auto& sales = make.add<uml::Partition>(graph.getPartition(), "Partition", "z1", "sales");
    // Partitions only refer to states, which top owns, so the states are made first. The start and
    // end states are in neither partition.
    sales.getContents().AddRefTo(&take);
    sales.getContents().AddRefTo(&order);
    sales.setActivityGraph_ref(graph.getXid());
    auto& accounts = make.add<uml::Partition>(graph.getPartition(), "Partition", "z2", "accounts");
    accounts.getContents().AddRefTo(&bill);
}

// Two levels mirror each other: the classes Shop and Customer joined by the association visits,
// and the roles clerk and buyer joined by visit. Base references tie the roles to the classes and
// the association, so the class level is built first.
void addCollaboration(ZEL_ObjectColl& owned, const Maker& make) {
    auto& shop = make.add<uml::Classifier>(owned, "Class", "k2", "Shop");
    auto& checkout = make.add<uml::Operation>(shop.getFeature(), "Operation", "op3", "checkout");
    auto& customer = make.add<uml::Classifier>(owned, "Class", "k3", "Customer");
    auto& visits = make.add<uml::Association>(owned, "Association", "as1", "visits");
    for (auto [local, type] : {std::pair{"ae1", &shop}, std::pair{"ae2", &customer}})
        make.add<uml::AssociationEnd>(visits.getConnection(), "AssociationEnd", local).setType_ref(type->getXid());
    auto& pay = make.add<uml::CallAction>(owned, "CallAction", "ca1", "pay");
    pay.setOperation_ref(checkout.getXid());

    auto& collaboration = make.add<uml::Collaboration>(owned, "Collaboration", "co1", "checking out");
    collaboration.setRepresentedOperation_ref(checkout.getXid());
    collaboration.getConstrainingElement().AddRefTo(&visits);
    auto& roles = collaboration.getOwnedElement();
    auto& clerk = make.add<uml::ClassifierRole>(roles, "ClassifierRole", "cr1", "clerk");
    clerk.getBase().AddRefTo(&shop);
    clerk.getAvailableFeature().AddRefTo(&checkout);
    range(*clerk.getMultiplicity(), make, "cr1", 1, 1);
    auto& buyer = make.add<uml::ClassifierRole>(roles, "ClassifierRole", "cr2", "buyer");
    buyer.getBase().AddRefTo(&customer);
    range(*buyer.getMultiplicity(), make, "cr2", 0, -1);
    auto& visit = make.add<uml::AssociationRole>(roles, "AssociationRole", "ar1", "visit");
    visit.setBase_ref(visits.getXid());
    range(*visit.getMultiplicity(), make, "ar1", 1, 1);
    // Each role end must pair with the matching association end: ae1 has the type Shop, and er1,
    // based on it, has the type clerk, whose base is Shop.
    for (auto [local, base, type] : {std::tuple{"er1", "ae1", &clerk}, std::tuple{"er2", "ae2", &buyer}}) {
        auto& end = make.add<uml::AssociationEndRole>(visit.getConnection(), "AssociationEndRole", local);
        end.setBase_ref(make.id(base).c_str());
        end.setType_ref(type->getXid());
        range(*end.getCollaborationMultiplicity(), make, local, 1, 1);
    }

    auto& interaction = make.add<uml::Interaction>(collaboration.getInteraction(), "Interaction", "in1", "buying");
    interaction.setContext_ref(collaboration.getXid());
    // The auto& return type matters: plain auto would mean returning a copy, and the links set
    // below would miss the message held by the interaction.
    auto message = [&](const char* local, const char* name, uml::ClassifierRole& from,
                       uml::ClassifierRole& to) -> auto& {
        auto& m = make.add<uml::Message>(interaction.getMessage(), "Message", local, name);
        m.setInteraction_ref(interaction.getXid());
        m.setSender_and_inverse(&from);
        m.setReceiver_and_inverse(&to);
        m.setCommunicationConnection_and_inverse(&visit);
        return m;
    };
    auto& order = message("ms1", "order", buyer, clerk);
    auto& bill = message("ms2", "bill", clerk, buyer);
    // The order message activates bill, and bill precedes pay, so the exchange reads order, bill,
    // pay.
    bill.setActivator_and_inverse(&order);
    auto& payment = message("ms3", "pay", buyer, clerk);
    payment.setPredecessor_and_inverse(&bill);
    payment.setAction_ref(pay.getXid());
}

// The extension point is a single element that buy offers and extend refers to, so it is made
// before both links. The coupon case extends buy there when a coupon is given and the total is
// above 10.
void addUseCases(ZEL_ObjectColl& owned, const Maker& make) {
    make.add(owned, "Actor", "ac1", "customer");
    auto& buy = make.add<uml::UseCase>(owned, "UseCase", "uc1", "buy");
    auto& login = make.add<uml::UseCase>(owned, "UseCase", "uc2", "log in");
    auto& coupon = make.add<uml::UseCase>(owned, "UseCase", "uc3", "use a coupon");
    auto& point = make.add<uml::ExtensionPoint>(owned, "ExtensionPoint", "ep1", "payment");
    point.setLocation("after the total is shown");
    buy.setExtensionPoint_and_inverse(&point);
    auto& extend = make.add<uml::Extend>(owned, "Extend", "ex1");
    extend.setBase_and_inverse(&buy);
    extend.setExtension_and_inverse(&coupon);
    extend.setExtensionPoint_and_inverse(&point);
    extend.getCondition()->setLanguage("OCL");
    extend.getCondition()->setBody("coupon->notEmpty() and total > 10");
    auto& include = make.add<uml::Include>(owned, "Include", "ic1");
    login.setInclude_and_inverse(&include);
    include.setBase_and_inverse(&buy);
}

// Call this once the model is complete, since values added later stay unnamed. The object's own id
// is left alone; if it has none, the values it holds directly get none either.
void giveHeldValuesIds(ZEL_BaseObj& object) { HeldValueIds().at(object); }

}  // namespace tour
