// Actions, action sequences, arguments and the action kinds: their exact texts in both naming
// forms, the references of the kinds, and what the two readers take back, down to sequences
// nested a thousand deep.
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/xmltext/XmlText.h"
#include "tests/uml/BehaviorTestSupport.h"
#include "uml/UmlFlat.h"

using namespace umltest;

namespace {

// An action of the class whose held expressions have ids: the DOM reader gives one to an
// expression that has none, so only these write the same text once read back.
Owned action(const char* className, const char* id = "X..1") {
    // The ids r1, t1 and s1 are the same for every action made here, also for those nested in a
    // sequence. The expected texts below spell them out again, so both must change together.
    Owned object = withId(className, id);
    auto& a = as<uml::Action>(object);
    a.getRecurrence()->setXid("r1");
    a.getTarget()->setXid("t1");
    a.getScript()->setXid("s1");
    return object;
}

// The three expressions of such an action, at the indentation of its features.
std::string expressions1(const std::string& in = "  ") {
    // With the default two blanks the feature's tag stands at 2, the expression at 4 and its
    // attribute line at 6. Recurrence, target, script is the order of writing. The blank before
    // the line break after the id belongs to the text.
    std::string out;
    for (auto [feature, kind, id] : {std::tuple{"recurrence", "IterationExpression", "r1"},
                                     std::tuple{"target", "ObjectSetExpression", "t1"},
                                     std::tuple{"script", "ActionExpression", "s1"}})
        out += in + "<UML:Action." + feature + ">\n" + in + "  <UML:" + kind + " xmi.id = '" + id + "' \n" + in +
               "    language = '' body = '' />\n" + in + "</UML:Action." + feature + ">\n";
    return out;
}

// Form 0 writes language and body as elements of their own, even when empty, where form 1 has
// attributes. The indentation is fixed, so this serves only an action at the top of its text.
std::string expression0(const char* feature, const char* kind, const char* id) {
    const std::string tag = std::string("Behavioral_Elements.Common_Behavior.Action.") + feature;
    return "  <" + tag + ">\n    <Foundation.Data_Types." + kind + " xmi.id = '" + id +
           "' >\n"
           "      <Foundation.Data_Types.Expression.language></Foundation.Data_Types.Expression.language>\n"
           "      <Foundation.Data_Types.Expression.body></Foundation.Data_Types.Expression.body>\n"
           "    </Foundation.Data_Types." + kind + ">\n  </" + tag + ">\n";
}

// An action's own values in form 0: the flag stands between the target and the script.
std::string actionValues0(const char* flag = "false") {
    // The flag's value stands in double quotes although the ids around it have apostrophes. In
    // form 1 the flag is not among these elements but in the opening tag.
    return expression0("recurrence", "IterationExpression", "r1") + expression0("target", "ObjectSetExpression", "t1") +
           "  <Behavioral_Elements.Common_Behavior.Action.isAsynchronous xmi.value = \"" + flag + "\"/>\n" +
           expression0("script", "ActionExpression", "s1");
}

// The value expression comes with the new argument and only gets its id here, for the same reason
// as the expressions of an action.
Owned argument(const char* id, const char* valueId) {
    Owned object = withId("Argument", id);
    as<uml::Argument>(object).getValue()->setXid(valueId);
    return object;
}

// An action with two arguments, in a sequence after a nested sequence holding a call action.
Owned sequence() {
    // Each part is passed on with release. Without it the local handle would destroy the part at
    // the end of its statement or of the function, while the collection still pointed to it.
    Owned outer = action("ActionSequence", "q1");
    auto& o = as<uml::ActionSequence>(outer);
    o.getActualArgument().Add(argument("a1", "v1").release());
    o.getActualArgument().Add(argument("a2", "v2").release());
    // The inner sequence gets its call action first, because the handle is empty once inner has
    // been released into the outer one.
    Owned inner = action("ActionSequence", "q2");
    as<uml::ActionSequence>(inner).getAction().Add(action("CallAction", "c1").release());
    o.getAction().Add(inner.release());
    // This action comes after the nested sequence, so the expected text also shows that a nested
    // body is closed before the next action starts.
    o.getAction().Add(action("TerminateAction", "e1").release());
    return outer;
}

// Written for the top level. The sequence's text moves it right with shifted, since its arguments
// stand at four blanks there.
std::string argumentText1(const char* id, const char* valueId) {
    return std::string("<UML:Argument xmi.id = '") + id +
           "' \n"
           "  name = '' visibility = 'public' isSpecification = 'false' >\n"
           "  <UML:Argument.value>\n"
           "    <UML:Expression xmi.id = '" + valueId +
           "' \n"
           "      language = '' body = '' />\n"
           "  </UML:Argument.value>\n"
           "</UML:Argument>\n";
}

// The number after a builder is the naming form, repeated as the last digit of the case's name.
// Form 1 has the short UML: names with plain values as attributes; form 0 spells out the packages
// and gives each plain value an element.
const std::vector<TextCase> kTexts = {
    // The attribute list holds the flag; the three expressions always open a body.
    {"Action1", [] { return action("Action"); }, 1,
     "<UML:Action xmi.id = 'X..1' \n" + kNoName1 + "  isAsynchronous = 'false' >\n" + expressions1() +
         "</UML:Action>\n"},
    {"Action0", [] { return action("Action"); }, 0,
     "<Behavioral_Elements.Common_Behavior.Action xmi.id = 'X..1' >\n" + kNoName0 + actionValues0() +
         "</Behavioral_Elements.Common_Behavior.Action>\n"},
    {"AsynchronousAction0",
     [] {
         // Differs from Action0 in a single word of the text, the value of the flag.
         Owned object = action("Action");
         as<uml::Action>(object).setIsAsynchronous(true);
         return object;
     },
     0,
     "<Behavioral_Elements.Common_Behavior.Action xmi.id = 'X..1' >\n" + kNoName0 + actionValues0("true") +
         "</Behavioral_Elements.Common_Behavior.Action>\n"},
    // A kind with nothing of its own is an action under its own element name; its features
    // keep the names of the classes that declare them.
    {"DestroyAction1", [] { return action("DestroyAction"); }, 1,
     "<UML:DestroyAction xmi.id = 'X..1' \n" + kNoName1 + "  isAsynchronous = 'false' >\n" + expressions1() +
         "</UML:DestroyAction>\n"},
    {"DestroyAction0", [] { return action("DestroyAction"); }, 0,
     "<Behavioral_Elements.Common_Behavior.DestroyAction xmi.id = 'X..1' >\n" + kNoName0 + actionValues0() +
         "</Behavioral_Elements.Common_Behavior.DestroyAction>\n"},
    {"Argument1", [] { return argument("a1", "v1"); }, 1, argumentText1("a1", "v1")},
    {"Argument0", [] { return argument("a1", "v1"); }, 0,
     "<Behavioral_Elements.Common_Behavior.Argument xmi.id = 'a1' >\n" + kNoName0 +
         "  <Behavioral_Elements.Common_Behavior.Argument.value>\n"
         "    <Foundation.Data_Types.Expression xmi.id = 'v1' >\n"
         "      <Foundation.Data_Types.Expression.language></Foundation.Data_Types.Expression.language>\n"
         "      <Foundation.Data_Types.Expression.body></Foundation.Data_Types.Expression.body>\n"
         "    </Foundation.Data_Types.Expression>\n"
         "  </Behavioral_Elements.Common_Behavior.Argument.value>\n"
         "</Behavioral_Elements.Common_Behavior.Argument>\n"},
    // The action's own arguments come before the sequence's actions, each in collection order.
    {"ActionSequence1", &sequence, 1,
     "<UML:ActionSequence xmi.id = 'q1' \n" + kNoName1 + "  isAsynchronous = 'false' >\n" + expressions1() +
         "  <UML:Action.actualArgument>\n" + shifted(argumentText1("a1", "v1"), "    ") +
         shifted(argumentText1("a2", "v2"), "    ") +
         "  </UML:Action.actualArgument>\n"
         "  <UML:ActionSequence.action>\n"
         "    <UML:ActionSequence xmi.id = 'q2' \n" +
         shifted(kNoName1, "    ") + "      isAsynchronous = 'false' >\n" + expressions1("      ") +
         "      <UML:ActionSequence.action>\n"
         "        <UML:CallAction xmi.id = 'c1' \n" +
         shifted(kNoName1, "        ") + "          isAsynchronous = 'false' >\n" + expressions1("          ") +
         "        </UML:CallAction>\n"
         "      </UML:ActionSequence.action>\n"
         "    </UML:ActionSequence>\n"
         "    <UML:TerminateAction xmi.id = 'e1' \n" +
         shifted(kNoName1, "    ") + "      isAsynchronous = 'false' >\n" + expressions1("      ") +
         "    </UML:TerminateAction>\n"
         "  </UML:ActionSequence.action>\n"
         "</UML:ActionSequence>\n"},
};

}  // namespace

TEST(ActionTexts, NewObjectsAreWrittenAndTakenBackByBothReaders) { expectTexts(kTexts, nullptr); }

// A new action's expressions have no id: each is written without one, in both forms.
TEST(ActionTexts, ANewActionWritesItsThreeExpressionsWithoutIds) {
    // Made directly with UMLCreate, because action would give the expressions their ids.
    Owned object(UMLCreate("Action"));
    const std::string short_ = written(*object, 1), long_ = written(*object, 0);
    // In the short text the search goes on from the last hit, so the three kinds must also stand
    // in this order; the long text only has to contain them. After a miss the position is npos and
    // the remaining kinds are reported missing as well.
    size_t at = 0;
    for (const char* kind : {"IterationExpression", "ObjectSetExpression", "ActionExpression"}) {
        // The blank and line break straight after the kind leave no room for an id, so a match
        // proves that none was written.
        at = short_.find(std::string("<UML:") + kind + " \n", at);
        EXPECT_NE(at, std::string::npos) << kind << "\n" << short_;
        EXPECT_NE(long_.find(std::string("<Foundation.Data_Types.") + kind + " >\n"), std::string::npos) << long_;
    }
    EXPECT_EQ(long_.find("xmi.id = 'X"), std::string::npos);  // not even the action's own
    // This would be the flag's element form; in the short text the flag may stand in the attribute
    // list only.
    EXPECT_EQ(short_.find("isAsynchronous xmi.value"), std::string::npos);
}

// A kind's one reference goes on a line of its own after the action's attribute list when
// simple, else to an element after the action's references; without one it writes neither.
TEST_F(WithTable, ActionKindReferencesAreAnAttributeOrAnElement) {
    target("o1");
    // The flat setter and getter are held as pointers, so one loop can drive three features of
    // different classes. The feature is both the attribute's name and the last part of the
    // element's name; target and package name the child that carries the reference.
    struct Case {
        const char* className;
        const char* feature;
        const char* target;
        const char* targetPackage;
        void (*set)(ZEL_BaseObj*, const char*);
        const char* (*get)(ZEL_BaseObj*);
    } cases[] = {
        {"CallAction", "operation", "Operation", "Foundation.Core", &setOperation_ref, &getOperation_ref},
        {"CreateAction", "instantiation", "Classifier", "Foundation.Core", &setInstantiation_ref,
         &getInstantiation_ref},
        {"SendAction", "signal", "Signal", "Behavioral_Elements.Common_Behavior", &setSignal_ref, &getSignal_ref},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        Owned object = action(c.className);
        // The original uses the fixture's table, the same one that readBoth is given for the
        // copies further down.
        object->setRefTable(table_);
        // The head stops after the flag, before the closing bracket, so that the texts below can
        // go on either with the bracket or with a reference.
        const std::string name = c.className, head = "<UML:" + name + " xmi.id = 'X..1' \n" + kNoName1 +
                                                     "  isAsynchronous = 'false' ";
        const std::string tail = "</UML:" + name + ">\n";
        // With no reference set, the tag closes right after the flag and nothing follows the
        // script.
        EXPECT_EQ(written(*object, 1), head + ">\n" + expressions1() + tail);

        // A bare id counts as simple. It is stored with a prefix, as anid=o1, which is what the
        // copies must return below.
        c.set(object.get(), "o1");
        // The head ends in a blank, so a blank remains before the line break and the reference
        // begins the next line; for a call action that line is operation = 'o1' and the bracket.
        const std::string simple = head + "\n  " + c.feature + " = 'o1' >\n" + expressions1() + tail;
        const std::string element0 = "Behavioral_Elements.Common_Behavior." + name + "." + c.feature;
        // Must be taken before the next set replaces the reference, because the loop at the end
        // reads this text back and expects o1 in it.
        const std::string long_ = written(*object, 0);
        EXPECT_EQ(written(*object, 1), simple);
        // Form 0 uses an element even for a simple id. The searched text runs on to the action's
        // own closing tag, which proves that the reference is the last feature written.
        EXPECT_NE(long_.find("  <" + element0 + ">\n    <" + c.targetPackage + "." + c.target +
                             " xmi.idref = 'o1'/>\n  </" + element0 + ">\n</Behavioral_Elements.Common_Behavior." +
                             name + ">\n"),
                  std::string::npos)
            << long_;

        // A reference by uuid is not simple, so form 1 turns to an element as well. The expected
        // head no longer has the attribute: the second set has replaced the first and not added to
        // it.
        c.set(object.get(), "uuid=u-o");
        const std::string element1 = "UML:" + name + "." + c.feature;
        const std::string withElement = head + ">\n" + expressions1() + "  <" + element1 + ">\n    <UML:" + c.target +
                                        " xmi.uuidref = 'u-o'/>\n  </" + element1 + ">\n" + tail;
        EXPECT_EQ(written(*object, 1), withElement);

        // Each text goes with the form it was written in and the reference it must yield. Both
        // readers have to store the same prefixed text and write the same characters again.
        for (auto [text, form, stored] : {std::tuple{simple, 1, "anid=o1"}, std::tuple{long_, 0, "anid=o1"},
                                          std::tuple{withElement, 1, "uuid=u-o"}})
            for (Owned& read : readBoth(text, table_)) {
                EXPECT_STREQ(c.get(read.get()), stored);
                EXPECT_EQ(written(*read, form), text);
            }
    }
}

// A reference read from an element keeps the last child, from an attribute the first id.
TEST(ActionKindReading, TheLastReferenceElementAndTheFirstIdOfAnAttribute) {
    // A null in stored means that the text must leave no reference. In the third case the blanks
    // around o1 are dropped, and the empty reference element after it does not clear what the
    // attribute gave. The href is kept whole, file and id together.
    struct Case {
        const char* text;
        const char* (*get)(ZEL_BaseObj*);
        const char* stored;
    } cases[] = {
        {"<UML:CreateAction><UML:CreateAction.instantiation><UML:Classifier xmi.idref = 'k1'/>"
         "<UML:Classifier xmi.idref = 'k2'/></UML:CreateAction.instantiation></UML:CreateAction>",
         &getInstantiation_ref, "anid=k2"},
        {"<UML:CreateAction instantiation = 'k1 k2'/>", &getInstantiation_ref, "anid=k1"},
        {"<UML:CallAction operation = ' o1 '><UML:CallAction.operation/></UML:CallAction>", &getOperation_ref,
         "anid=o1"},
        {"<Behavioral_Elements.Common_Behavior.SendAction><Behavioral_Elements.Common_Behavior.SendAction.signal>"
         "<Behavioral_Elements.Common_Behavior.Signal xml:link = 'simple' href = 'S.xml|s1'/>"
         "</Behavioral_Elements.Common_Behavior.SendAction.signal></Behavioral_Elements.Common_Behavior.SendAction>",
         &getSignal_ref, "href=S.xml|s1"},
        {"<UML:SendAction signal = ''/>", &getSignal_ref, nullptr},
    };
    for (const Case& c : cases)
        for (Owned& read : readBoth(c.text)) {
            // An empty attribute gives a null pointer and not an empty string, so this case needs
            // a check of its own.
            if (c.stored) EXPECT_STREQ(c.get(read.get()), c.stored) << c.text;
            else EXPECT_EQ(c.get(read.get()), nullptr) << c.text;
        }
}

TEST(ActionReading, AttributesAndReferenceElementsOfTheAction) {
    // The same action, once with attributes and once with elements. An attribute keeps its first
    // id and an element its last child, hence q1 stands first in one text and last in the other.
    // The stimuli are a collection and keep all three ids; the double blank after s1 makes no
    // empty entry.
    const char* texts[] = {
        "<UML:Action isAsynchronous = 'true' actionSequence = 'q1 q2' stimulus = 's1  s2 s3'/>",
        "<UML:Action><UML:Action.isAsynchronous xmi.value = 'true'/><UML:Action.actionSequence>"
        "<UML:ActionSequence xmi.idref = 'q0'/><UML:ActionSequence xmi.idref = 'q1'/></UML:Action.actionSequence>"
        "<UML:Action.stimulus><UML:Stimulus xmi.idref = 's1'/><UML:Stimulus xmi.idref = 's2'/>"
        "<UML:Stimulus xmi.idref = 's3'/></UML:Action.stimulus></UML:Action>",
    };
    for (const char* text : texts)
        for (Owned& read : readBoth(text)) {
            auto& a = as<uml::Action>(read);
            EXPECT_TRUE(a.isAsynchronous()) << text;
            EXPECT_STREQ(a.getActionSequence_ref(), "anid=q1") << text;
            ASSERT_EQ(a.getStimulus().Count(), 3) << text;
            // Items count from 1, so this is the last of the three and shows that the order was
            // kept.
            EXPECT_STREQ(a.getStimulus().ItemRef(3), "anid=s3");
        }
    // Only the exact word true, as in the texts above, sets the flag. A capital letter, a digit or
    // an empty value leaves it false, without the object being refused.
    for (const char* flag : {"True", "1", ""})
        for (Owned& read : readBoth(std::string("<UML:Action><UML:Action.isAsynchronous xmi.value = '") + flag +
                                    "'/></UML:Action>"))
            EXPECT_FALSE(as<uml::Action>(read).isAsynchronous()) << flag;
}

// Parts do not learn their owner: an argument's action and an action's sequence come only
// from the part's own element.
TEST(ActionReading, PartsKeepOnlyTheOwnerTheirElementNames) {
    // The sequence lives just for this expression, so the text is all that the readers can go by.
    const std::string text = written(*sequence(), 1);
    for (Owned& read : readBoth(text)) {
        auto& s = as<uml::ActionSequence>(read);
        ASSERT_EQ(s.getActualArgument().Count(), 2);
        ASSERT_EQ(s.getAction().Count(), 2);
        // The argument a1 was read inside q1, yet its getter gives null because its own element
        // does not mention an action. The cast to a reference throws on a wrong class, which also
        // fails the test.
        EXPECT_EQ(dynamic_cast<uml::Argument&>(*s.getActualArgument().Item(1)).getAction_ref(), nullptr);
        EXPECT_EQ(dynamic_cast<uml::Action&>(*s.getAction().Item(2)).getActionSequence_ref(), nullptr);
        EXPECT_STREQ(s.getAction().Item(2)->getClassType(), "TerminateAction");
        // Cast by pointer, so that a wrong class gives null and the assertion can stop the test
        // before inner is used.
        auto* inner = dynamic_cast<uml::ActionSequence*>(s.getAction().Item(1));
        ASSERT_NE(inner, nullptr);
        ASSERT_EQ(inner->getAction().Count(), 1);
        EXPECT_STREQ(inner->getAction().Item(1)->getClassType(), "CallAction");
    }
    // The same nesting, but now the part has an attribute naming q. That attribute is where the
    // reference expected below comes from, not the place of the part in the collection.
    const char* named = "<UML:ActionSequence xmi.id = 'q'><UML:ActionSequence.action>"
                        "<UML:SendAction actionSequence = 'q'/></UML:ActionSequence.action></UML:ActionSequence>";
    for (Owned& read : readBoth(named)) {
        auto& part = dynamic_cast<uml::Action&>(*as<uml::ActionSequence>(read).getAction().Item(1));
        EXPECT_STREQ(part.getActionSequence_ref(), "anid=q");
    }
}

// Sequences nest as deep as a document goes: a thousand levels are written, read by both
// readers and written again the same, and destroyed.
TEST(ActionSequenceNesting, AThousandLevelsRoundTripThroughBothReaders) {
    // The depth includes the outermost sequence n0, so the loop adds 999 more and the deepest is
    // n999.
    constexpr int kDepth = 1000;
    Owned outer = withId("ActionSequence", "n0");
    // Points into the tree that outer owns and moves down one level each turn, so the tree is
    // built without recursion.
    uml::ActionSequence* innermost = &as<uml::ActionSequence>(outer);
    for (int level = 1; level < kDepth; ++level) {
        // A raw pointer without an owner until Add puts it into the sequence above.
        ZEL_BaseObj* next = UMLCreate("ActionSequence");
        next->setXid(("n" + std::to_string(level)).c_str());
        innermost->getAction().Add(next);
        innermost = &as<uml::ActionSequence>(*next);
    }
    // Every expression has an id of its own, so that what the readers make writes the same text.
    for (uml::ActionSequence* s = &as<uml::ActionSequence>(outer);;) {
        // The sequences' ids differ, so the ids made from them do too: n7 gives n7r, n7t and n7s.
        const std::string id = s->getXid();
        s->getRecurrence()->setXid((id + "r").c_str());
        s->getTarget()->setXid((id + "t").c_str());
        s->getScript()->setXid((id + "s").c_str());
        // Tested only after the ids are set, so that the innermost sequence, which has no action,
        // gets its three as well.
        if (s->getAction().Count() == 0) break;
        s = &as<uml::ActionSequence>(*s->getAction().Item(1));
    }
    // Marks the deepest level alone; finding the flag after the walk down a copy shows that the
    // walk arrived there and that values survive at this depth.
    innermost->setIsAsynchronous(true);
    // A level adds four blanks, two for the UML:ActionSequence.action element and two for the
    // sequence in it, so without a limit the line of n999 would start with 3996 blanks.
    const std::string text = written(*outer, 1);
    // Its lines stand where indentation stops, however deep.
    EXPECT_NE(text.find("\n" + std::string(2 * xmltext::kDeepestIndent, ' ') + "<UML:ActionSequence xmi.id = 'n999' "),
              std::string::npos);
    for (Owned& read : readBoth(text)) {
        ASSERT_NE(read, nullptr);
        // Starts at 1 for the outermost sequence; 999 steps down give 1000.
        int depth = 1;
        auto* s = &as<uml::ActionSequence>(read);
        // Ends at the empty innermost sequence, but also at one with more than a single action, in
        // which case the depth checked below comes out too small.
        while (s->getAction().Count() == 1) {
            s = dynamic_cast<uml::ActionSequence*>(s->getAction().Item(1));
            // Has to stand inside the loop, since the loop's condition uses s again.
            ASSERT_NE(s, nullptr);
            ++depth;
        }
        EXPECT_EQ(depth, kDepth);
        EXPECT_TRUE(s->isAsynchronous());
        EXPECT_EQ(written(*read, 1), text);
    }
}

TEST(ActionBackEnds, AreKnownButNeitherWrittenNorRead) {
    // The set and empty functions work on the object in memory, through the class itself. They are
    // functions of the case because the message is a collection, tested by its count, while the
    // other four are single references tested for null.
    struct Case {
        const char16_t* element;
        void (*set)(uml::Action&);
        bool (*empty)(uml::Action&);
    } cases[] = {
        {u"UML:Action.state1", [](uml::Action& a) { a.setState1_ref("uuid=back"); },
         [](uml::Action& a) { return a.getState1_ref() == nullptr; }},
        {u"Behavioral_Elements.Common_Behavior.Action.state2", [](uml::Action& a) { a.setState2_ref("uuid=back"); },
         [](uml::Action& a) { return a.getState2_ref() == nullptr; }},
        {u"UML:Action.transition", [](uml::Action& a) { a.setTransition_ref("uuid=back"); },
         [](uml::Action& a) { return a.getTransition_ref() == nullptr; }},
        {u"UML:Action.state3", [](uml::Action& a) { a.setState3_ref("uuid=back"); },
         [](uml::Action& a) { return a.getState3_ref() == nullptr; }},
        {u"UML:Action.message", [](uml::Action& a) { a.getMessage().AddRefTo("uuid=back"); },
         [](uml::Action& a) { return a.getMessage().Count() == 0; }},
    };
    for (const Case& c : cases) {
        const std::string element = xmltext::toNarrow(c.element);
        SCOPED_TRACE(element);
        Owned object(UMLCreate("UninterpretedAction"));
        // Known means a reference kind and not UnknownKind. The object is an UninterpretedAction,
        // so the answer also shows that a kind inherits these features from Action.
        EXPECT_EQ(object->getSubElementKind(c.element), ZEL_BaseObj::NonCompositeRef);
        c.set(as<uml::Action>(object));
        // The reference holds the word back, so a plain search for it finds any trace of the
        // reference, whatever attribute or element it might have been written to.
        for (int32_t form : {0, 1}) EXPECT_EQ(written(*object, form).find("back"), std::string::npos);
        // The part after the last dot, in either naming form: UML:Action.state1 gives state1.
        const std::string attribute = element.substr(element.rfind('.') + 1);
        // Offers the reference in both ways at once, b2 as an attribute and b1 as a child element.
        // Afterwards neither may be found in what the readers made.
        const std::string text = "<UML:UninterpretedAction " + attribute + " = 'b2'><" + element +
                                 "><UML:X xmi.idref = 'b1'/></" + element + "></UML:UninterpretedAction>";
        for (Owned& read : readBoth(text)) EXPECT_TRUE(c.empty(as<uml::Action>(read)));
        // Asked directly, the object refuses too: storing by the element's name and storing by the
        // attribute's name both return false.
        EXPECT_FALSE(object->storeReference(c.element, u"xmi.idref", u"b3"));
        EXPECT_FALSE(object->storeValue(xmltext::toWide(attribute.c_str()).c_str(), u"b4", nullptr));
    }
}

TEST(ActionKinds, TheKindOfEachChildElement) {
    using K = ZEL_BaseObj;
    // A feature is known under the class that declares it, in both naming forms, and to the
    // classes derived from that one. So an ActionSequence knows UML:Action.script, while a plain
    // Action does not know UML:ActionSequence.action and an Argument knows neither. Owned parts
    // are CompositeRef, held expressions ClassValuedAtt, the flag and the name ScalarValuedAtt.
    expectKinds({
        {"Action", u"UML:Action.actualArgument", K::CompositeRef},
        {"Action", u"Behavioral_Elements.Common_Behavior.Action.actionSequence", K::NonCompositeRef},
        {"Action", u"UML:Action.stimulus", K::NonCompositeRef},
        {"Action", u"UML:Action.recurrence", K::ClassValuedAtt},
        {"Action", u"UML:Action.target", K::ClassValuedAtt},
        {"Action", u"UML:Action.isAsynchronous", K::ScalarValuedAtt},
        {"Action", u"UML:Action.script", K::ClassValuedAtt},
        {"Action", u"UML:ModelElement.name", K::ScalarValuedAtt},
        {"Action", u"UML:ActionSequence.action", K::UnknownKind},
        {"ActionSequence", u"UML:ActionSequence.action", K::CompositeRef},
        {"ActionSequence", u"UML:Action.script", K::ClassValuedAtt},
        {"Argument", u"UML:Argument.action", K::NonCompositeRef},
        {"Argument", u"Behavioral_Elements.Common_Behavior.Argument.value", K::ClassValuedAtt},
        {"Argument", u"UML:Action.script", K::UnknownKind},
        {"SendAction", u"UML:SendAction.signal", K::NonCompositeRef},
        {"SendAction", u"Behavioral_Elements.Common_Behavior.SendAction.signal", K::NonCompositeRef},
        {"SendAction", u"UML:Action.stimulus", K::NonCompositeRef},
        {"CallAction", u"UML:CallAction.operation", K::NonCompositeRef},
        {"CallAction", u"UML:SendAction.signal", K::UnknownKind},
        {"CreateAction", u"UML:CreateAction.instantiation", K::NonCompositeRef},
        {"ReturnAction", u"UML:Action.actualArgument", K::CompositeRef},
    });
}

TEST(ActionKinds, TypeTestsAndPackageName) {
    const char* kinds[] = {"CallAction", "CreateAction", "DestroyAction", "ReturnAction", "SendAction",
                           "TerminateAction", "UninterpretedAction", "ActionSequence"};
    for (const char* kind : kinds) {
        Owned object(UMLCreate(kind));
        // The first list must all be true and the second all false; action in small letters is
        // among the latter because the test of a type heeds case.
        expectIsA(*object, {kind, "Action", "ModelElement", "Element", "ZEL_BaseObj"}, {"Argument", "Stimulus", "action"});
        // Among the eight names isA may be true for the object's own and no other, as the kinds
        // derive from Action and not from each other.
        for (const char* other : kinds)  // never another kind
            EXPECT_EQ(object->isA(other), std::strcmp(other, kind) == 0) << kind << " " << other;
        // Lowers the first letter alone, CallAction to callAction, which must already be enough
        // for a no.
        std::string lower = kind;
        lower[0] = char(lower[0] - 'A' + 'a');
        EXPECT_FALSE(object->isA(lower.c_str()));
        EXPECT_STREQ(object->getClassType(), kind);
        // The package name is the innermost one only, without the Behavioral_Elements that the
        // long element names put before it.
        EXPECT_STREQ(as<uml::Element>(object).getPackageName(), "Common_Behavior");
    }
}

// The flat functions take the class and what derives from it, and nothing else.
TEST(ActionFlat, FunctionsTakeTheirClassAndTheKindsBelowIt) {
    Owned plain(UMLCreate("Action")), call(UMLCreate("CallAction")), send(UMLCreate("SendAction"));
    Owned sequence_(UMLCreate("ActionSequence")), argument_(UMLCreate("Argument"));
    // A handle of another class gives null and no failure.
    EXPECT_EQ(getTarget_Action(argument_.get()), nullptr);
    // The pointers are compared, so the function must return the expression that the action holds
    // and not a copy.
    EXPECT_EQ(getTarget_Action(call.get()), as<uml::Action>(call).getTarget());
    EXPECT_EQ(getTarget(call.get()), nullptr);  // the flow's
    EXPECT_EQ(getAction(plain.get()), nullptr);
    EXPECT_EQ(getAction(sequence_.get()), &as<uml::ActionSequence>(sequence_).getAction());
    // The operation belongs to the call action; a send action is its sibling and not a kind of it.
    EXPECT_EQ(getOperation(send.get()), nullptr);
    EXPECT_EQ(getValue_Argument(argument_.get()), as<uml::Argument>(argument_).getValue());
    EXPECT_EQ(getValue_Argument(plain.get()), nullptr);
    // The low byte of 256 is zero, so a flag cut down to one byte would come out false. Any
    // nonzero number has to count as true and is read back as 1.
    setIsAsynchronous(send.get(), 256);
    EXPECT_EQ(isAsynchronous(send.get()), 1);
    // An argument has no such flag; the answer is 0, the same as for a flag that is not set.
    EXPECT_EQ(isAsynchronous(argument_.get()), 0);
    setAction_Argument_ref(argument_.get(), "q1");
    // A plain action has no reference to an action, so this call has to return without effect.
    setAction_Argument_ref(plain.get(), "q1");
    EXPECT_STREQ(getAction_Argument_ref(argument_.get()), "anid=q1");
    EXPECT_EQ(getAction_Argument(argument_.get()), nullptr);  // no table

    // Of the buffer, only as much as it holds; no terminator when the text does not fit.
    setSignal_ref(send.get(), "s");
    char buffer[8];
    // Filled with a known letter, so that bytes the function did not write can be told from those
    // it did.
    std::memset(buffer, 'x', sizeof buffer);
    // The stored text is anid=s, six characters. That full length is returned although only four
    // fit, so a caller can tell that the text was cut.
    EXPECT_EQ(VBgetSignal_ref(send.get(), buffer, 4), 6);
    // The length is given because the buffer has no terminator: after the four copied characters
    // the fifth is still the x from before.
    EXPECT_EQ(std::string(buffer, 5), "anidx");
    // The wrong class and, in the next check, a reference that is not set both give a length of 0.
    EXPECT_EQ(VBgetSignal_ref(call.get(), buffer, 8), 0);
    EXPECT_EQ(VBgetState1_ref(plain.get(), buffer, 8), 0);

    // The pair functions ask the handle's class first.
    Owned signal(UMLCreate("Signal"));
    // The call action is not a send action, so the function must stop before it reaches the other
    // side. The signal then has no send action in its collection, and no id has been made for it
    // either.
    setSignal_and_inverse(call.get(), signal.get());
    EXPECT_EQ(as<uml::Signal>(signal).getSendAction().Count(), 0);
    EXPECT_EQ(signal->storedXid(), nullptr);
}
