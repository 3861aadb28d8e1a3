// The pairs of association ends that the inverse operations keep in step, driven through
// their flat functions from each end: both ends are checked after every call.
#include <string>
#include <vector>

#include "tests/uml/UmlTestSupport.h"
#include "uml/UmlFlat.h"

using namespace umltest;

namespace {

using Texts = std::vector<std::string>;
using Link = void (*)(ZEL_BaseObj*, ZEL_BaseObj*);

// Turns a list end into plain strings so that ends can be compared with ==. The getter is a
// template argument rather than a parameter, so many<&getConstraint> has the plain function type
// that End::state stores. A getter that returns null gives the same empty result as an empty list.
template <ZEL_ReferenceColl* (*get)(ZEL_BaseObj*)>
Texts many(ZEL_BaseObj* object) {
    Texts out;
    ZEL_ReferenceColl* references = get(object);
    // The collection counts from 1, so the loop runs up to and including Count(). The null test
    // sits in the condition, which keeps Count() from being called on a null collection.
    for (int32_t i = 1; references && i <= references->Count(); ++i) out.push_back(references->ItemRef(i));
    return out;
}

// The counterpart of many for an end that holds at most one reference: null becomes an empty
// vector, and other text becomes a vector of one. Both ends of a pair can then be checked by the
// same code whatever their multiplicity.
template <const char* (*get)(ZEL_BaseObj*)>
Texts one(ZEL_BaseObj* object) {
    const char* reference = get(object);
    return reference ? Texts{reference} : Texts{};
}

// One side of a pair, with all that a test needs to drive it: the class to create, the two inverse
// operations that start from this side, and a reader for what this side holds afterwards.
struct End {
    const char* className;
    // Both take the object of this end first and the partner second. Calling the far end's
    // function for the same two objects therefore means swapping the arguments.
    Link set, clear;
    Texts (*state)(ZEL_BaseObj*);
    // Must be true exactly when state is built with one<> and false when it is built with many<>.
    // The expected values in refs and the choice of rows in withASingleEnd both rest on it.
    bool single;
    const char* wrongPartner;  // of neither the far class nor below it
};

// The name becomes part of the generated test names, so it has to be unique in the table and made
// of letters, digits and underscores only, as GoogleTest demands. The order of a and b carries no
// meaning here, since the tests run from both.
struct Pair {
    const char* name;
    End a, b;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, which is why it
// stands in the namespace of Pair. Without it a failing test would show the raw bytes of the
// struct, mostly pointers.
void PrintTo(const Pair& pair, std::ostream* out) { *out << pair.name; }

// In a row, the setter of each end expects an object of the other end's class, and wrongPartner is
// what that same setter must refuse: in the first row setConstraint_and_inverse wants a Constraint
// and is offered a Comment. A new row is picked up by the suites below without further code. No
// row has two single ends, so a row with a single end has a list at its other side.
const Pair kPairs[] = {
    {"ModelElement_constraint",
     {"Class", &setConstraint_and_inverse, &clearConstraint_and_inverse, &many<&getConstraint>, false, "Comment"},
     {"Constraint", &setConstrainedElement_and_inverse, &clearConstrainedElement_and_inverse,
      &many<&getConstrainedElement>, false, "PresentationElement"}},
    {"ModelElement_comment",
     {"ModelElement", &setComment_and_inverse, &clearComment_and_inverse, &many<&getComment>, false, "Constraint"},
     {"Comment", &setAnnotatedElement_and_inverse, &clearAnnotatedElement_and_inverse, &many<&getAnnotatedElement>,
      false, "TaggedValue"}},
    {"ModelElement_presentation",
     {"Node", &setPresentation_and_inverse, &clearPresentation_and_inverse, &many<&getPresentation>, false, "Comment"},
     {"PresentationElement", &setSubject_and_inverse, &clearSubject_and_inverse, &many<&getSubject>, false,
      "PresentationElement"}},
    {"ModelElement_templateParameter3",
     {"ModelElement", &setTemplateParameter3_and_inverse, &clearTemplateParameter3_and_inverse,
      &many<&getTemplateParameter3>, false, "ElementResidence"},
     {"TemplateParameter", &setDefaultElement_and_inverse, &clearDefaultElement_and_inverse,
      &one<&getDefaultElement_ref>, true, "Expression"}},
    {"ModelElement_templateParameter2",
     {"Stereotype", &setTemplateParameter2_and_inverse, &clearTemplateParameter2_and_inverse,
      &many<&getTemplateParameter2>, false, "TaggedValue"},
     {"TemplateParameter", &setModelElement2_and_inverse, &clearModelElement2_and_inverse,
      &one<&getModelElement2_ref>, true, "TemplateParameter"}},
    {"ModelElement_elementResidence",
     {"Component", &setElementResidence_and_inverse, &clearElementResidence_and_inverse,
      &many<&getElementResidence>, false, "TemplateParameter"},
     {"ElementResidence", &setResident_ElementResidence_and_inverse, &clearResident_ElementResidence_and_inverse,
      &one<&getResident_ElementResidence_ref>, true, "Element"}},
    {"Component_deploymentLocation",
     {"Component", &setDeploymentLocation_and_inverse, &clearDeploymentLocation_and_inverse,
      &many<&getDeploymentLocation>, false, "Component"},
     {"Node", &setResident_and_inverse, &clearResident_and_inverse, &many<&getResident>, false, "Interface"}},
    // The pairs of features and relationships; every end but Operation.method is the far
    // end of a foundation class. The classes are often derived ones, and each wrong partner
    // is a near miss: a class beside the far one or above it.
    {"Operation_method",
     {"Operation", &setMethod_and_inverse, &clearMethod_and_inverse, &many<&getMethod>, false, "Operation"},
     {"Method", &setSpecification_Method_and_inverse, &clearSpecification_Method_and_inverse,
      &one<&getSpecification_Method_ref>, true, "BehavioralFeature"}},
    {"GeneralizableElement_generalization",
     {"Association", &setGeneralization_and_inverse, &clearGeneralization_and_inverse, &many<&getGeneralization>,
      false, "Dependency"},
     {"Generalization", &setChild_and_inverse, &clearChild_and_inverse, &one<&getChild_ref>, true, "Relationship"}},
    {"GeneralizableElement_specialization",
     {"Stereotype", &setSpecialization_and_inverse, &clearSpecialization_and_inverse, &many<&getSpecialization>,
      false, "Flow"},
     {"Generalization", &setParent_and_inverse, &clearParent_and_inverse, &one<&getParent_ref>, true, "Feature"}},
    {"Classifier_powertypeRange",
     {"AssociationClass", &setPowertypeRange_and_inverse, &clearPowertypeRange_and_inverse,
      &many<&getPowertypeRange>, false, "Relationship"},
     {"Generalization", &setPowertype_and_inverse, &clearPowertype_and_inverse, &one<&getPowertype_ref>, true,
      "Association"}},
    {"ModelElement_targetFlow",
     {"Parameter", &setTargetFlow_and_inverse, &clearTargetFlow_and_inverse, &many<&getTargetFlow>, false,
      "Generalization"},
     {"Flow", &setTarget_and_inverse, &clearTarget_and_inverse, &many<&getTarget>, false, "Expression"}},
    {"ModelElement_sourceFlow",
     {"Flow", &setSourceFlow_and_inverse, &clearSourceFlow_and_inverse, &many<&getSourceFlow>, false, "Binding"},
     {"Flow", &setSource_and_inverse, &clearSource_and_inverse, &many<&getSource>, false, "ElementResidence"}},
    {"Classifier_participant",
     {"Interface", &setParticipant_and_inverse, &clearParticipant_and_inverse, &many<&getParticipant>, false,
      "Attribute"},
     {"AssociationEnd", &setSpecification_and_inverse, &clearSpecification_and_inverse, &many<&getSpecification>,
      false, "Association"}},
    {"ModelElement_clientDependency",
     {"Attribute", &setClientDependency_and_inverse, &clearClientDependency_and_inverse,
      &many<&getClientDependency>, false, "Flow"},
     {"Usage", &setClient_and_inverse, &clearClient_and_inverse, &many<&getClient>, false, "MultiplicityRange"}},
    {"ModelElement_supplierDependency",
     {"Dependency", &setSupplierDependency_and_inverse, &clearSupplierDependency_and_inverse,
      &many<&getSupplierDependency>, false, "Relationship"},
     {"Abstraction", &setSupplier_and_inverse, &clearSupplier_and_inverse, &many<&getSupplier>, false,
      "PresentationElement"}},
    {"ModelElement_binding",
     {"Class", &setBinding_and_inverse, &clearBinding_and_inverse, &one<&getBinding_ref>, true, "Usage"},
     {"Binding", &setArgument_and_inverse, &clearArgument_and_inverse, &many<&getArgument>, false, "Multiplicity"}},
    // The pairs of common behavior. The classes are kinds below the ends' own classes where
    // they have any, and each wrong partner a near miss: an instance where a component
    // instance is wanted, a link end or an object where a link is.
    {"Instance_attributeLink",
     {"Object", &setAttributeLink_Instance_and_inverse, &clearAttributeLink_Instance_and_inverse,
      &many<&getAttributeLink_Instance>, false, "LinkEnd"},
     {"AttributeLink", &setValue_AttributeLink_and_inverse, &clearValue_AttributeLink_and_inverse,
      &one<&getValue_AttributeLink_ref>, true, "Link"}},
    {"Instance_linkEnd",
     {"DataValue", &setLinkEnd_Instance_and_inverse, &clearLinkEnd_Instance_and_inverse, &many<&getLinkEnd_Instance>,
      false, "AttributeLink"},
     {"LinkEnd", &setInstance_LinkEnd_and_inverse, &clearInstance_LinkEnd_and_inverse, &one<&getInstance_LinkEnd_ref>,
      true, "Link"}},
    {"Instance_stimulus1",
     {"ComponentInstance", &setStimulus1_and_inverse, &clearStimulus1_and_inverse, &many<&getStimulus1>, false,
      "Action"},
     {"Stimulus", &setArgument_Stimulus_and_inverse, &clearArgument_Stimulus_and_inverse,
      &many<&getArgument_Stimulus>, false, "Link"}},
    {"Instance_stimulus3",
     {"NodeInstance", &setStimulus3_and_inverse, &clearStimulus3_and_inverse, &many<&getStimulus3>, false, "Signal"},
     {"Stimulus", &setSender_and_inverse, &clearSender_and_inverse, &one<&getSender_ref>, true, "Classifier"}},
    {"Instance_componentInstance",
     {"Object", &setComponentInstance_and_inverse, &clearComponentInstance_and_inverse,
      &one<&getComponentInstance_ref>, true, "NodeInstance"},
     {"ComponentInstance", &setResident_ComponentInstance_and_inverse, &clearResident_ComponentInstance_and_inverse,
      &many<&getResident_ComponentInstance>, false, "Link"}},
    {"Instance_stimulus2",
     {"LinkObject", &setStimulus2_and_inverse, &clearStimulus2_and_inverse, &many<&getStimulus2>, false, "Reception"},
     {"Stimulus", &setReceiver_and_inverse, &clearReceiver_and_inverse, &one<&getReceiver_ref>, true, "Association"}},
    {"ComponentInstance_nodeInstance",
     {"ComponentInstance", &setNodeInstance_and_inverse, &clearNodeInstance_and_inverse, &one<&getNodeInstance_ref>,
      true, "ComponentInstance"},
     {"NodeInstance", &setResident_NodeInstance_and_inverse, &clearResident_NodeInstance_and_inverse,
      &many<&getResident_NodeInstance>, false, "Object"}},
    {"Link_stimulus",
     {"LinkObject", &setStimulus_Link_and_inverse, &clearStimulus_Link_and_inverse, &many<&getStimulus_Link>, false,
      "LinkEnd"},
     {"Stimulus", &setCommunicationLink_and_inverse, &clearCommunicationLink_and_inverse,
      &one<&getCommunicationLink_ref>, true, "Object"}},
    {"Action_stimulus",
     {"SendAction", &setStimulus_and_inverse, &clearStimulus_and_inverse, &many<&getStimulus>, false, "Argument"},
     {"Stimulus", &setDispatchAction_and_inverse, &clearDispatchAction_and_inverse, &one<&getDispatchAction_ref>, true,
      "Instance"}},
    {"Signal_reception",
     {"Exception", &setReception_and_inverse, &clearReception_and_inverse, &many<&getReception>, false,
      "SendAction"},
     {"Reception", &setSignal_Reception_and_inverse, &clearSignal_Reception_and_inverse,
      &one<&getSignal_Reception_ref>, true, "Class"}},
    {"Signal_sendAction",
     {"Signal", &setSendAction_and_inverse, &clearSendAction_and_inverse, &many<&getSendAction>, false, "CallAction"},
     {"SendAction", &setSignal_and_inverse, &clearSignal_and_inverse, &one<&getSignal_ref>, true, "Classifier"}},
    // The pairs of state machines, their vertices, transitions, states and events.
    {"StateVertex_outgoing",
     {"SimpleState", &setOutgoing_and_inverse, &clearOutgoing_and_inverse, &many<&getOutgoing>, false, "Guard"},
     {"Transition", &setSource_Transition_and_inverse, &clearSource_Transition_and_inverse,
      &one<&getSource_Transition_ref>, true, "Event"}},
    {"StateVertex_incoming",
     {"Pseudostate", &setIncoming_and_inverse, &clearIncoming_and_inverse, &many<&getIncoming>, false, "Event"},
     {"Transition", &setTarget_Transition_and_inverse, &clearTarget_Transition_and_inverse,
      &one<&getTarget_Transition_ref>, true, "StateMachine"}},
    {"Transition_trigger",
     {"Transition", &setTrigger_and_inverse, &clearTrigger_and_inverse, &one<&getTrigger_ref>, true, "State"},
     {"CallEvent", &setTransition_Event_and_inverse, &clearTransition_Event_and_inverse, &many<&getTransition_Event>,
      false, "Guard"}},
    {"State_deferrableEvent",
     {"CompositeState", &setDeferrableEvent_and_inverse, &clearDeferrableEvent_and_inverse,
      &many<&getDeferrableEvent>, false, "Transition"},
     {"TimeEvent", &setState_Event_and_inverse, &clearState_Event_and_inverse, &many<&getState_Event>, false,
      "Pseudostate"}},
    {"StateMachine_subMachineState",
     {"ActivityGraph", &setSubMachineState_and_inverse, &clearSubMachineState_and_inverse,
      &many<&getSubMachineState>, false, "CompositeState"},
     {"SubactivityState", &setSubmachine_and_inverse, &clearSubmachine_and_inverse, &one<&getSubmachine_ref>, true,
      "State"}},
    // The pairs of collaborations and use cases. Two of them join messages to messages; each
    // wrong partner is a near miss: the other role kind, a relationship of the other kind.
    {"Message_activator",
     {"Message", &setActivator_and_inverse, &clearActivator_and_inverse, &one<&getActivator_ref>, true,
      "ClassifierRole"},
     {"Message", &setMessage4_and_inverse, &clearMessage4_and_inverse, &many<&getMessage4>, false, "Interaction"}},
    {"Message_predecessor",
     {"Message", &setPredecessor_and_inverse, &clearPredecessor_and_inverse, &many<&getPredecessor>, false,
      "Stimulus"},
     {"Message", &setMessage3_and_inverse, &clearMessage3_and_inverse, &many<&getMessage3>, false, "Action"}},
    {"Message_sender",
     {"Message", &setSender_Message_and_inverse, &clearSender_Message_and_inverse, &one<&getSender_Message_ref>, true,
      "AssociationRole"},
     {"ClassifierRole", &setMessage2_and_inverse, &clearMessage2_and_inverse, &many<&getMessage2>, false,
      "ClassifierRole"}},
    {"Message_receiver",
     {"Message", &setReceiver_Message_and_inverse, &clearReceiver_Message_and_inverse, &one<&getReceiver_Message_ref>,
      true, "Object"},
     {"ClassifierRole", &setMessage1_and_inverse, &clearMessage1_and_inverse, &many<&getMessage1>, false,
      "Stimulus"}},
    {"Message_communicationConnection",
     {"Message", &setCommunicationConnection_and_inverse, &clearCommunicationConnection_and_inverse,
      &one<&getCommunicationConnection_ref>, true, "Association"},
     {"AssociationRole", &setMessage_AssociationRole_and_inverse, &clearMessage_AssociationRole_and_inverse,
      &many<&getMessage_AssociationRole>, false, "Interaction"}},
    {"UseCase_extend2",
     {"UseCase", &setExtend2_and_inverse, &clearExtend2_and_inverse, &many<&getExtend2>, false, "Include"},
     {"Extend", &setBase_and_inverse, &clearBase_and_inverse, &one<&getBase_ref>, true, "Actor"}},
    {"UseCase_extend",
     {"UseCase", &setExtend_and_inverse, &clearExtend_and_inverse, &many<&getExtend>, false, "Relationship"},
     {"Extend", &setExtension_and_inverse, &clearExtension_and_inverse, &one<&getExtension_ref>, true,
      "Classifier"}},
    {"UseCase_include",
     {"UseCase", &setInclude_and_inverse, &clearInclude_and_inverse, &many<&getInclude>, false, "Extend"},
     {"Include", &setAddition_and_inverse, &clearAddition_and_inverse, &one<&getAddition_ref>, true,
      "UseCaseInstance"}},
    {"UseCase_include2",
     {"UseCase", &setInclude2_and_inverse, &clearInclude2_and_inverse, &many<&getInclude2>, false, "Generalization"},
     {"Include", &setBase_Include_and_inverse, &clearBase_Include_and_inverse, &one<&getBase_Include_ref>, true,
      "ExtensionPoint"}},
    {"UseCase_extensionPoint",
     {"UseCase", &setExtensionPoint_and_inverse, &clearExtensionPoint_and_inverse, &many<&getExtensionPoint>, false,
      "Extend"},
     {"ExtensionPoint", &setUseCase_and_inverse, &clearUseCase_and_inverse, &one<&getUseCase_ref>, true, "Actor"}},
    {"ExtensionPoint_extend",
     {"ExtensionPoint", &setExtend_ExtensionPoint_and_inverse, &clearExtend_ExtensionPoint_and_inverse,
      &many<&getExtend_ExtensionPoint>, false, "Include"},
     {"Extend", &setExtensionPoint_Extend_and_inverse, &clearExtensionPoint_Extend_and_inverse,
      &many<&getExtensionPoint_Extend>, false, "UseCase"}},
};

// n references to the id: one for a single end, whatever n is.
Texts refs(const End& end, const char* id, size_t n) {
    // Zero has to be handled before the single end is looked at, because the next line gives a
    // single end one reference for whatever n it sees. An end that was cleared would otherwise be
    // expected to hold something.
    if (n == 0) return {};
    // For the id "y1" and n = 2, a list end yields {"anid=y1", "anid=y1"} and a single end
    // {"anid=y1"}. The repeated entry is intended: a list keeps duplicates, while a single end
    // just names the same partner again.
    return Texts(end.single ? 1 : n, std::string("anid=") + id);
}

// Runs its tests once for each row of kPairs. A test body is written for one direction, in terms
// of "here" and "there", and fromEachEnd supplies both directions.
class Pairs : public ::testing::TestWithParam<Pair> {
protected:
    // check(here, there) with each end of the pair as the one the calls start from.
    template <class Check>
    void fromEachEnd(Check check) {
        // The first pass starts from a, the second from b. The checks create their own objects
        // inside the call, so the second pass begins with fresh ones and inherits nothing from the
        // first.
        for (bool fromA : {true, false}) {
            const End& here = fromA ? GetParam().a : GetParam().b;
            // Tells the two passes apart in a failure message. Where both ends have the same
            // class, as in the rows that join Message to Message, the two traces read alike, and
            // the only hint left is their order.
            SCOPED_TRACE(std::string("from ") + here.className);
            check(here, fromA ? GetParam().b : GetParam().a);
        }
    }
};

// Repeating a set adds a second reference to a list end, and each clear takes one away. With a
// list here and a single end there, two sets leave two entries here and one there; the first clear
// leaves one entry here and none there, and the second empties this end too.
TEST_P(Pairs, SetAndClearedFromEachEndTwice) {
    fromEachEnd([](const End& here, const End& there) {
        Owned x(UMLCreate(here.className)), y(UMLCreate(there.className));
        // The ids are fixed before the first set so that the reference texts, "anid=y1" here and
        // "anid=x1" there, are known in advance.
        x->setXid("x1");
        y->setXid("y1");
        for (size_t n = 1; n <= 2; ++n) {
            here.set(x.get(), y.get());
            EXPECT_EQ(here.state(x.get()), refs(here, "y1", n));
            EXPECT_EQ(there.state(y.get()), refs(there, "x1", n));
        }
        // Here n is the number of references a list should still hold after the clear in the body.
        // The test compares first and decrements afterwards, so the body sees 1 and then 0, and
        // the unsigned counter never wraps while it is in use.
        for (size_t n = 2; n-- > 0;) {
            here.clear(x.get(), y.get());
            // A single end is expected to be empty from the first clear on, although a list at the
            // other end still holds one entry. The second clear thus meets an already empty single
            // end and must still remove the last entry of the list.
            EXPECT_EQ(here.state(x.get()), refs(here, "y1", here.single ? 0 : n));
            EXPECT_EQ(there.state(y.get()), refs(there, "x1", there.single ? 0 : n));
        }
        // Set from this end, cleared from the other.
        here.set(x.get(), y.get());
        // The far end's function is used, so y comes first. Both ends must end up empty, which
        // shows that the two clearers of a pair undo the same link.
        there.clear(y.get(), x.get());
        EXPECT_EQ(here.state(x.get()), Texts{});
        EXPECT_EQ(there.state(y.get()), Texts{});
    });
}

// A call with an object of the wrong class or a null handle, in either position, must leave both
// ends alone. A half-done call, with one end changed and the other not, would show up as well,
// since both states are read.
TEST_P(Pairs, AWrongPartnerOrHandleChangesNothing) {
    fromEachEnd([](const End& here, const End& there) {
        Owned x(UMLCreate(here.className)), y(UMLCreate(there.className)), wrong(UMLCreate(here.wrongPartner));
        Owned stranger(UMLCreate("TaggedValue"));  // of neither class
        // The four calls that must be refused are, in order, a partner of the wrong class, a null
        // partner, a first object of the wrong class and a null first object. In each one the
        // other argument is valid, so just one thing is wrong at a time.
        here.set(x.get(), wrong.get());
        here.set(x.get(), nullptr);
        here.set(stranger.get(), y.get());
        here.set(nullptr, y.get());
        EXPECT_EQ(here.state(x.get()), Texts{});
        EXPECT_EQ(there.state(y.get()), Texts{});
        // No id was given to y, so a stored one could only have come from the refused calls. The
        // check has to stand before the valid set that follows, as that call needs an id by which
        // to refer to y.
        EXPECT_EQ(y->storedXid(), nullptr);  // not even asked for its id
        // A real link is made so that the refused clears have something to lose. Just the sizes
        // are compared afterwards, because these objects were given no ids and the reference texts
        // are not known here.
        here.set(x.get(), y.get());
        // Even a single end, which a clearer empties whatever it names, must stay as it is when
        // the partner handed in is of the wrong class: the class check comes before the clearing.
        here.clear(x.get(), wrong.get());
        here.clear(stranger.get(), y.get());
        EXPECT_EQ(here.state(x.get()).size(), 1u);
        EXPECT_EQ(there.state(y.get()).size(), 1u);
    });
}

// The lambda replaces the numeric suffix of each generated test by the name of its pair, so a
// failure can be traced to a row, and a single pair can be run with a filter.
INSTANTIATE_TEST_SUITE_P(EveryPair, Pairs, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

// Picks the rows that have a single end and turns them so that it is always b. Operation_method is
// taken as it stands; Instance_componentInstance, whose a is single, comes out with its ends
// exchanged; ModelElement_constraint, with two lists, is left out.
std::vector<Pair> withASingleEnd() {
    std::vector<Pair> out;
    for (const Pair& pair : kPairs)
        if (pair.a.single || pair.b.single) out.push_back(pair.a.single ? Pair{pair.name, pair.b, pair.a} : pair);
    return out;
}

// b is the single end. No setter looks at a former partner: a single end set again names the
// new one while the old keeps its reference, and a clearer empties the single end whatever it
// named, from either end.
class SingleEnds : public ::testing::TestWithParam<Pair> {};

// Links one object at the single end to two partners in turn, then clears with the first, which
// the single end no longer names. The outcome must be the same whichever end's functions are used.
TEST_P(SingleEnds, KeepNoFormerPartnerAndAreClearedWhateverTheyNamed) {
    // Relies on the order that withASingleEnd sets up. Inside this test the local name many hides
    // the function template of the same name.
    const End &many = GetParam().a, &single = GetParam().b;
    for (bool fromSingle : {true, false}) {
        SCOPED_TRACE(fromSingle ? "from the single end" : "from the list end");
        Owned s(UMLCreate(single.className)), first(UMLCreate(many.className)), second(UMLCreate(many.className));
        s->setXid("s1");
        first->setXid("m1");
        second->setXid("m2");
        // The order matters: first is linked before second, so the single end has to finish on m2.
        // Each partner takes part in one set only, which is why each list holds one entry.
        for (ZEL_BaseObj* m : {first.get(), second.get()}) {
            if (fromSingle) single.set(s.get(), m);
            else many.set(m, s.get());
        }
        // The state is now lopsided: s names m2 alone, while both lists name s1. The setter did
        // not visit first when it was replaced.
        EXPECT_EQ(single.state(s.get()), Texts{"anid=m2"});
        EXPECT_EQ(many.state(first.get()), Texts{"anid=s1"});
        EXPECT_EQ(many.state(second.get()), Texts{"anid=s1"});
        // Clears with first although s names m2. The single end is emptied all the same, and first
        // loses its entry, but second is not touched and goes on naming s1 with nothing pointing
        // back.
        if (fromSingle) single.clear(s.get(), first.get());
        else many.clear(first.get(), s.get());
        EXPECT_EQ(single.state(s.get()), Texts{});
        EXPECT_EQ(many.state(first.get()), Texts{});
        EXPECT_EQ(many.state(second.get()), Texts{"anid=s1"});
    }
}

// The pair names can be used again because the suite name differs, and they survive the exchange
// of ends, since withASingleEnd copies the name along with them.
INSTANTIATE_TEST_SUITE_P(EveryPair, SingleEnds, ::testing::ValuesIn(withASingleEnd()),
                         [](const auto& info) { return std::string(info.param.name); });

// A single end that is set again names the new partner; the old one keeps its reference
// until the client clears it, and clearing empties a single end whatever it named.
TEST(PairEnds, ASingleEndIsReplacedAndClearedWhateverItNamed) {
    // Covers the same rule through the member functions of the typed classes instead of the flat
    // functions, on two Class objects that are in turn the resident of one ElementResidence.
    Owned residence(UMLCreate("ElementResidence")), first(UMLCreate("Class")), second(UMLCreate("Class"));
    first->setXid("m1");
    second->setXid("m2");
    auto& r = as<uml::ElementResidence>(residence);
    // After the first call the residence names m1, after the second m2. The list of first is left
    // with its entry, so the counts below are 1 and 1 although the residence names just one of
    // them.
    r.setResident_and_inverse(first.get());
    r.setResident_and_inverse(second.get());
    EXPECT_STREQ(r.getResident_ref(), "anid=m2");
    EXPECT_EQ(as<uml::ModelElement>(first).getElementResidence().Count(), 1);
    EXPECT_EQ(as<uml::ModelElement>(second).getElementResidence().Count(), 1);
    // The call starts from the list end, with the partner that has been replaced. The residence
    // goes from "anid=m2" to null, and the counts become 0 for first and still 1 for second.
    as<uml::ModelElement>(first).clearElementResidence_and_inverse(residence.get());
    EXPECT_EQ(r.getResident_ref(), nullptr);
    EXPECT_EQ(as<uml::ModelElement>(first).getElementResidence().Count(), 0);
    EXPECT_EQ(as<uml::ModelElement>(second).getElementResidence().Count(), 1);
}

}  // namespace
