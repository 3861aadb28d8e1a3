// Activity graphs, partitions, the activity states and classifiers in state, and the values
// that states and events hold: exact texts, and the held values filled in place by both
// readers.
#include <string>
#include <vector>

#include "tests/uml/BehaviorTestSupport.h"

using namespace umltest;

namespace {

// The trailing dot belongs to the prefix, so a long-form tag is made by appending the class and
// feature: kGraphs + "ActionState" gives "Behavioral_Elements.Activity_Graphs.ActionState".
const std::string kGraphs = "Behavioral_Elements.Activity_Graphs.";
// Needed beside kGraphs because a tag carries the package of the class that declares the feature.
// A subactivity state is written under kGraphs, yet its isConcurrent element comes from
// CompositeState and so starts with this prefix.
const std::string kMachines = "Behavioral_Elements.State_Machines.";
// The spaces at both ends are part of the exact text: two of indent before isRoot and one after
// the last value. The line breaks around it are left to the case that uses it.
const std::string kFlags = "  isRoot = 'false' isLeaf = 'false' isAbstract = 'false' ";

// An action or subactivity state whose two held values carry the ids the readers would give.
template <class T>
Owned activityState(const char* className) {
    // T is the class whose accessors are used, not always the class that is made: "CallState" is
    // passed with T = ActionState. A name whose object is not a T makes the reference cast below
    // throw std::bad_cast.
    Owned object = make(className);
    auto& state = dynamic_cast<T&>(*object);
    // Fixed ids let the expected texts below be literals. The helpers dynamicShare0 and
    // dynamicElements1 spell the same 'a1' and 'm1', so a change here has to be made in both of
    // them too.
    state.getDynamicArguments()->setXid("a1");
    state.getDynamicMultiplicity()->setXid("m1");
    return object;
}

// What an action state writes of its own, under the given tags, in each form.
std::string dynamicShare0(const std::string& tag) {
    // The argument is a complete tag without angle brackets, such as kGraphs + "ActionState". In
    // form 0 the flag is an element of its own and therefore stands here. The empty language and
    // body are still written as open and close pairs, and a multiplicity without ranges keeps a
    // separate closing line.
    return "  <" + tag + ".isDynamic xmi.value = \"false\"/>\n"
           "  <" + tag + ".dynamicArguments>\n"
           "    <Foundation.Data_Types.ArgListsExpression xmi.id = 'a1' >\n"
           "      <Foundation.Data_Types.Expression.language></Foundation.Data_Types.Expression.language>\n"
           "      <Foundation.Data_Types.Expression.body></Foundation.Data_Types.Expression.body>\n"
           "    </Foundation.Data_Types.ArgListsExpression>\n"
           "  </" + tag + ".dynamicArguments>\n"
           "  <" + tag + ".dynamicMultiplicity>\n"
           "    <Foundation.Data_Types.Multiplicity xmi.id = 'm1' >\n"
           "    </Foundation.Data_Types.Multiplicity>\n"
           "  </" + tag + ".dynamicMultiplicity>\n";
}

// The short-form counterpart of dynamicShare0. It leaves out isDynamic, because form 1 writes the
// flag as an attribute in the start tag, which each case spells before calling this. The space
// before the line break after 'a1' is part of the compared text.
std::string dynamicElements1(const std::string& tag) {
    return "  <" + tag + ".dynamicArguments>\n"
           "    <UML:ArgListsExpression xmi.id = 'a1' \n"
           "      language = '' body = '' />\n"
           "  </" + tag + ".dynamicArguments>\n"
           "  <" + tag + ".dynamicMultiplicity>\n"
           "    <UML:Multiplicity xmi.id = 'm1' />\n"
           "  </" + tag + ".dynamicMultiplicity>\n";
}

// The caller gets the only handle to the new partition and must release() it when adding it to a
// graph, as the two-partition case does.
Owned partition(const char* id, const char* name) {
    Owned object = make("Partition", id);
    as<uml::Partition>(object).setName(name);
    return object;
}

}  // namespace

// Each case pairs a function that builds an object with a form number and the full text expected,
// so a single changed space or line break fails it. Form 1 uses UML: tags and attributes, form 0
// uses package-qualified tags with features as elements, and form -1 uses UML: tags but still
// writes features as elements.
TEST_F(WithTable, ExactTextsOfActivityGraphsAndTheirStates) {
    // These are the ids that the cases refer to: c1 and c2 as contents, g1 as the activity graph,
    // k1 as a type, s1 and s2 as states. A new case with another reference needs its id added
    // here.
    for (const char* id : {"c1", "c2", "g1", "k1", "s1", "s2"}) target(id);
    // Cases that do not set an id expect 'X..1' on the outer object, while nested parts and held
    // values are given ids of their own.
    const std::vector<TextCase> cases = {
        {"a graph without partitions closes at once", [] { return make("ActivityGraph"); }, 1,
         "<UML:ActivityGraph xmi.id = 'X..1' \n" + kUnnamed + "/>\n"},
        {"two partitions in their order, after the machine's own parts",
         [] {
             // The partitions are added before the top state, but the expected text has
             // StateMachine.top first. The output order follows the classes, the base machine's
             // features before the graph's own, and not the order of the calls.
             Owned graph = make("ActivityGraph");
             auto& g = as<uml::ActivityGraph>(graph);
             // release() makes the temporary handle give up the pointer that goes into the
             // collection. With get() the handle would delete the partition at the end of the
             // statement and leave a dangling entry.
             g.getPartition().Add(partition("p1", "A").release());
             g.getPartition().Add(partition("p2", "B").release());
             g.getTop().Add(make("SimpleState", "s9").release());
             return graph;
         },
         1,
         "<UML:ActivityGraph xmi.id = 'X..1' \n" + kUnnamed +
             ">\n"
             "  <UML:StateMachine.top>\n"
             "    <UML:SimpleState xmi.id = 's9' \n"
             "    " + kUnnamed + "/>\n"
             "  </UML:StateMachine.top>\n"
             "  <UML:ActivityGraph.partition>\n"
             "    <UML:Partition xmi.id = 'p1' \n"
             "      name = 'A' visibility = 'public' isSpecification = 'false' />\n"
             "    <UML:Partition xmi.id = 'p2' \n"
             "      name = 'B' visibility = 'public' isSpecification = 'false' />\n"
             "  </UML:ActivityGraph.partition>\n"
             "</UML:ActivityGraph>\n"},
        {"a partition's contents and graph on one line",
         [] {
             // References are given as bare ids. The list is written in the order of the AddRefTo
             // calls, separated by one space, and shares a line with the single reference, so c1
             // then c2 gives contents = 'c1 c2' activityGraph = 'g1'.
             Owned object = make("Partition");
             auto& p = as<uml::Partition>(object);
             p.getContents().AddRefTo("c1");
             p.getContents().AddRefTo("c2");
             p.setActivityGraph_ref("g1");
             return object;
         },
         1, "<UML:Partition xmi.id = 'X..1' \n" + kUnnamed + "\n  contents = 'c1 c2' activityGraph = 'g1' />\n"},
        {"a new action state, long form", [] { return activityState<uml::ActionState>("ActionState"); }, 0,
         "<" + kGraphs + "ActionState xmi.id = 'X..1' >\n" + kNoName0 + dynamicShare0(kGraphs + "ActionState") + "</" +
             kGraphs + "ActionState>\n"},
        {"a new action state, short form: the flag and still both held values",
         [] { return activityState<uml::ActionState>("ActionState"); }, 1,
         "<UML:ActionState xmi.id = 'X..1' \n" + kUnnamed + "\n  isDynamic = 'false' >\n" +
             dynamicElements1("UML:ActionState") + "</UML:ActionState>\n"},
        {"a new action state, negative form: nothing lost",
         [] { return activityState<uml::ActionState>("ActionState"); }, -1,
         "<UML:ActionState xmi.id = 'X..1' >\n"
         "  <UML:ModelElement.name></UML:ModelElement.name>\n"
         "  <UML:ModelElement.visibility xmi.value = \"public\" />\n"
         "  <UML:ModelElement.isSpecification xmi.value = \"false\"/>\n"
         "  <UML:ActionState.isDynamic xmi.value = \"false\"/>\n"
         "  <UML:ActionState.dynamicArguments>\n"
         "    <UML:ArgListsExpression xmi.id = 'a1' >\n"
         "      <UML:Expression.language></UML:Expression.language>\n"
         "      <UML:Expression.body></UML:Expression.body>\n"
         "    </UML:ArgListsExpression>\n"
         "  </UML:ActionState.dynamicArguments>\n"
         "  <UML:ActionState.dynamicMultiplicity>\n"
         "    <UML:Multiplicity xmi.id = 'm1' >\n"
         "    </UML:Multiplicity>\n"
         "  </UML:ActionState.dynamicMultiplicity>\n"
         "</UML:ActionState>\n"},
        {"a call state: the action state's features under the action state's names",
         [] { return activityState<uml::ActionState>("CallState"); }, 1,
         "<UML:CallState xmi.id = 'X..1' \n" + kUnnamed + "\n  isDynamic = 'false' >\n" +
             dynamicElements1("UML:ActionState") + "</UML:CallState>\n"},
        {"a subactivity state: the flags of its bases, then its own",
         [] { return activityState<uml::SubactivityState>("SubactivityState"); }, 1,
         "<UML:SubactivityState xmi.id = 'X..1' \n" + kUnnamed + "\n  isConcurrent = 'false' \n  isDynamic = 'false' >\n" +
             dynamicElements1("UML:SubactivityState") + "</UML:SubactivityState>\n"},
        {"a subactivity state, long form", [] { return activityState<uml::SubactivityState>("SubactivityState"); }, 0,
         "<" + kGraphs + "SubactivityState xmi.id = 'X..1' >\n" + kNoName0 + "  <" + kMachines +
             "CompositeState.isConcurrent xmi.value = \"false\"/>\n" + dynamicShare0(kGraphs + "SubactivityState") +
             "</" + kGraphs + "SubactivityState>\n"},
        {"a classifier in state: its type and states on one line after the classifier's",
         [] {
             // The states are referred to before the type is set, yet type is written first. This
             // shows again that call order matters only within one list, here s1 before s2.
             Owned object = make("ClassifierInState");
             auto& c = as<uml::ClassifierInState>(object);
             c.getInState().AddRefTo("s1");
             c.getInState().AddRefTo("s2");
             c.setType_ref("k1");
             return object;
         },
         1, "<UML:ClassifierInState xmi.id = 'X..1' \n" + kUnnamed + "\n" + kFlags + "\n  type = 'k1' inState = 's1 s2' />\n"},
        {"a time event is never closed at once",
         [] {
             // The event holds its time expression from the start, so the test only gives it an
             // id. Even with an empty language and body the expression is written as a nested
             // element, which is why the start tag ends in ">" and not "/>".
             Owned event = make("TimeEvent");
             as<uml::TimeEvent>(event).getWhen()->setXid("w1");
             return event;
         },
         1,
         "<UML:TimeEvent xmi.id = 'X..1' \n" + kUnnamed +
             ">\n"
             "  <UML:TimeEvent.when>\n"
             "    <UML:TimeExpression xmi.id = 'w1' \n"
             "      language = '' body = '' />\n"
             "  </UML:TimeEvent.when>\n"
             "</UML:TimeEvent>\n"},
        {"a change event's expression before the extension block and the references",
         [] {
             // The case fixes three positions: the held expression, then the XMI.extension block,
             // then the Event.state reference. The block starts at column zero although its
             // neighbours are indented by two, and the extension id e7 appears in it as an
             // xmi.idref.
             Owned event = make("ChangeEvent");
             event->setExtensionID("e7");
             as<uml::ChangeEvent>(event).getChangeExpression()->setXid("b1");
             as<uml::ChangeEvent>(event).getState().AddRefTo("s1");
             return event;
         },
         0,
         "<" + kMachines + "ChangeEvent xmi.id = 'X..1' >\n" + kNoName0 + "  <" + kMachines +
             "ChangeEvent.changeExpression>\n"
             "    <Foundation.Data_Types.BooleanExpression xmi.id = 'b1' >\n"
             "      <Foundation.Data_Types.Expression.language></Foundation.Data_Types.Expression.language>\n"
             "      <Foundation.Data_Types.Expression.body></Foundation.Data_Types.Expression.body>\n"
             "    </Foundation.Data_Types.BooleanExpression>\n"
             "  </" + kMachines + "ChangeEvent.changeExpression>\n"
             "<XMI.extension xmi.extender = 'Korvane.Dav.1' xmi.extenderID = 'korvane'>\n"
             "<XMI.reference xmi.idref = 'e7'/>\n"
             "</XMI.extension>\n"
             "  <" + kMachines + "Event.state>\n"
             "    <" + kMachines + "State xmi.idref = 's1'/>\n"
             "  </" + kMachines + "Event.state>\n"
             "</" + kMachines + "ChangeEvent>\n"},
    };
    // The table goes along with the cases because several of them write references to the ids
    // registered at the top of the test.
    expectTexts(cases, table_);
}

// A held value is read into the member the object holds, by the DOM reader from the feature
// element's first element and by the event-driven reader in place; a feature element
// without an element leaves the member as it was.
TEST(HeldValues, AreFilledInPlaceByBothReaders) {
    // The accessor is a plain function pointer, which works because none of the lambdas captures
    // anything. Each one casts to the class that declares the member and returns it as the common
    // base, so one loop can serve unrelated classes.
    struct Case {
        const char* className;
        const char* featureTag;
        ZEL_BaseObj* (*member)(ZEL_BaseObj&);
        const char* value;     // the nested element
        const char* expected;  // in what the member then writes in the short form
    } cases[] = {
        {"ActionState", "UML:ActionState.dynamicArguments",
         [](ZEL_BaseObj& o) -> ZEL_BaseObj* { return dynamic_cast<uml::ActionState&>(o).getDynamicArguments(); },
         "<UML:ArgListsExpression body = '(a, b)'/>", "body = '(a, b)'"},
        {"CallState", "UML:ActionState.dynamicMultiplicity",
         [](ZEL_BaseObj& o) -> ZEL_BaseObj* { return dynamic_cast<uml::ActionState&>(o).getDynamicMultiplicity(); },
         "<UML:Multiplicity><UML:Multiplicity.range><UML:MultiplicityRange lower = '1' upper = '5'/>"
         "</UML:Multiplicity.range></UML:Multiplicity>",
         "lower = '1' upper = '5'"},
        {"SubactivityState", "UML:SubactivityState.dynamicArguments",
         [](ZEL_BaseObj& o) -> ZEL_BaseObj* { return dynamic_cast<uml::SubactivityState&>(o).getDynamicArguments(); },
         "<UML:ArgListsExpression language = 'x'/>", "language = 'x'"},
        {"SubactivityState", "Behavioral_Elements.Activity_Graphs.SubactivityState.dynamicMultiplicity",
         [](ZEL_BaseObj& o) -> ZEL_BaseObj* { return dynamic_cast<uml::SubactivityState&>(o).getDynamicMultiplicity(); },
         "<Foundation.Data_Types.Multiplicity><Foundation.Data_Types.Multiplicity.range>"
         "<Foundation.Data_Types.MultiplicityRange><Foundation.Data_Types.MultiplicityRange.upper>9"
         "</Foundation.Data_Types.MultiplicityRange.upper></Foundation.Data_Types.MultiplicityRange>"
         "</Foundation.Data_Types.Multiplicity.range></Foundation.Data_Types.Multiplicity>",
         "upper = '9'"},
        {"TimeEvent", "UML:TimeEvent.when",
         [](ZEL_BaseObj& o) -> ZEL_BaseObj* { return dynamic_cast<uml::TimeEvent&>(o).getWhen(); },
         "<UML:TimeExpression body = '10 ms'/>", "body = '10 ms'"},
        {"ChangeEvent", "UML:ChangeEvent.changeExpression",
         [](ZEL_BaseObj& o) -> ZEL_BaseObj* { return dynamic_cast<uml::ChangeEvent&>(o).getChangeExpression(); },
         "<UML:BooleanExpression body = 'x'/>", "body = 'x'"},
        {"Guard", "UML:Guard.expression",
         [](ZEL_BaseObj& o) -> ZEL_BaseObj* { return dynamic_cast<uml::Guard&>(o).getExpression(); },
         "<UML:BooleanExpression body = 'ok'/>", "body = 'ok'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // The outer tag is in the UML: form in every case, while the feature tag may be
        // package-qualified, as in the second SubactivityState case. That case therefore also
        // checks that a long feature name is accepted inside a short class tag.
        const std::string tag = std::string("UML:") + c.className, feature = c.featureTag;
        // The second feature element holds no element: the member keeps the first's value.
        const std::string text = "<" + tag + "><" + feature + ">" + c.value + "</" + feature + "><" + feature +
                                 ">text</" + feature + "><" + feature + "/></" + tag + ">";
        // For the ActionState case the text has one dynamicArguments element with body = '(a, b)',
        // a second holding only the word "text", and a third that is empty. Either of the last two
        // would wipe the body if a reader reset the member on entering the feature.
        for (Owned& read : readBoth(text)) {
            ASSERT_NE(read, nullptr);
            ZEL_BaseObj* member = c.member(*read);
            ASSERT_NE(member, nullptr);
            const std::string value = written(*member, 1);
            // A search is enough and an exact comparison would not do: the nested values in the
            // input carry no xmi.id, so the text must not depend on what ids they have after
            // reading.
            EXPECT_NE(value.find(c.expected), std::string::npos) << value;
        }
        // Under the name of a call state's own tag a feature element is nobody's.
        const std::string foreign = "<" + tag + "><UML:CallState.dynamicArguments>" + c.value +
                                    "</UML:CallState.dynamicArguments></" + tag + ">";
        // The same value under UML:CallState.dynamicArguments must not reach the member in any
        // case. This includes CallState itself, whose arguments are read under
        // UML:ActionState.dynamicArguments, the tag of the class that declares them.
        for (Owned& read : readBoth(foreign)) EXPECT_EQ(written(*c.member(*read), 1).find(c.expected), std::string::npos);
    }
}

// A partition read inside its graph names no graph unless its own element does.
TEST_F(WithTable, PartitionsAreTheGraphsPartsAndNameItOnlyThemselves) {
    // Four children test four outcomes: p1 names no graph, p2 gives two ids for a single
    // reference, k is a class that is not a partition, and NoSuchClass cannot be made and is
    // dropped. That leaves three parts.
    const std::string text =
        "<UML:ActivityGraph xmi.id = 'g1'><UML:ActivityGraph.partition>"
        "<UML:Partition xmi.id = 'p1'/><UML:Partition xmi.id = 'p2' activityGraph = 'g1 g2'/><UML:Class xmi.id = 'k'/>"
        "<UML:NoSuchClass/></UML:ActivityGraph.partition></UML:ActivityGraph>";
    for (Owned& read : readBoth(text, table_)) {
        auto& parts = as<uml::ActivityGraph>(read).getPartition();
        ASSERT_EQ(parts.Count(), 3);  // any class the library makes is taken
        // Items are counted from 1. A reference that was never set is a null pointer and not an
        // empty string, hence the comparison with nullptr; being inside g1 does not set it.
        EXPECT_EQ(dynamic_cast<uml::Partition&>(*parts.Item(1)).getActivityGraph_ref(), nullptr);
        // A single reference keeps the first id of a list, so 'g1 g2' becomes g1. It is stored
        // with the prefix "anid=", although the attribute holds the bare id.
        EXPECT_STREQ(dynamic_cast<uml::Partition&>(*parts.Item(2)).getActivityGraph_ref(), "anid=g1");
        EXPECT_STREQ(parts.Item(3)->getClassType(), "Class");
        // The table handed to the reader must also reach the nested parts, not just the outermost
        // object.
        EXPECT_EQ(parts.Item(1)->getRefTable(), table_);
        // The unset reference is left out of the output altogether, so writing p1 does not bring
        // in a graph that its own element never named.
        EXPECT_EQ(written(*parts.Item(1), 1).find("activityGraph"), std::string::npos);
    }
}
