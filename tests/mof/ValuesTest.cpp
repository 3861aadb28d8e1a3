// The MOF classes that hold any values: constraints with their expression, constants with
// their value, tags with their list of values. Texts in both naming forms, both readers,
// and who owns each value.
#include <string>
#include <vector>

#include "mof/MofFlat.h"
#include "runtime/CorbaValueFunctions.h"
#include "tests/mof/MofTestSupport.h"

using namespace moftest;

namespace {


// The caller gets an any made with new and no test here deletes one, so each result has to be
// handed to something that takes ownership: a constraint's setter, a tag's value list or
// storeValue.
CORBA_Any* longAny(int32_t value) {
    auto* any = new CORBA_Any;
    any->setLong(value);
    return any;
}
CORBA_Any* stringAny(const char* text) {
    auto* any = new CORBA_Any;
    any->setString(text);
    return any;
}

// An any as its kind and value, to compare values read back with those written.
std::string described(const SimpleCollMemberBase* member) {
    // The cast gives null both for a null member and for a member of some other type, so either
    // shows up as "no any" in a failed comparison instead of crashing the test.
    auto* any = dynamic_cast<const CORBA_Any*>(member);
    if (!any) return "no any";
    switch (any->getTp()) {
    case CORBA_Any::anyLong: return "long " + std::to_string(any->getLong());
    case CORBA_Any::anyString: return "string " + std::string(any->getString());
    // Wide text is narrowed so that expected values can be written as plain strings. The kind
    // stays in the prefix, so a wstring never compares equal to a string with the same text.
    case CORBA_Any::anyWString: return "wstring " + xmltext::toNarrow(any->getWString());
    // An any that is still empty ends here, as does a kind without a case above. The reading tests
    // below expect "none" for a value of an unknown type.
    default: return "none";
    }
}
// Turns a whole list into strings, so that one comparison checks the count, the order, and the
// kind and content of each value. Items are numbered from 1, so the loop runs up to and including
// Count().
std::vector<std::string> described(ZEL_SimpleColl& values) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= values.Count(); ++i) out.push_back(described(values.Item(i)));
    return out;
}

class MofValuesText : public WithTable {};

// Compares the exact text. In form 0 each feature is an element with a dotted name; in form 1 the
// names take a colon, and simple features and references move into the start tag. The expression
// stays a child element in both, because an any has its own XMI.any element.
TEST_F(MofValuesText, AConstraintWritesItsExpressionInEveryForm) {
    Owned object = create("Constraint");
    // A new constraint already holds an empty any, which is written as an XMI.any without type or
    // name. Its policy starts as immediate.
    EXPECT_EQ(written(*object, 0), "<Model.Constraint >\n" + kEmptyNames0 +
                                       "  <Model.Constraint.expression>\n"
                                       "    <XMI.any ></XMI.any>\n"
                                       "  </Model.Constraint.expression>\n"
                                       "  <Model.Constraint.language></Model.Constraint.language>\n"
                                       "  <Model.Constraint.evaluationPolicy xmi.value = \"immediate\" />\n"
                                       "</Model.Constraint>\n");
    EXPECT_EQ(written(*object, 1), "<Model:Constraint \n" + kEmptyNames1 +
                                       "  language = '' evaluationPolicy = 'immediate' >\n"
                                       "  <Model:Constraint.expression>\n"
                                       "    <XMI.any ></XMI.any>\n"
                                       "  </Model:Constraint.expression>\n"
                                       "</Model:Constraint>\n");
    enter({"m1", "m2"});
    // The id given here comes out as xmi.id = 'k1'. The object from create above has no id, and
    // its start tag shows none.
    Owned constraint = inTable("Constraint", "k1");
    auto& k = as<mof::Constraint>(constraint);
    // The expression is filled through the pointer the constraint hands out, so no setter is
    // needed. The text holds all three characters that need escaping: > & < come out as &gt; &amp;
    // &lt;.
    k.getExpression()->setString("size > 0 & size < 10");
    k.setLanguage("OCL");
    k.setEvaluationPolicy(mof::Constraint::EvaluationKind_deferred);
    k.getConstrainedElements().AddRefTo("m1");
    k.getConstrainedElements().AddRefTo("m2");
    EXPECT_EQ(written(*constraint, 1),
              "<Model:Constraint xmi.id = 'k1' \n" + kEmptyNames1 +
                  "  language = 'OCL' evaluationPolicy = 'deferred' \n"
                  "  constrainedElements = 'm1 m2' >\n"
                  "  <Model:Constraint.expression>\n"
                  "    <XMI.any xmi.type = 'string' xmi.name = ''>size &gt; 0 &amp; size &lt; 10</XMI.any>\n"
                  "  </Model:Constraint.expression>\n"
                  "</Model:Constraint>\n");
    // Replaces the string any by a long one. The constraint destroys the old any, so a pointer
    // taken from getExpression before this call must not be used after it.
    k.setExpression(longAny(-5));
    EXPECT_EQ(written(*constraint, 0),
              "<Model.Constraint xmi.id = 'k1' >\n" + kEmptyNames0 +
                  "  <Model.Constraint.expression>\n"
                  "    <XMI.any xmi.type = 'long' xmi.name = ''>-5</XMI.any>\n"
                  "  </Model.Constraint.expression>\n"
                  "  <Model.Constraint.language>OCL</Model.Constraint.language>\n"
                  "  <Model.Constraint.evaluationPolicy xmi.value = \"deferred\" />\n"
                  "  <Model.Constraint.constrainedElements>\n"
                  "    <Model.ModelElement xmi.idref = 'm1'/>\n"
                  "    <Model.ModelElement xmi.idref = 'm2'/>\n"
                  "  </Model.Constraint.constrainedElements>\n"
                  "</Model.Constraint>\n");
    // A negative form writes the value element under its long name.
    EXPECT_NE(written(*constraint, -1).find("  <Model.Constraint.expression>\n"), std::string::npos);
    // A language that is not simple goes to an element.
    k.setLanguage("O\nCL");
    // The two leading spaces matter. While language is an attribute, only one space stands between
    // it and evaluationPolicy, so this text is found only once language has left the start tag.
    EXPECT_NE(written(*constraint, 1).find("  evaluationPolicy = 'deferred' \n"), std::string::npos);
    // The line break is written as the character reference &#x000a;, so "O\nCL" stays on one line
    // of the output.
    EXPECT_NE(written(*constraint, 1).find("  <Model:Constraint.language>O&#x000a;CL</Model:Constraint.language>\n"),
              std::string::npos);
}

// Writes one constraint per expression in the three forms and reads each text back. The copy must
// agree in its expression, language, policy and reference.
TEST_F(MofValuesText, AConstraintReadsBackItsExpressionByEitherReader) {
    enter({"m1"});
    for (CORBA_Any* expression : {longAny(42), stringAny("self.size > 0")}) {
        Owned constraint = inTable("Constraint", "k1");
        auto& k = as<mof::Constraint>(constraint);
        // The constraint owns the any from here on. The plain pointer is still read below for the
        // comparison, which is valid because the constraint lives to the end of this pass and its
        // expression is not replaced.
        k.setExpression(expression);
        k.setLanguage("OCL");
        k.setEvaluationPolicy(mof::Constraint::EvaluationKind_deferred);
        k.getConstrainedElements().AddRefTo("m1");
        for (int32_t form : {0, 1, -1})
            for (Owned& read : readBoth(written(*constraint, form), table_)) {
                ASSERT_NE(read, nullptr);
                auto& copy = as<mof::Constraint>(read);
                // The copy holds an any of its own, so kind and value are compared, not pointers.
                EXPECT_EQ(described(copy.getExpression()), described(expression)) << form;
                EXPECT_STREQ(copy.getLanguage(), "OCL");
                EXPECT_EQ(copy.getEvaluationPolicy(), mof::Constraint::EvaluationKind_deferred);
                ASSERT_EQ(copy.getConstrainedElements().Count(), 1);
                // The reference was added as plain m1 and is written as m1; the collection answers
                // it with the prefix "anid=".
                EXPECT_STREQ(copy.getConstrainedElements().ItemRef(1), "anid=m1");
            }
    }
}

// The value element is written in both forms even while the any is empty, as with a constraint's
// expression.
TEST(MofValueForms, AConstantWritesItsValueAndReadsItBack) {
    Owned object = create("Constant");
    EXPECT_EQ(written(*object, 0), "<Model.Constant >\n" + kEmptyNames0 +
                                       "  <Model.Constant.value>\n"
                                       "    <XMI.any ></XMI.any>\n"
                                       "  </Model.Constant.value>\n"
                                       "</Model.Constant>\n");
    // Changes the any the constant already holds; setValue is not needed to give it a kind and a
    // number.
    as<mof::Constant>(object).getValue()->setLong(42);
    EXPECT_EQ(written(*object, 1), "<Model:Constant \n  name = '' annotation = '' >\n"
                                       "  <Model:Constant.value>\n"
                                       "    <XMI.any xmi.type = 'long' xmi.name = ''>42</XMI.any>\n"
                                       "  </Model:Constant.value>\n"
                                       "</Model:Constant>\n");
    for (int32_t form : {0, 1})
        for (Owned& read : readBoth(written(*object, form))) {
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(described(getValue(read.get())), "long 42");
        }
    // An unsigned long is kept as the signed 32-bit kind. The largest one, 4294967295, has all 32
    // bits set and so reads back as 4294967295 - 4294967296 = -1, with the kind "long".
    for (Owned& read : readBoth("<Model:Constant><Model:Constant.value><XMI.any xmi.type = 'uLong'>4294967295"
                                "</XMI.any></Model:Constant.value></Model:Constant>")) {
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(described(getValue(read.get())), "long -1");
    }
}

// Unlike a constraint or a constant, a tag starts with no value at all, so an empty list writes no
// values element in either form.
TEST(MofValueForms, ATagWritesOneValuesElementPerValue) {
    Owned object = create("Tag");
    EXPECT_EQ(written(*object, 0),
              "<Model.Tag >\n" + kEmptyNames0 + "  <Model.Tag.tagId></Model.Tag.tagId>\n</Model.Tag>\n");
    EXPECT_EQ(written(*object, 1), "<Model:Tag \n" + kEmptyNames1 + "  tagId = '' >\n</Model:Tag>\n");
    auto& tag = as<mof::Tag>(object);
    tag.setTagId("javax.jmi.substituteName");
    // The list takes over each any. The order of adding is the order of writing, and the mixed
    // kinds show that each value carries its own xmi.type.
    tag.getValues().Add(longAny(1));
    tag.getValues().Add(stringAny("Uml<Class>"));
    tag.getValues().Add(longAny(3));
    EXPECT_EQ(written(*object, 1),
              "<Model:Tag \n" + kEmptyNames1 +
                  "  tagId = 'javax.jmi.substituteName' >\n"
                  "  <Model:Tag.values>\n"
                  "    <XMI.any xmi.type = 'long' xmi.name = ''>1</XMI.any>\n"
                  "  </Model:Tag.values>\n"
                  "  <Model:Tag.values>\n"
                  "    <XMI.any xmi.type = 'string' xmi.name = ''>Uml&lt;Class&gt;</XMI.any>\n"
                  "  </Model:Tag.values>\n"
                  "  <Model:Tag.values>\n"
                  "    <XMI.any xmi.type = 'long' xmi.name = ''>3</XMI.any>\n"
                  "  </Model:Tag.values>\n"
                  "</Model:Tag>\n");
    EXPECT_EQ(written(*object, 0),
              "<Model.Tag >\n" + kEmptyNames0 +
                  "  <Model.Tag.tagId>javax.jmi.substituteName</Model.Tag.tagId>\n"
                  "  <Model.Tag.values>\n"
                  "    <XMI.any xmi.type = 'long' xmi.name = ''>1</XMI.any>\n"
                  "  </Model.Tag.values>\n"
                  "  <Model.Tag.values>\n"
                  "    <XMI.any xmi.type = 'string' xmi.name = ''>Uml&lt;Class&gt;</XMI.any>\n"
                  "  </Model.Tag.values>\n"
                  "  <Model.Tag.values>\n"
                  "    <XMI.any xmi.type = 'long' xmi.name = ''>3</XMI.any>\n"
                  "  </Model.Tag.values>\n"
                  "</Model.Tag>\n");
    // The expected list is in the order of adding, so a reader that lost, merged or reordered
    // values would fail here.
    const std::vector<std::string> values = {"long 1", "string Uml<Class>", "long 3"};
    for (int32_t form : {0, 1, -1})
        for (Owned& read : readBoth(written(*object, form))) {
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(described(as<mof::Tag>(read).getValues()), values) << form;
        }
    // A tag identifier with a tab is not simple.
    tag.setTagId("a\tb");
    EXPECT_NE(written(*object, 1).find("  <Model:Tag.tagId>a&#x0009;b</Model:Tag.tagId>\n"), std::string::npos);
    // The element name is followed by > and not by " =", so this search can match only the
    // attribute. It shows that the identifier is not written in both places.
    EXPECT_EQ(written(*object, 1).find("tagId ="), std::string::npos);
}

// A values element makes one value: by the DOM reader only when it holds an element, by the
// event-driven reader always; a value of an unknown type is an empty one for both.
TEST(MofValuesReading, EachValuesElementOfATagIsOneValue) {
    // One input with the values expected from each reader, since the two differ when a values
    // element holds no child element.
    struct Case {
        const char* inside;  // the values elements of the tag
        std::vector<std::string> dom;
        std::vector<std::string> sax;
    };
    // The first two rows show the difference: with nothing or only spaces inside, the DOM reader
    // adds no value and the event-driven one adds an empty any. The last row mixes both naming
    // forms in one tag, and the values still arrive in document order.
    const Case cases[] = {
        {"<Model:Tag.values/>", {}, {"none"}},
        {"<Model:Tag.values>  </Model:Tag.values>", {}, {"none"}},
        {"<Model:Tag.values><XMI.any xmi.type = 'float'>1.5</XMI.any></Model:Tag.values>", {"none"}, {"none"}},
        {"<Model.Tag.values><XMI.field>7</XMI.field></Model.Tag.values>", {"none"}, {"none"}},
        {"<Model:Tag.values><XMI.any xmi.type = 'wstring'>w</XMI.any></Model:Tag.values>"
         "<Model.Tag.values><XMI.any xmi.type = 'long'>-8</XMI.any></Model.Tag.values>",
         {"wstring w", "long -8"}, {"wstring w", "long -8"}},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("<Model:Tag>") + c.inside + "</Model:Tag>";
        Owned dom = readDom(text), sax = readSax(text);
        ASSERT_NE(dom, nullptr);
        ASSERT_NE(sax, nullptr);
        EXPECT_EQ(described(as<mof::Tag>(dom).getValues()), c.dom) << text;
        EXPECT_EQ(described(as<mof::Tag>(sax).getValues()), c.sax) << text;
    }
    // Reading one element twice appends: six values.
    testmodel::ParsedXml document(
        "<Model:Tag elements = 'e1'><Model:Tag.values><XMI.any xmi.type = 'long'>1</XMI.any></Model:Tag.values>"
        "<Model:Tag.values><XMI.any xmi.type = 'string'>2</XMI.any></Model:Tag.values>"
        "<Model:Tag.values><XMI.any xmi.type = 'long'>3</XMI.any></Model:Tag.values></Model:Tag>");
    Owned tag = create("Tag");
    ASSERT_TRUE(tag->internalize(document.root(), ""));
    ASSERT_TRUE(tag->internalize(document.root(), ""));
    EXPECT_EQ(as<mof::Tag>(tag).getValues().Count(), 6);
    // References append as well: 'e1' is added by each of the two reads and the repeat is not
    // dropped, which gives 2.
    EXPECT_EQ(as<mof::Tag>(tag).getElements().Count(), 2);
}

// The event-driven reader's steps for a value, one by one: a fresh value, then stored under
// the same name; storeValue with a value part appends it, with none answers true and adds nothing.
TEST(MofValuesReading, TheEventReadersStepsForAValue) {
    Owned tag = create("Tag");
    ZEL_SimpleColl& values = as<mof::Tag>(tag).getValues();
    // For a tag this makes a new any that is not yet in the list, hence the count of 0 below. It
    // joins the list only when it is stored.
    ZEL_SubstitutableBase* fresh = tag->getCVA_SB_Ptr(u"Model:Tag.values");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(values.Count(), 0);
    // The type goes in before the text, the order in which a parser meets them: first the
    // attribute, then the content. The second argument names what the first one is.
    fresh->importData(u"long", u"xmi.type");
    fresh->importData(u"12", u"XMI.any");
    EXPECT_TRUE(tag->storeCVA_SB_Attr(u"Model:Tag.values", fresh));
    EXPECT_EQ(described(values), std::vector<std::string>{"long 12"});
    EXPECT_TRUE(tag->storeValue(u"Model.Tag.values", nullptr, longAny(13)));
    EXPECT_TRUE(tag->storeValue(u"Model:Tag.values", nullptr, nullptr));
    EXPECT_EQ(described(values), (std::vector<std::string>{"long 12", "long 13"}));
    // The tag identifier is plain text and not an any, so there is no value object to hand out.
    EXPECT_EQ(tag->getCVA_SB_Ptr(u"Model:Tag.tagId"), nullptr);
    tag->getCVA_SB_Ptr(u"Model:Tag.values");  // a value made and never stored goes with the tag

    // A constraint and a constant hand out the value they hold, to be filled in place.
    Owned constraint = create("Constraint"), constant = create("Constant");
    EXPECT_EQ(constraint->getCVA_SB_Ptr(u"Model.Constraint.expression"),
              static_cast<ZEL_SubstitutableBase*>(getExpression(constraint.get())));
    EXPECT_EQ(constant->getCVA_SB_Ptr(u"Model:Constant.value"),
              static_cast<ZEL_SubstitutableBase*>(getValue(constant.get())));
    // The constraint already holds this very any, so there is nothing to store and the answer is
    // false, where the tag's store above answered true.
    EXPECT_FALSE(constraint->storeCVA_SB_Attr(u"Model:Constraint.expression", getExpression(constraint.get())));
    // Each row gives a class, a feature name in one of the two naming forms, and the kind the
    // class must answer for it. An inherited feature goes by the class that declares it, as
    // TypedElement.type does for a constant.
    expectKinds({
        {"Constraint", u"Model:Constraint.expression", ZEL_BaseObj::SubstitutedBaseAtt},
        {"Constraint", u"Model.Constraint.evaluationPolicy", ZEL_BaseObj::ScalarValuedAtt},
        {"Constraint", u"Model:Constraint.constrainedElements", ZEL_BaseObj::NonCompositeRef},
        {"Constant", u"Model.Constant.value", ZEL_BaseObj::SubstitutedBaseAtt},
        {"Constant", u"Model:TypedElement.type", ZEL_BaseObj::NonCompositeRef},
        {"Tag", u"Model.Tag.values", ZEL_BaseObj::SubstitutedBaseAtt},
        {"Tag", u"Model:Tag.tagId", ZEL_BaseObj::ScalarValuedAtt},
        {"Tag", u"Model:Tag.elements", ZEL_BaseObj::NonCompositeRef},
    });
}

// Literals must match exactly, including case. 'Deferred' ends as immediate, which is also what a
// new constraint starts with.
TEST(MofValuesReading, TheEvaluationPolicyTakesItsTwoLiteralsOnly) {
    struct Case {
        const char* text;
        mof::Constraint::_EvaluationKind expected;
    };
    const Case cases[] = {
        {"<Model:Constraint evaluationPolicy = 'deferred'/>", mof::Constraint::EvaluationKind_deferred},
        {"<Model:Constraint evaluationPolicy = 'Deferred'/>", mof::Constraint::EvaluationKind_immediate},
        {"<Model.Constraint><Model.Constraint.evaluationPolicy xmi.value = 'deferred'/></Model.Constraint>",
         mof::Constraint::EvaluationKind_deferred},
        {"<Model:Constraint><Model:Constraint.evaluationPolicy xmi.value = 'Deferred'/></Model:Constraint>",
         mof::Constraint::EvaluationKind_immediate},
    };
    for (const Case& c : cases)
        for (Owned& read : readBoth(c.text)) {
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(as<mof::Constraint>(read).getEvaluationPolicy(), c.expected) << c.text;
        }
    Owned constraint = create("Constraint");
    // The flat setter stores the number as it is, without a range check. Since 7 has no literal,
    // both forms write an empty policy.
    setEvaluationPolicy(constraint.get(), 7);
    EXPECT_EQ(getEvaluationPolicy(constraint.get()), 7);
    EXPECT_NE(written(*constraint, 0).find("<Model.Constraint.evaluationPolicy xmi.value = \"\" />"), std::string::npos);
    EXPECT_NE(written(*constraint, 1).find("evaluationPolicy = '' >"), std::string::npos);

    auto& k = as<mof::Constraint>(constraint);
    EXPECT_EQ(k.string2EvaluationKind("deferred"), mof::Constraint::EvaluationKind_deferred);
    EXPECT_EQ(k.wstring2EvaluationKind(u"deferred"), mof::Constraint::EvaluationKind_deferred);
    // The trailing space is not trimmed; the text matches no literal and falls back to immediate.
    EXPECT_EQ(k.string2EvaluationKind("immediate "), mof::Constraint::EvaluationKind_immediate);
    EXPECT_STREQ(k.EvaluationKind2string(mof::Constraint::EvaluationKind_deferred), "deferred");
    // A value below or above the two literals gives an empty string and not null, so callers can
    // use the result directly.
    EXPECT_STREQ(k.EvaluationKind2string(static_cast<mof::Constraint::_EvaluationKind>(-1)), "");
    EXPECT_EQ(std::u16string(k.EvaluationKind2wstring(mof::Constraint::EvaluationKind_immediate)), u"immediate");
    EXPECT_EQ(std::u16string(k.EvaluationKind2wstring(static_cast<mof::Constraint::_EvaluationKind>(2))), u"");
}

// A value handed to a holder belongs to it: the holder destroys the one it replaces (the
// sanitizer build sees one destroyed twice or never), keeps the one it holds, and puts an
// empty one in the place of null.
TEST(MofValuesOwnership, AHolderOwnsTheValueItIsGiven) {
    struct Holder {
        const char* className;
        CORBA_Any* (*get)(ZEL_BaseObj*);
        void (*set)(ZEL_BaseObj*, CORBA_Any*);
    };
    // Constraint and constant go through the same steps by way of their flat functions, as both
    // hold exactly one any.
    for (const Holder& h : {Holder{"Constraint", &getExpression, &setExpression}, Holder{"Constant", &getValue, &setValue}}) {
        SCOPED_TRACE(h.className);
        Owned object = create(h.className);
        CORBA_Any* first = h.get(object.get());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getTp(), CORBA_Any::anyEmpty);
        // Giving the holder the any it already has must leave it alone. Destroying the old value
        // without comparing the pointers first would leave the holder with a dead one.
        h.set(object.get(), first);
        EXPECT_EQ(h.get(object.get()), first);
        CORBA_Any* given = CreateCORBA_Any();
        // From this call on the holder owns the new any and has destroyed the first one, so
        // neither is destroyed by the test.
        h.set(object.get(), given);
        EXPECT_EQ(h.get(object.get()), given);
        h.set(object.get(), nullptr);
        ASSERT_NE(h.get(object.get()), nullptr);
        EXPECT_EQ(h.get(object.get())->getTp(), CORBA_Any::anyEmpty);
        // The flat functions accept a null object: the getter answers null and the setter does
        // nothing.
        EXPECT_EQ(h.get(nullptr), nullptr);
        h.set(nullptr, nullptr);
    }
    Owned constraint = create("Constraint");
    // A constraint has neither a value nor a list of values, so the getters for those answer null
    // instead of reading it as another class.
    EXPECT_EQ(getValue(constraint.get()), nullptr);
    EXPECT_EQ(getValues(constraint.get()), nullptr);
    EXPECT_EQ(getValues(nullptr), nullptr);
    CORBA_Any* kept = CreateCORBA_Any();
    setValue(constraint.get(), kept);  // no constant: the caller keeps it
    DestroyCORBA_Any(kept);
}

}  // namespace
