// State machines, their vertices, transitions, guards and events: exact texts in both naming
// forms, the scalar values through both readers, and what reading leaves to the parts.
#include <string>
#include <vector>

#include "tests/uml/BehaviorTestSupport.h"

using namespace umltest;

namespace {

// Checks how state machines, their vertices, transitions, guards and events are written and read
// back. The writing tests use tables whose rows hold a builder, a form (0 long, 1 short) and the
// exact text expected; the ids a builder refers to are registered with target beforehand. The
// reading tests send each document through readBoth, so both readers have to agree on null and
// empty texts, numbers, flags and references. Further tests fix what reading leaves undone, such
// as back references, and which feature tags and class names an object recognises.
const std::string kLong = "Behavioral_Elements.State_Machines.";

}  // namespace

// Each row gives a description, a builder, the form and the exact text. The builder is stored as a
// function and runs inside expectTexts, so every object starts fresh. Unless another id is passed,
// make names the object X..1, which is why that id recurs in the texts.
TEST_F(WithTable, ExactTextsOfVerticesAndGuards) {
    // These ids must be registered before expectTexts runs the builders, since the builders refer
    // to them by plain id.
    target("t1");
    target("p1");
    target("p2");
    target("c1");
    const std::vector<TextCase> cases = {
        {"a new pseudostate, long form", [] { return make("Pseudostate"); }, 0,
         "<" + kLong + "Pseudostate xmi.id = 'X..1' >\n" + kNoName0 + "  <" + kLong +
             "Pseudostate.kind xmi.value = \"initial\" />\n</" + kLong + "Pseudostate>\n"},
        {"a new pseudostate, short form: the kind on a line of its own", [] { return make("Pseudostate"); }, 1,
         "<UML:Pseudostate xmi.id = 'X..1' \n" + kUnnamed + "\n  kind = 'initial' />\n"},
        {"a guard: its expression always an element, before its references",
         [] {
             // A new guard already holds its expression, so the builder fills the existing one
             // instead of creating it. The id is set by hand because it appears in the expected
             // text.
             return made<uml::Guard>("Guard", [](uml::Guard& g) {
                 g.getExpression()->setXid("b1");  // a reader gives a held value an id
                 g.getExpression()->setLanguage("OCL");
                 g.getExpression()->setBody("x > 0");
                 // The transition is a reference and is therefore written after the expression,
                 // which is a held value.
                 g.setTransition_ref("t1");
             });
         },
         0,
         "<" + kLong + "Guard xmi.id = 'X..1' >\n" + kNoName0 + "  <" + kLong +
             "Guard.expression>\n"
             "    <Foundation.Data_Types.BooleanExpression xmi.id = 'b1' >\n"
             "      <Foundation.Data_Types.Expression.language>OCL</Foundation.Data_Types.Expression.language>\n"
             "      <Foundation.Data_Types.Expression.body>x &gt; 0</Foundation.Data_Types.Expression.body>\n"
             "    </Foundation.Data_Types.BooleanExpression>\n"
             "  </" + kLong + "Guard.expression>\n"
             "  <" + kLong + "Guard.transition>\n"
             "    <" + kLong + "Transition xmi.idref = 't1'/>\n"
             "  </" + kLong + "Guard.transition>\n"
             "</" + kLong + "Guard>\n"},
        {"a guard with an empty expression, short form: never closed at once",
         [] {
             // Neither language nor body is set, yet the expression is still written with two
             // empty attributes. Because the guard thus has a child element, its start tag has to
             // stay open even in the short form.
             return made<uml::Guard>("Guard", [](uml::Guard& g) { g.getExpression()->setXid("b1"); });
         },
         1,
         "<UML:Guard xmi.id = 'X..1' \n" + kUnnamed +
             ">\n"
             "  <UML:Guard.expression>\n"
             "    <UML:BooleanExpression xmi.id = 'b1' \n"
             "      language = '' body = '' />\n"
             "  </UML:Guard.expression>\n"
             "</UML:Guard>\n"},
        {"a composite state's flag, long form", [] { return make("CompositeState"); }, 0,
         "<" + kLong + "CompositeState xmi.id = 'X..1' >\n" + kNoName0 + "  <" + kLong +
             "CompositeState.isConcurrent xmi.value = \"false\"/>\n</" + kLong + "CompositeState>\n"},
        {"a composite state's flag, short form", [] { return make("CompositeState"); }, 1,
         "<UML:CompositeState xmi.id = 'X..1' \n" + kUnnamed + "\n  isConcurrent = 'false' />\n"},
        {"an object flow state, long form",
         [] {
             return made<uml::ObjectFlowState>("ObjectFlowState", [](uml::ObjectFlowState& s) {
                 // The flag is a value and comes first in the text, followed by the two references
                 // in the order parameter, type.
                 s.setIsSynch(true);
                 s.getParameter().AddRefTo("p1");
                 s.setType_ref("c1");
             });
         },
         0,
         "<Behavioral_Elements.Activity_Graphs.ObjectFlowState xmi.id = 'X..1' >\n" + kNoName0 +
             "  <Behavioral_Elements.Activity_Graphs.ObjectFlowState.isSynch xmi.value = \"true\"/>\n"
             "  <Behavioral_Elements.Activity_Graphs.ObjectFlowState.parameter>\n"
             "    <Foundation.Core.Parameter xmi.idref = 'p1'/>\n"
             "  </Behavioral_Elements.Activity_Graphs.ObjectFlowState.parameter>\n"
             "  <Behavioral_Elements.Activity_Graphs.ObjectFlowState.type>\n"
             "    <Foundation.Core.Classifier xmi.idref = 'c1'/>\n"
             "  </Behavioral_Elements.Activity_Graphs.ObjectFlowState.type>\n"
             "</Behavioral_Elements.Activity_Graphs.ObjectFlowState>\n"},
        {"an object flow state, short form: the flag, later its references on one line",
         [] {
             return made<uml::ObjectFlowState>("ObjectFlowState", [](uml::ObjectFlowState& s) {
                 // In the short form the flag and the references each start a new line, and the
                 // blank after the flag's closing quote remains at the end of its line. Both
                 // parameters share one attribute, with type beside it.
                 s.setIsSynch(true);
                 s.getParameter().AddRefTo("p1");
                 s.getParameter().AddRefTo("p2");
                 s.setType_ref("c1");
             });
         },
         1,
         "<UML:ObjectFlowState xmi.id = 'X..1' \n" + kUnnamed +
             "\n  isSynch = 'true' "
             "\n  parameter = 'p1 p2' type = 'c1' />\n"},
        {"a synch state's bound, long form",
         [] { return made<uml::SynchState>("SynchState", [](uml::SynchState& s) { s.setBound(-1); }); }, 0,
         "<" + kLong + "SynchState xmi.id = 'X..1' >\n" + kNoName0 + "  <" + kLong + "SynchState.bound>-1</" + kLong +
             "SynchState.bound>\n</" + kLong + "SynchState>\n"},
        {"a synch state's bound, short form",
         [] { return made<uml::SynchState>("SynchState", [](uml::SynchState& s) { s.setBound(-1); }); }, 1,
         "<UML:SynchState xmi.id = 'X..1' \n" + kUnnamed + "\n  bound = '-1' />\n"},
        {"a stub state's null text, long form: an empty element", [] { return make("StubState"); }, 0,
         "<" + kLong + "StubState xmi.id = 'X..1' >\n" + kNoName0 + "  <" + kLong + "StubState.referenceState></" +
             kLong + "StubState.referenceState>\n</" + kLong + "StubState>\n"},
        {"a stub state's null text, short form: an empty attribute", [] { return make("StubState"); }, 1,
         "<UML:StubState xmi.id = 'X..1' \n" + kUnnamed + "\n  referenceState = '' />\n"},
        {"a stub state's markup: escaped in the element, the apostrophe only in the attribute",
         [] { return made<uml::StubState>("StubState", [](uml::StubState& s) { s.setReferenceState("a&b's"); }); },
         1, "<UML:StubState xmi.id = 'X..1' \n" + kUnnamed + "\n  referenceState = 'a&amp;b&apos;s' />\n"},
        {"a stub state's text with a tab: not simple, so an element and an empty line",
         [] { return made<uml::StubState>("StubState", [](uml::StubState& s) { s.setReferenceState("a\tb&"); }); },
         1,
         "<UML:StubState xmi.id = 'X..1' \n" + kUnnamed +
             "\n  >\n"
             "  <UML:StubState.referenceState>a&#x0009;b&amp;</UML:StubState.referenceState>\n"
             "</UML:StubState>\n"},
    };
    expectTexts(cases, table_);
}

// Null and empty are different states here. The long form writes null as an empty element, which
// reads back as an empty text, so null does not survive that trip. The short form writes an empty
// attribute, which the readers skip, so null does survive it.
TEST(StubStates, ANullTextReadsAsEmptyFromTheElementAndStaysNullFromTheEmptyAttribute) {
    Owned state = make("StubState");
    // Returns the getter's pointer without keeping the object alive. In the calls below, the
    // object just read lives until the comparison has finished, so the result must not be stored
    // for later.
    auto text = [](const Owned& s) { return as<uml::StubState>(s).getReferenceState(); };
    EXPECT_STREQ(text(readDom(written(*state, 0))), "");
    EXPECT_STREQ(text(readSax(written(*state, 0))), "");
    for (Owned& read : readBoth(written(*state, 1))) EXPECT_EQ(text(read), nullptr);
    // The ampersand must be escaped once on writing and decoded once on reading: a&b becomes
    // a&amp;b and then a&b again.
    as<uml::StubState>(state).setReferenceState("a&b");
    EXPECT_NE(written(*state, 0).find(">a&amp;b</"), std::string::npos);
    for (Owned& read : readBoth(written(*state, 0))) EXPECT_STREQ(text(read), "a&b");

    // Both readers alike: an empty attribute is not read, an empty element is an empty text.
    const std::string longName = kLong + "StubState.referenceState";
    // Each pair holds a document and the text expected, with null meaning that the value was not
    // set. Emptiness is judged before trimming: a single blank passes that test and is then
    // trimmed to an empty text, while a truly empty attribute leaves null. The second row has
    // another attribute after the empty one.
    const std::pair<std::string, const char*> cases[] = {
        {"<UML:StubState xmi.id = 's' referenceState = ''/>", nullptr},
        {"<UML:StubState referenceState = '' name = 'n'/>", nullptr},
        {"<UML:StubState referenceState = ' '/>", ""},  // not empty: trimmed
        {"<UML:StubState referenceState = 'top'/>", "top"},
        {"<UML:StubState><UML:StubState.referenceState/></UML:StubState>", ""},
        {"<UML:StubState><UML:StubState.referenceState xmi.value = ''/></UML:StubState>", ""},
        {"<UML:StubState><" + longName + "></" + longName + "></UML:StubState>", ""},
    };
    for (const auto& [xml, expected] : cases) {
        for (Owned& read : readBoth(xml)) {
            ASSERT_NE(read, nullptr) << xml;
            // Null and empty need separate checks, because treating them as equal would hide
            // exactly the difference this table is about.
            if (expected) EXPECT_STREQ(text(read), expected) << xml;
            else EXPECT_EQ(text(read), nullptr) << xml;
        }
    }
    // The event-driven reader's store operation itself, under each name.
    Owned stub = make("StubState");
    // True means that the name is known, not that something was stored: the value is still null
    // afterwards.
    EXPECT_TRUE(stub->storeValue(u"referenceState", u"", nullptr));
    EXPECT_EQ(text(stub), nullptr);
    EXPECT_TRUE(stub->storeValue(u"referenceState", u"a", nullptr));
    // Starting from a held text shows that an empty attribute does not clear it.
    EXPECT_TRUE(stub->storeValue(u"referenceState", u"", nullptr));
    EXPECT_STREQ(text(stub), "a");  // left as it was
    // The same empty string under the element's name does replace the held "a". The name passed in
    // decides whether empty means skip or store.
    EXPECT_TRUE(stub->storeValue(u"UML:StubState.referenceState", u"", nullptr));
    EXPECT_STREQ(text(stub), "");
}

// A value given as the XML attribute of the object's element, or as its long or short
// feature element, reads the same through both readers.
struct ScalarCase {
    // Goes into the document unescaped, between apostrophes or as element content, so a case must
    // not contain markup characters or an apostrophe.
    const char* text;
    // A 32-bit integer serves both the bound and the enumeration, whose getter result is converted
    // by the caller.
    int32_t expected;
};

// Places every case in three documents and reads each with both readers. With asValueAttribute the
// feature element carries the text in xmi.value, as kind does; without it the text is the
// element's content, as for bound. The getter is a plain function pointer, so a lambda passed here
// cannot capture anything.
void expectScalars(const char* className, const char* feature, bool asValueAttribute,
                   int32_t (*value)(ZEL_BaseObj&), const std::vector<ScalarCase>& cases) {
    // The long tag is built from kLong, so this helper suits classes of the State_Machines package
    // that declare the feature themselves.
    const std::string shortTag = std::string("UML:") + className, longTag = kLong + className;
    for (const ScalarCase& c : cases) {
        auto element = [&](const std::string& tag, const std::string& featureTag) {
            const std::string inner = asValueAttribute ? "<" + featureTag + " xmi.value = '" + c.text + "'/>"
                                                       : "<" + featureTag + ">" + c.text + "</" + featureTag + ">";
            return "<" + tag + ">" + inner + "</" + tag + ">";
        };
        // For kind and "fork" these are the attribute kind on UML:Pseudostate, the child
        // UML:Pseudostate.kind, and the same pair under long names. The attribute is tried on the
        // short tag alone.
        const std::string texts[] = {
            "<" + shortTag + " " + feature + " = '" + c.text + "'/>",
            element(shortTag, shortTag + "." + feature),
            element(longTag, longTag + "." + feature),
        };
        for (const std::string& text : texts) {
            for (Owned& read : readBoth(text)) {
                // The getter dereferences the object, so a failed read has to stop here. The
                // assertion leaves this helper and skips its remaining cases.
                ASSERT_NE(read, nullptr) << text;
                EXPECT_EQ(value(*read), c.expected) << text;
            }
        }
    }
}

// Literals are compared with exact case, so "Fork" gives 0 just like "x". Since 0 is also
// "initial", an unknown literal cannot be told from that kind once it has been read.
TEST(Scalars, PseudostateKindsByTheirExactLiterals) {
    expectScalars("Pseudostate", "kind", true,
                  [](ZEL_BaseObj& o) { return int32_t(dynamic_cast<uml::Pseudostate&>(o).getKind()); },
                  {{"initial", 0}, {"join", 3}, {"fork", 4}, {"Fork", 0}, {"final", 7}, {"x", 0}});
    Owned state = make("Pseudostate");
    auto& pseudostate = as<uml::Pseudostate>(state);
    pseudostate.setKind(uml::PseudostateKind_fork);
    EXPECT_NE(written(*state, 1).find("\n  kind = 'fork' />"), std::string::npos);
    // A value outside the literals stays, is written as an empty literal and reads back as 0.
    pseudostate.setKind(static_cast<uml::_PseudostateKind>(9));
    // The setter does not check the range, so 9 stays in the object until it is written.
    EXPECT_EQ(pseudostate.getKind(), 9);
    const std::string long_ = written(*state, 0), short_ = written(*state, 1);
    EXPECT_NE(long_.find("Pseudostate.kind xmi.value = \"\" />"), std::string::npos) << long_;
    EXPECT_NE(short_.find("\n  kind = '' />"), std::string::npos) << short_;
    // The number 9 is lost in both forms. A new pseudostate also has kind 0, so the result is the
    // same whether a reader skips the empty literal or fails to match it.
    for (const std::string& text : {long_, short_})
        for (Owned& read : readBoth(text)) EXPECT_EQ(as<uml::Pseudostate>(read).getKind(), 0);
}

// Leading blanks and a sign are accepted, and reading stops at the first character that is no
// digit, so "12abc" gives 12 and "x" gives 0. Larger numbers keep their low 32 bits: 4294967297 is
// 2^32 + 1 and gives 1, 2147483648 is 2^31 and gives INT32_MIN, and 99999999999 less 23 times 2^32
// leaves 1215752191. The number therefore has to be parsed in a wider type first; clamping to 32
// bits would give other results.
TEST(Scalars, ABoundReadsLikeAtolAndWrapsBeyondThirtyTwoBits) {
    expectScalars("SynchState", "bound", false,
                  [](ZEL_BaseObj& o) { return dynamic_cast<uml::SynchState&>(o).getBound(); },
                  {{"7", 7},
                   {"  42", 42},
                   {"-1", -1},
                   {"+5", 5},
                   {"12abc", 12},
                   {"x", 0},
                   {"4294967297", 1},
                   {"4294967295", -1},
                   {"2147483648", INT32_MIN},
                   {"-4294967297", -1},
                   {"99999999999", 1215752191}});
}

// Each flag of these packages, from each place a reader takes it: true only for "true",
// compared after the trimming every other value gets.
TEST(Scalars, FlagsReadTheSameThroughBothReaders) {
    // Holds the class to create in the document, the flag's name and a getter. SubmachineState has
    // no getter of its own in the table: its row goes through CompositeState, from which it
    // inherits the flag.
    struct Flag {
        const char* className;
        const char* feature;
        bool (*value)(ZEL_BaseObj&);
    } flags[] = {
        {"CompositeState", "isConcurrent", [](ZEL_BaseObj& o) { return dynamic_cast<uml::CompositeState&>(o).isConcurrent(); }},
        {"SubmachineState", "isConcurrent", [](ZEL_BaseObj& o) { return dynamic_cast<uml::CompositeState&>(o).isConcurrent(); }},
        {"ActionState", "isDynamic", [](ZEL_BaseObj& o) { return dynamic_cast<uml::ActionState&>(o).isDynamic(); }},
        {"SubactivityState", "isDynamic", [](ZEL_BaseObj& o) { return dynamic_cast<uml::SubactivityState&>(o).isDynamic(); }},
        {"ObjectFlowState", "isSynch", [](ZEL_BaseObj& o) { return dynamic_cast<uml::ObjectFlowState&>(o).isSynch(); }},
    };
    // Near misses such as "True" and "1" count as false, not as errors. The last value has blanks
    // around it and becomes true because trimming comes before the comparison.
    const struct {
        const char* text;
        bool expected;
    } values[] = {{"true", true}, {"false", false}, {"True", false}, {"TRUE", false}, {"1", false}, {" true ", true}};
    for (const Flag& flag : flags) {
        // A feature element carries the name of the declaring class, so a submachine state takes
        // UML:CompositeState.isConcurrent. The other flags are declared by the class in their own
        // row. Wrapping the name in a string makes the comparison look at characters, not at
        // pointers.
        const std::string declaring = std::string(flag.feature) == "isConcurrent" ? "CompositeState" : flag.className;
        const std::string shortTag = std::string("UML:") + flag.className;
        const std::string feature = "UML:" + declaring + "." + flag.feature;
        for (const auto& v : values) {
            // The flag is given as an attribute, as an empty feature element, and as a feature
            // element with a line break inside. In the last one the blank content must not replace
            // the value from xmi.value, or "true" would end up false.
            const std::string texts[] = {
                "<" + shortTag + " " + flag.feature + " = '" + v.text + "'/>",
                "<" + shortTag + "><" + feature + " xmi.value = '" + v.text + "'/></" + shortTag + ">",
                // A document laid out by another tool: blank text inside the flag's element.
                "<" + shortTag + "><" + feature + " xmi.value = '" + v.text + "'>\n  </" + feature + "></" + shortTag +
                    ">",
            };
            for (const std::string& text : texts) {
                for (Owned& read : readBoth(text)) {
                    ASSERT_NE(read, nullptr) << text;
                    EXPECT_EQ(flag.value(*read), v.expected) << text;
                }
            }
        }
    }
}

// In the short form each class in the inheritance chain adds its references as one line, so the
// line breaks in the texts show where one class ends and the next begins.
TEST_F(WithTable, ReferenceAttributesOfEachClassStartTheirOwnLine) {
    // The ids are not tied to a class: v1 serves as a source, as a container and as a call event's
    // transition in different rows.
    for (const char* id : {"m1", "m2", "s1", "s2", "e1", "v1", "v2", "o1"}) target(id);
    const std::vector<TextCase> cases = {
        {"a machine's context and submachine states share one line",
         [] {
             return made<uml::StateMachine>("StateMachine", [](uml::StateMachine& m) {
                 // All three calls concern references of the machine itself, which is why context
                 // and subMachineState end up on the same line.
                 m.setContext_ref("m1");
                 m.getSubMachineState().AddRefTo("s1");
                 m.getSubMachineState().AddRefTo("s2");
             });
         },
         1, "<UML:StateMachine xmi.id = 'X..1' \n" + kUnnamed + "\n  context = 'm1' subMachineState = 's1 s2' />\n"},
        {"a transition's trigger, source and target in their order",
         [] {
             return made<uml::Transition>("Transition", [](uml::Transition& t) {
                 // Set in the reverse of the written order on purpose: the text follows the fixed
                 // order trigger, source, target and not the order of the calls.
                 t.setTarget_ref("v2");
                 t.setSource_ref("v1");
                 t.setTrigger_ref("e1");
             });
         },
         1, "<UML:Transition xmi.id = 'X..1' \n" + kUnnamed + "\n  trigger = 'e1' source = 'v1' target = 'v2' />\n"},
        {"a submachine state: values of each class first, then references of each class",
         [] {
             return made<uml::SubmachineState>("SubmachineState", [](uml::SubmachineState& s) {
                 // Four lines come from four levels of the class chain: the inherited flag, then
                 // container, then stateMachine with deferrableEvent, then submachine. The flag
                 // leads because values precede the references of all classes.
                 s.setContainer_ref("v1");
                 s.setStateMachine_ref("m1");
                 s.getDeferrableEvent().AddRefTo("e1");
                 s.setSubmachine_ref("m2");
             });
         },
         1,
         "<UML:SubmachineState xmi.id = 'X..1' \n" + kUnnamed +
             "\n  isConcurrent = 'false' "
             "\n  container = 'v1' "
             "\n  stateMachine = 'm1' deferrableEvent = 'e1' "
             "\n  submachine = 'm2' />\n"},
        {"a call event's operation after the event's own references",
         [] {
             return made<uml::CallEvent>("CallEvent", [](uml::CallEvent& e) {
                 // State and transition belong to the event and share a line; operation belongs to
                 // the call event and starts the next.
                 e.getState().AddRefTo("s1");
                 e.getTransition().AddRefTo("v1");
                 e.setOperation_ref("o1");
             });
         },
         1, "<UML:CallEvent xmi.id = 'X..1' \n" + kUnnamed + "\n  state = 's1' transition = 'v1' \n  operation = 'o1' />\n"},
        {"a call event, long form: the event's references and parts under the event's tag",
         [] {
             return made<uml::CallEvent>("CallEvent", [](uml::CallEvent& e) {
                 // State and parameter are both features of the event, yet the call event's
                 // operation stands between them in the text: the references of all classes come
                 // before the owned parts.
                 e.getState().AddRefTo("s1");
                 e.getState().AddRefTo("s2");
                 e.setOperation_ref("o1");
                 // Calling release gives up the temporary owner's claim, so the part is not
                 // deleted at the end of the statement while the collection still holds it. The
                 // explicit id X..2 keeps it apart from its owner, X..1.
                 e.getParameter().Add(make("ModelElement", "X..2").release());  // any class is taken
             });
         },
         0,
         "<" + kLong + "CallEvent xmi.id = 'X..1' >\n" + kNoName0 +
             "  <" + kLong + "Event.state>\n"
             "    <" + kLong + "State xmi.idref = 's1'/>\n"
             "    <" + kLong + "State xmi.idref = 's2'/>\n"
             "  </" + kLong + "Event.state>\n"
             "  <" + kLong + "CallEvent.operation>\n"
             "    <Foundation.Core.Operation xmi.idref = 'o1'/>\n"
             "  </" + kLong + "CallEvent.operation>\n"
             "  <" + kLong + "Event.parameter>\n"
             "    <Foundation.Core.ModelElement xmi.id = 'X..2' >\n" +
             shifted(kNoName0, "    ") +
             "    </Foundation.Core.ModelElement>\n"
             "  </" + kLong + "Event.parameter>\n"
             "</" + kLong + "CallEvent>\n"},
    };
    expectTexts(cases, table_);
}

// A state whose deferred events are all simple lists them in one attribute; one that is not
// moves the whole list into the element, and the start tag is then not closed at once.
TEST_F(WithTable, DeferredEventsAreOneAttributeOrOneElement) {
    target("e1");
    target("e2");
    target("e3");
    Owned state = make("SimpleState");
    // This object is not built by expectTexts, so the table in which e1 to e3 are registered is
    // attached by hand.
    state->setRefTable(table_);
    auto& deferred = as<uml::State>(state).getDeferrableEvent();
    for (const char* id : {"e1", "e2", "e3"}) deferred.AddRefTo(id);
    EXPECT_EQ(written(*state, 1), "<UML:SimpleState xmi.id = 'X..1' \n" + kUnnamed + "\n  deferrableEvent = 'e1 e2 e3' />\n");
    // One uuid is enough to move the three plain ids as well; the order in which they were added
    // is kept.
    deferred.AddRefTo("uuid=e-4");
    // With the list gone the state has no attribute line left, so the bracket directly follows the
    // name part. A stub state whose text moves to an element leaves an empty line there instead.
    const std::string expected = "<UML:SimpleState xmi.id = 'X..1' \n" + kUnnamed +
                                 ">\n"
                                 "  <UML:State.deferrableEvent>\n"
                                 "    <UML:Event xmi.idref = 'e1'/>\n"
                                 "    <UML:Event xmi.idref = 'e2'/>\n"
                                 "    <UML:Event xmi.idref = 'e3'/>\n"
                                 "    <UML:Event xmi.uuidref = 'e-4'/>\n"
                                 "  </UML:State.deferrableEvent>\n"
                                 "</UML:SimpleState>\n";
    EXPECT_EQ(written(*state, 1), expected);
    // Reading and writing again must reproduce the text exactly, which also shows that both kinds
    // of reference keep their order and spelling.
    for (Owned& read : readBoth(expected, table_)) EXPECT_EQ(written(*read, 1), expected);
}

// A single reference keeps the first id of an attribute's list and the last reference of a
// feature element; an element without children leaves it as it was.
TEST(Reading, SingleReferencesOfEachClass) {
    // Each row gives the class, the attribute name, the feature element's tag and the getter.
    // SimpleState uses the tag of State, which declares stateMachine; the other rows use a tag of
    // their own class.
    expectSingleReferencesRead({
        {"SimpleState", "stateMachine", "UML:State.stateMachine",
         [](ZEL_BaseObj& o) { return dynamic_cast<uml::State&>(o).getStateMachine_ref(); }},
        {"SubmachineState", "submachine", "UML:SubmachineState.submachine",
         [](ZEL_BaseObj& o) { return dynamic_cast<uml::SubmachineState&>(o).getSubmachine_ref(); }},
        {"CallEvent", "operation", "UML:CallEvent.operation",
         [](ZEL_BaseObj& o) { return dynamic_cast<uml::CallEvent&>(o).getOperation_ref(); }},
        {"SignalEvent", "signal", "UML:SignalEvent.signal",
         [](ZEL_BaseObj& o) { return dynamic_cast<uml::SignalEvent&>(o).getSignal_ref(); }},
        {"Transition", "source", "UML:Transition.source",
         [](ZEL_BaseObj& o) { return dynamic_cast<uml::Transition&>(o).getSource_ref(); }},
        {"ObjectFlowState", "type", "UML:ObjectFlowState.type",
         [](ZEL_BaseObj& o) { return dynamic_cast<uml::ObjectFlowState&>(o).getType_ref(); }},
        {"Partition", "activityGraph", "UML:Partition.activityGraph",
         [](ZEL_BaseObj& o) { return dynamic_cast<uml::Partition&>(o).getActivityGraph_ref(); }},
    });
}

// The owner never names itself in its parts, and the readers never make a link two-sided:
// each end comes only from its own element.
TEST_F(WithTable, ReadingSetsNoBackReferenceAndLeavesOneSidedLinksOneSided) {
    // Combines nesting with one explicit link. The machine owns a top state and a transition, the
    // top state owns an internal transition and a pseudostate, and t1 owns a guard. Besides that,
    // p1 lists t1 as outgoing while t1 itself names no source.
    const std::string text =
        "<UML:StateMachine xmi.id = 'm1'>"
        "<UML:StateMachine.top><UML:CompositeState xmi.id = 's1'>"
        "<UML:State.internalTransition><UML:Transition xmi.id = 'i1'/></UML:State.internalTransition>"
        "<UML:CompositeState.subvertex><UML:Pseudostate xmi.id = 'p1' outgoing = 't1'/></UML:CompositeState.subvertex>"
        "</UML:CompositeState></UML:StateMachine.top>"
        "<UML:StateMachine.transitions><UML:Transition xmi.id = 't1' trigger = 'e1'>"
        "<UML:Transition.guard><UML:Guard xmi.id = 'g1'/></UML:Transition.guard>"
        "</UML:Transition></UML:StateMachine.transitions>"
        "</UML:StateMachine>";
    for (Owned& read : readBoth(text, table_)) {
        auto& machine = as<uml::StateMachine>(read);
        // Item counts from 1 and its result is dereferenced at once, so the collection must be
        // known to hold an element first.
        ASSERT_EQ(machine.getTop().Count(), 1);
        auto& top = dynamic_cast<uml::CompositeState&>(*machine.getTop().Item(1));
        // Ownership is visible from the machine down to the state, but the state does not name its
        // machine. Code that walks upwards from a part has to set these references itself after
        // reading.
        EXPECT_EQ(top.getStateMachine_ref(), nullptr);
        auto& internal = dynamic_cast<uml::Transition&>(*top.getInternalTransition().Item(1));
        EXPECT_EQ(internal.getState_ref(), nullptr);
        auto& pseudostate = dynamic_cast<uml::Pseudostate&>(*top.getSubvertex().Item(1));
        EXPECT_EQ(pseudostate.getContainer_ref(), nullptr);
        auto& transition = dynamic_cast<uml::Transition&>(*machine.getTransitions().Item(1));
        EXPECT_EQ(transition.getStateMachine_ref(), nullptr);
        EXPECT_EQ(transition.getSource_ref(), nullptr);  // the vertex lists it; it names no source
        // The vertex's side of the link is kept although the transition's side stays null, so the
        // two ends may disagree after reading.
        EXPECT_EQ(pseudostate.getOutgoing().Count(), 1);
        // No element with the id e1 exists in this document, and the reference is kept all the
        // same.
        EXPECT_STREQ(transition.getTrigger_ref(), "anid=e1");
        EXPECT_EQ(dynamic_cast<uml::Guard&>(*transition.getGuard().Item(1)).getTransition_ref(), nullptr);
    }
}

// A state's classifiers in state are reached only through the collection: no form writes
// them, no reader takes them, although the kind test reports a reference.
TEST_F(WithTable, ClassifiersInStateAreNeverWrittenOrRead) {
    target("k1");
    Owned state = make("State");
    state->setRefTable(table_);
    as<uml::State>(state).getClassifierInState().AddRefTo("k1");
    // The bare feature name would occur in an attribute as well as in a long or short tag, so a
    // single search covers each way of writing it.
    for (int32_t form : {0, 1, -1}) EXPECT_EQ(written(*state, form).find("classifierInState"), std::string::npos);
    EXPECT_EQ(state->getSubElementKind(u"UML:State.classifierInState"), ZEL_BaseObj::NonCompositeRef);
    // k1 is registered in the table, so the refusal is due to the feature and not to an unknown
    // id.
    EXPECT_FALSE(state->storeReference(u"UML:State.classifierInState", u"xmi.idref", u"k1"));
    EXPECT_FALSE(state->storeValue(u"classifierInState", u"k1", nullptr));
    // Offers the reference as an attribute and as an element at once; a count of 0 shows that
    // neither was taken.
    const std::string text = "<UML:State classifierInState = 'k1'><UML:State.classifierInState>"
                             "<UML:ClassifierInState xmi.idref = 'k1'/></UML:State.classifierInState></UML:State>";
    for (Owned& read : readBoth(text, table_)) EXPECT_EQ(as<uml::State>(read).getClassifierInState().Count(), 0);
}

TEST(Kinds, ChildElementsAndTypeTests) {
    // The tag has to name the declaring class, so a final state knows UML:State.entry but not
    // UML:FinalState.entry. A base class does not know the features of its subclasses, as
    // CompositeState with submachine shows. The prefix is compared with exact case too: "uml:" is
    // unknown.
    expectKinds({
        {"StateMachine", u"UML:StateMachine.context", ZEL_BaseObj::NonCompositeRef},
        {"StateMachine", u"Behavioral_Elements.State_Machines.StateMachine.top", ZEL_BaseObj::CompositeRef},
        {"StateVertex", u"UML:StateVertex.incoming", ZEL_BaseObj::NonCompositeRef},
        {"Transition", u"UML:Transition.effect", ZEL_BaseObj::CompositeRef},
        {"Guard", u"UML:Guard.expression", ZEL_BaseObj::ClassValuedAtt},
        {"FinalState", u"UML:State.entry", ZEL_BaseObj::CompositeRef},
        {"FinalState", u"UML:FinalState.entry", ZEL_BaseObj::UnknownKind},
        {"SubmachineState", u"UML:CompositeState.isConcurrent", ZEL_BaseObj::ScalarValuedAtt},
        {"CompositeState", u"UML:SubmachineState.submachine", ZEL_BaseObj::UnknownKind},
        {"TimeEvent", u"UML:TimeEvent.when", ZEL_BaseObj::ClassValuedAtt},
        {"ChangeEvent", u"UML:Event.parameter", ZEL_BaseObj::CompositeRef},
        {"SynchState", u"UML:SynchState.bound", ZEL_BaseObj::ScalarValuedAtt},
        {"CallState", u"UML:ActionState.dynamicArguments", ZEL_BaseObj::ClassValuedAtt},
        {"CallState", u"UML:CallState.dynamicArguments", ZEL_BaseObj::UnknownKind},
        {"Pseudostate", u"uml:Pseudostate.kind", ZEL_BaseObj::UnknownKind},
    });
    // The test holds for the class itself and its bases, with exact case. SubactivityState and
    // ActionState both have isDynamic, but neither derives from the other, so that row expects
    // false.
    struct IsA {
        const char* className;
        const char* name;
        bool expected;
    } cases[] = {
        {"StateMachine", "StateMachine", true},  {"StateMachine", "statemachine", false},
        {"ActivityGraph", "StateMachine", true}, {"CallState", "ActionState", true},
        {"CallState", "SimpleState", true},      {"CallState", "StateVertex", true},
        {"SubactivityState", "CompositeState", true}, {"SubactivityState", "ActionState", false},
        {"Pseudostate", "State", false},          {"Pseudostate", "pseudostate", false},
        {"ObjectFlowState", "State", true},       {"ClassifierInState", "Namespace", true},
        {"TimeEvent", "Event", true},             {"FinalState", "ModelElement", true},
    };
    for (const IsA& c : cases) {
        // The object is used without a null check, so each class name in the table has to be one
        // that UMLCreate accepts.
        Owned object(UMLCreate(c.className));
        EXPECT_EQ(object->isA(c.name), c.expected) << c.className << " " << c.name;
    }
}
