// The value classes: expressions, multiplicities with their ranges, template parameters and
// element residences. Their exact texts, and what the two readers take back.
#include <string>

#include "runtime/RefTableFunctions.h"
#include "tests/uml/UmlTestSupport.h"

using namespace umltest;

namespace {

// The reference points into the object that the Owned holds, so it must not be used after that
// Owned is gone.
uml::Expression& expression(const Owned& object) { return as<uml::Expression>(object); }

// Passes both texts on as given, so a null reaches the setters as null and a test can tell a text
// that was not set from an empty one. No id is set here; a test that needs one in the output sets
// it itself.
Owned booleanExpression(const char* language, const char* body) {
    Owned object(UMLCreate("BooleanExpression"));
    expression(object).setLanguage(language);
    expression(object).setBody(body);
    return object;
}

}  // namespace

// Form 0 writes the long Foundation names with a child element for each text, form 1 the short UML
// names with the texts as attributes. In form 1 a text with a line end or a tab cannot stay among
// the attributes: "a\nb" moves to a child element while language = 'OCL' stays, and with "O\tCL"
// both move, which leaves a line of just the indent and the bracket. An apostrophe is escaped
// between single quotes but stays as it is in element text.
TEST(ExpressionTexts, EachFormAndEachKindOfText) {
    struct Case {
        const char* language;
        const char* body;
        int32_t form;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, 0,
         "<Foundation.Data_Types.BooleanExpression >\n"
         "  <Foundation.Data_Types.Expression.language></Foundation.Data_Types.Expression.language>\n"
         "  <Foundation.Data_Types.Expression.body></Foundation.Data_Types.Expression.body>\n"
         "</Foundation.Data_Types.BooleanExpression>\n"},
        {nullptr, nullptr, 1, "<UML:BooleanExpression \n  language = '' body = '' />\n"},
        {"OCL", "it's <a> & b", 1, "<UML:BooleanExpression \n  language = 'OCL' body = 'it&apos;s &lt;a&gt; &amp; b' />\n"},
        {"OCL", "it's <a> & b", 0,
         "<Foundation.Data_Types.BooleanExpression >\n"
         "  <Foundation.Data_Types.Expression.language>OCL</Foundation.Data_Types.Expression.language>\n"
         "  <Foundation.Data_Types.Expression.body>it's &lt;a&gt; &amp; b</Foundation.Data_Types.Expression.body>\n"
         "</Foundation.Data_Types.BooleanExpression>\n"},
        {"OCL", "a\nb", 1,
         "<UML:BooleanExpression \n"
         "  language = 'OCL' >\n"
         "  <UML:Expression.body>a&#x000a;b</UML:Expression.body>\n"
         "</UML:BooleanExpression>\n"},
        {"O\tCL", "a\nb", 1,
         "<UML:BooleanExpression \n"
         "  >\n"
         "  <UML:Expression.language>O&#x0009;CL</UML:Expression.language>\n"
         "  <UML:Expression.body>a&#x000a;b</UML:Expression.body>\n"
         "</UML:BooleanExpression>\n"},
    };
    // The expected text of a case is also the input for both readers, so one table pins writing,
    // reading and writing again.
    for (const Case& c : cases) {
        Owned object = booleanExpression(c.language, c.body);
        EXPECT_EQ(written(*object, c.form), c.expected);
        for (Owned& read : readBoth(c.expected)) {
            EXPECT_STREQ(read->getClassType(), "BooleanExpression");
            // The first line holds the id, and an object read from a text without one has a
            // document-local id, so just the lines after it are compared. In the null cases a text
            // may come back empty instead of null; both are written alike.
            EXPECT_EQ(afterFirstLine(written(*read, c.form)), afterFirstLine(c.expected)) << c.expected;
        }
    }
}

// Both attributes follow the tag name in either form, the id before the uuid. In form 1 the texts
// start on a line of their own, so the first line has no bracket yet; in form 0 the bracket ends
// it.
TEST(ExpressionTexts, AnIdAndAUuidJoinTheFirstLine) {
    Owned object = booleanExpression("L", "b");
    object->setXid("e1");
    object->setUuid("u-1");
    EXPECT_EQ(written(*object, 1), "<UML:BooleanExpression xmi.id = 'e1' xmi.uuid = 'u-1' \n  language = 'L' body = 'b' />\n");
    const std::string long_ = written(*object, 0);
    EXPECT_EQ(long_.substr(0, long_.find('\n')), "<Foundation.Data_Types.BooleanExpression xmi.id = 'e1' xmi.uuid = 'u-1' >");
    // An id that stands in the text is kept; it is not replaced by a document-local one.
    for (Owned& read : readBoth(long_)) {
        EXPECT_STREQ(read->getXid(), "e1");
        EXPECT_STREQ(read->getUuid(), "u-1");
    }
}

// Null and empty texts are written alike, so the notation decides what comes back. An empty
// attribute leaves the member at its initial null, while an empty element stores an empty string.
// A null text therefore does not survive form 0 as null.
TEST(ExpressionReading, NullTextsComeBackNullFromAttributesAndEmptyFromElements) {
    Owned fromAttributes = readDom("<UML:BooleanExpression language = '' body = ''/>");
    EXPECT_EQ(expression(fromAttributes).getLanguage(), nullptr);
    EXPECT_EQ(expression(fromAttributes).getBody(), nullptr);
    // The temporary expression lives until the end of this statement, long enough for written to
    // use it.
    Owned fromElements = readDom(written(*booleanExpression(nullptr, nullptr), 0));
    EXPECT_STREQ(expression(fromElements).getLanguage(), "");
    EXPECT_STREQ(expression(fromElements).getBody(), "");
    EXPECT_EQ(std::string(fromElements->getXid()).rfind("X..", 0), 0u);  // a document-local id
}

// The features belong to Expression, so in a kind derived from it they are known by Expression's
// names. The body element under TimeExpression's own name is passed over and "a" from the
// attribute remains; were it taken, the body would be "x". The language element counts, and the
// blanks around "L" are trimmed.
TEST(ExpressionReading, AKindReadsTheFeaturesUnderExpressionsNamesOnly) {
    const char* text =
        "<UML:TimeExpression body = 'a'>"
        "<UML:TimeExpression.body>x</UML:TimeExpression.body>"
        "<UML:Expression.language>  L  </UML:Expression.language>"
        "</UML:TimeExpression>";
    for (Owned& read : readBoth(text)) {
        EXPECT_STREQ(read->getClassType(), "TimeExpression");
        EXPECT_STREQ(expression(read).getBody(), "a");
        EXPECT_STREQ(expression(read).getLanguage(), "L");
        EXPECT_EQ(read->getSubElementKind(u"UML:TimeExpression.body"), ZEL_BaseObj::UnknownKind);
        // The long spelling is known as well, although the object was read from the short one: the
        // kind of a name does not depend on the form of the document.
        EXPECT_EQ(read->getSubElementKind(u"Foundation.Data_Types.Expression.body"), ZEL_BaseObj::ScalarValuedAtt);
    }
    Owned object(UMLCreate("TimeExpression"));
    // The bare feature name is accepted too. A null value is stored as an empty text here, unlike
    // setLanguage(nullptr), after which the getter gives null.
    EXPECT_TRUE(object->storeValue(u"body", nullptr, nullptr));
    EXPECT_STREQ(expression(object).getBody(), "");
    // A name that is not known is refused by the return value, and the caller has to look at it to
    // notice.
    EXPECT_FALSE(object->storeValue(u"TimeExpression.body", u"x", nullptr));
}

TEST(ExpressionAccessors, TextsAreCopiedAndKindsAnswerForThemselvesAndExpression) {
    // The factory takes the class name with the UML prefix as well as without it.
    Owned object(UMLCreate("UML:TimeExpression"));
    auto& e = expression(object);
    char text[] = "now";
    e.setBody(text);
    // Changing the array after the call shows whether the setter copied the text or just kept the
    // pointer.
    text[0] = 'N';
    EXPECT_STREQ(e.getBody(), "now");
    // The argument points into the object's own text. A setter that released the old text before
    // copying the new one would read freed memory here.
    e.setBody(e.getBody());
    EXPECT_STREQ(e.getBody(), "now");
    e.setLanguage("L");
    // Null takes back a text that was set before; it is not ignored.
    e.setLanguage(nullptr);
    EXPECT_EQ(e.getLanguage(), nullptr);
    // isA answers for the class itself and its bases, by exact and case-sensitive name. A sibling
    // kind is not matched, and neither is Element, which is no base of the expressions.
    EXPECT_TRUE(object->isA("TimeExpression"));
    EXPECT_TRUE(object->isA("Expression"));
    EXPECT_TRUE(object->isA("ZEL_BaseObj"));
    EXPECT_FALSE(object->isA("expression"));
    EXPECT_FALSE(object->isA("BooleanExpression"));
    EXPECT_FALSE(object->isA("Element"));
    EXPECT_STREQ(e.getPackageName(), "Data_Types");
}

// The body is a held member that exists from the start, so it is written even when neither of its
// texts is set. It gives the constraint content, hence an end tag where an expression alone would
// close itself. The expression inside is indented two levels, four blanks, and its attribute line
// one level more.
TEST(ConstraintBody, IsWrittenInEveryFormAndTheElementIsNeverClosedAtOnce) {
    Owned constraint(UMLCreate("Constraint"));
    // A fixed id makes the whole text predictable.
    constraint->setXid("X..1");
    EXPECT_EQ(written(*constraint, 1),
              "<UML:Constraint xmi.id = 'X..1' \n"
              "  name = '' visibility = 'public' isSpecification = 'false' >\n"
              "  <UML:Constraint.body>\n"
              "    <UML:BooleanExpression \n"
              "      language = '' body = '' />\n"
              "  </UML:Constraint.body>\n"
              "</UML:Constraint>\n");
    // Looks for the body's block alone, so the other features in the long form do not matter here.
    const std::string long_ = written(*constraint, 0);
    EXPECT_NE(long_.find("  <Foundation.Core.Constraint.body>\n"
                         "    <Foundation.Data_Types.BooleanExpression >\n"
                         "      <Foundation.Data_Types.Expression.language></Foundation.Data_Types.Expression.language>\n"
                         "      <Foundation.Data_Types.Expression.body></Foundation.Data_Types.Expression.body>\n"
                         "    </Foundation.Data_Types.BooleanExpression>\n"
                         "  </Foundation.Core.Constraint.body>\n"),
              std::string::npos)
        << long_;
}

TEST(ConstraintBody, IsReadIntoTheSameMemberByBothReaders) {
    Owned original(UMLCreate("Constraint"));
    // The body belongs to the constraint. This reference changes it in place, and nothing here
    // frees it.
    auto& body = *as<uml::Constraint>(original).getBody();
    body.setLanguage("OCL");
    body.setBody("self.size > 0");
    body.setXid("b1");
    for (int32_t form : {0, 1}) {
        const std::string text = written(*original, form);
        for (Owned& read : readBoth(text)) {
            auto& constraint = as<uml::Constraint>(read);
            uml::BooleanExpression* member = constraint.getBody();
            // Two calls give the same pointer: getBody hands out the held member, not a new copy.
            EXPECT_EQ(constraint.getBody(), member);
            EXPECT_STREQ(member->getLanguage(), "OCL");
            EXPECT_STREQ(member->getBody(), "self.size > 0");
            // The id was set on the body alone, so finding it here shows that the reader gave it
            // to the member and not to the constraint around it.
            EXPECT_STREQ(member->storedXid(), "b1");
            EXPECT_STREQ(member->getClassType(), "BooleanExpression");
        }
    }
}

// Reading fills the held member from an expression element inside the body element. Where that
// holds nothing or just loose text, there is nothing to fill it from, and the member must not be
// reset.
TEST(ConstraintBody, AnEmptyBodyElementLeavesTheMemberAsItWas) {
    for (const char* text : {"<UML:Constraint><UML:Constraint.body/></UML:Constraint>",
                             "<UML:Constraint><UML:Constraint.body> text </UML:Constraint.body>"
                             "<UML:ModelElement.name>n</UML:ModelElement.name></UML:Constraint>"}) {
        // readDom makes a new object, which would have nothing to keep. The document is therefore
        // parsed on its own and read into a constraint that is filled beforehand.
        testmodel::ParsedXml document(text);
        Owned object(UMLCreate("Constraint"));
        auto& constraint = as<uml::Constraint>(object);
        constraint.getBody()->setBody("kept");
        constraint.getBody()->setXid("b1");
        EXPECT_TRUE(object->internalize(document.root(), ""));
        EXPECT_STREQ(constraint.getBody()->getBody(), "kept") << text;
        EXPECT_STREQ(constraint.getBody()->storedXid(), "b1");
        // Still null: the loose text was not taken for one of the expression's texts.
        EXPECT_EQ(constraint.getBody()->getLanguage(), nullptr);
    }
    Owned named = readDom("<UML:Constraint><UML:Constraint.body> text </UML:Constraint.body>"
                          "<UML:ModelElement.name>n</UML:ModelElement.name></UML:Constraint>");
    EXPECT_STREQ(as<uml::Constraint>(named).getName(), "n");  // the rest is read on
}

TEST(ConstraintBody, ASecondMemberIsNotTakenUnderTheBodysName) {
    Owned constraint(UMLCreate("Constraint"));
    // The feature counts as class-valued, and getCVA_Ptr gives the held member under the long name
    // too, so that it can be filled in place instead of being replaced.
    EXPECT_EQ(constraint->getSubElementKind(u"UML:Constraint.body"), ZEL_BaseObj::ClassValuedAtt);
    EXPECT_EQ(constraint->getCVA_Ptr(u"Foundation.Core.Constraint.body"), as<uml::Constraint>(constraint).getBody());
    Owned stranger(UMLCreate("BooleanExpression"));
    // The call gets a bare pointer while stranger still owns the object. The refusal keeps
    // ownership single: had the constraint taken it, two owners would free it.
    EXPECT_FALSE(constraint->storeContainedObject(u"UML:Constraint.body", stranger.get()));
    Owned comment(UMLCreate("Comment"));
    // The name belongs to constraints, not to model elements in general, so a comment does not
    // know it.
    EXPECT_EQ(comment->getSubElementKind(u"UML:Constraint.body"), ZEL_BaseObj::UnknownKind);
}

// This reference lives in memory only. The object can tell the feature's kind, yet neither form
// writes it, and neither reader takes it from an attribute or from an element.
TEST(ConstraintBackEnd, IsSetByItsAccessorOnlyAndNeverWrittenOrRead) {
    Owned object(UMLCreate("Constraint"));
    auto& constraint = as<uml::Constraint>(object);
    constraint.setConstrainedElement2_ref("s1");
    // A bare id gets the prefix anid= when it is stored, which sets it apart from a reference by
    // uuid.
    EXPECT_STREQ(constraint.getConstrainedElement2_ref(), "anid=s1");
    EXPECT_EQ(object->getSubElementKind(u"Foundation.Core.Constraint.constrainedElement2"), ZEL_BaseObj::NonCompositeRef);
    for (int32_t form : {0, 1}) {
        // Searching for the id itself finds it in either notation and under whatever feature name
        // it might be written.
        const std::string text = written(*object, form);
        EXPECT_EQ(text.find("s1"), std::string::npos) << text;
    }
    // The text gives the reference as an attribute and as an element at once, so a reader that
    // took either would leave it non-null.
    const char* text = "<UML:Constraint constrainedElement2 = 's1'><UML:Constraint.constrainedElement2>"
                       "<UML:Stereotype xmi.idref = 's1'/></UML:Constraint.constrainedElement2></UML:Constraint>";
    for (Owned& read : readBoth(text)) EXPECT_EQ(as<uml::Constraint>(read).getConstrainedElement2_ref(), nullptr);
}

// A multiplicity has no attributes of its own. Without ranges the short form is therefore one
// closed element, while the long form still has a start and an end tag.
TEST(MultiplicityTexts, WithoutRangesAndWithOne) {
    Owned multiplicity(UMLCreate("Multiplicity"));
    EXPECT_EQ(written(*multiplicity, 1), "<UML:Multiplicity />\n");
    EXPECT_EQ(written(*multiplicity, 0), "<Foundation.Data_Types.Multiplicity >\n</Foundation.Data_Types.Multiplicity>\n");
    // A bare pointer, because the range is handed to the multiplicity's collection below; nothing
    // here frees it.
    ZEL_BaseObj* range = UMLCreate("MultiplicityRange");
    dynamic_cast<uml::MultiplicityRange&>(*range).setLower(1);
    dynamic_cast<uml::MultiplicityRange&>(*range).setUpper(1);
    as<uml::Multiplicity>(multiplicity).getRange().Add(range);  // gives the range an id
    // The id is made at run time, so the expected texts are put together around it, and it has to
    // be read after Add.
    const std::string id = range->getXid();
    const std::string short_ = "<UML:Multiplicity >\n"
                               "  <UML:Multiplicity.range>\n"
                               "    <UML:MultiplicityRange xmi.id = '" + id + "' \n"
                               "      lower = '1' upper = '1' />\n"
                               "  </UML:Multiplicity.range>\n"
                               "</UML:Multiplicity>\n";
    const std::string long_ = "<Foundation.Data_Types.Multiplicity >\n"
                              "  <Foundation.Data_Types.Multiplicity.range>\n"
                              "    <Foundation.Data_Types.MultiplicityRange xmi.id = '" + id + "' >\n"
                              "      <Foundation.Data_Types.MultiplicityRange.lower>1</Foundation.Data_Types.MultiplicityRange.lower>\n"
                              "      <Foundation.Data_Types.MultiplicityRange.upper>1</Foundation.Data_Types.MultiplicityRange.upper>\n"
                              "    </Foundation.Data_Types.MultiplicityRange>\n"
                              "  </Foundation.Data_Types.Multiplicity.range>\n"
                              "</Foundation.Data_Types.Multiplicity>\n";
    EXPECT_EQ(written(*multiplicity, 1), short_);
    EXPECT_EQ(written(*multiplicity, 0), long_);
    // Both forms give the same short text once read, so no value depends on the notation it came
    // from. The range's id lies beyond the first line and must survive; the multiplicity's own id
    // is not compared.
    for (const std::string& text : {short_, long_})
        for (Owned& read : readBoth(text)) EXPECT_EQ(afterFirstLine(written(*read, 1)), afterFirstLine(short_));
}

// The value -1 means unbounded. The star is recognised after trimming and for the upper bound
// alone: ' *' gives -1, while '*5' is read as a number without leading digits and gives 0. A
// number ends at the first other character, so '12a' gives 12, and 99999999999 stops at INT32_MAX.
// A lower bound that is not given is 0.
TEST(MultiplicityReading, BoundsAreDecimalTextAndAStarUpperBoundIsUnbounded) {
    struct Case {
        const char* text;
        int32_t lower, upper;
    } cases[] = {
        {"<UML:MultiplicityRange lower = '0' upper = '*'/>", 0, -1},
        {"<UML:MultiplicityRange lower = '0' upper = ' *'/>", 0, -1},
        {"<UML:MultiplicityRange lower = '0' upper = '-1'/>", 0, -1},
        {"<UML:MultiplicityRange lower = '0' upper = '7'/>", 0, 7},
        {"<UML:MultiplicityRange upper = '* '/>", 0, -1},
        {"<UML:MultiplicityRange upper = '*5'/>", 0, 0},  // "*" alone only; the rest as atol
        {"<UML:MultiplicityRange upper = '**'/>", 0, 0},
        {"<UML:MultiplicityRange lower = '*' upper = '3'/>", 0, 3},  // a lower bound is never unbounded
        {"<UML:MultiplicityRange lower = ' 7' upper = '12a'/>", 7, 12},
        {"<UML:MultiplicityRange lower = '12a' upper = '99999999999'/>", 12, INT32_MAX},
        {"<UML:MultiplicityRange><UML:MultiplicityRange.lower> 7 </UML:MultiplicityRange.lower>"
         "<Foundation.Data_Types.MultiplicityRange.upper>-3</Foundation.Data_Types.MultiplicityRange.upper>"
         "</UML:MultiplicityRange>",
         7, -3},
        {"<Foundation.Data_Types.MultiplicityRange>"
         "<Foundation.Data_Types.MultiplicityRange.upper> *\n</Foundation.Data_Types.MultiplicityRange.upper>"
         "</Foundation.Data_Types.MultiplicityRange>",
         0, -1},
        {"<UML:MultiplicityRange><UML:MultiplicityRange.upper>*</UML:MultiplicityRange.upper></UML:MultiplicityRange>",
         0, -1},
    };
    for (const Case& c : cases) {
        Owned dom = readDom(c.text), sax = readSax(c.text);
        for (Owned* read : {&dom, &sax}) {
            EXPECT_EQ(as<uml::MultiplicityRange>(*read).getLower(), c.lower) << c.text;
            EXPECT_EQ(as<uml::MultiplicityRange>(*read).getUpper(), c.upper) << c.text;
        }
    }
    // Nothing is ever written as "*".
    Owned star = readDom("<UML:MultiplicityRange lower = '0' upper = '*'/>");
    EXPECT_NE(written(*star, 1).find("lower = '0' upper = '-1' />"), std::string::npos);
    EXPECT_NE(written(*star, 0).find(">-1</Foundation.Data_Types.MultiplicityRange.upper>"), std::string::npos);
    // The written -1 is itself read as -1, so an unbounded range survives writing and reading
    // although its star is lost.
    Owned range = readDom("<UML:MultiplicityRange lower = '0' upper = '-1'/>");
    EXPECT_NE(written(*range, 1).find("lower = '0' upper = '-1' />"), std::string::npos);
    // An empty attribute leaves a bound as it was; an empty value from the event-driven reader is 0.
    auto& r = as<uml::MultiplicityRange>(range);
    // Read into the range that already holds 0 and -1: if the empty attribute were taken as a
    // number, the upper bound would turn into 0.
    testmodel::ParsedXml empty("<UML:MultiplicityRange lower = '' upper = ''/>");
    range->internalize(empty.root(), "");
    EXPECT_EQ(r.getUpper(), -1);
    EXPECT_TRUE(range->storeValue(u"upper", u"", nullptr));
    EXPECT_EQ(r.getUpper(), 0);
}

TEST(MultiplicityReading, RangesComeInDocumentOrderWhateverLiesBetweenThem) {
    const char* text = "<UML:Multiplicity><UML:Multiplicity.range>"
                       "<UML:MultiplicityRange lower = '1'/> text <!-- a comment -->"
                       "<UML:MultiplicityRange lower = '2'><UML:MultiplicityRange.multiplicity>"
                       "<UML:Multiplicity xmi.idref = 'm1'/><UML:Multiplicity xmi.idref = 'm2'/>"
                       "</UML:MultiplicityRange.multiplicity></UML:MultiplicityRange>"
                       "</UML:Multiplicity.range></UML:Multiplicity>";
    for (Owned& read : readBoth(text)) {
        auto& ranges = as<uml::Multiplicity>(read).getRange();
        // Stops the test on a wrong count, since both items are dereferenced below.
        ASSERT_EQ(ranges.Count(), 2);
        // Positions in the collection count from 1.
        EXPECT_EQ(dynamic_cast<uml::MultiplicityRange&>(*ranges.Item(1)).getLower(), 1);
        auto& second = dynamic_cast<uml::MultiplicityRange&>(*ranges.Item(2));
        EXPECT_EQ(second.getLower(), 2);
        EXPECT_STREQ(second.getMultiplicity_ref(), "anid=m2");  // the last reference counts
    }
    // The two class names begin alike, so a comparison by prefix would answer true here; isA has
    // to compare whole names.
    Owned multiplicity(UMLCreate("Multiplicity")), range(UMLCreate("MultiplicityRange"));
    EXPECT_FALSE(multiplicity->isA("MultiplicityRange"));
    EXPECT_FALSE(range->isA("Multiplicity"));
}

// The visibility has a value from the start, so it is written even for a new object: as an
// attribute in the short form, and in the long form as an empty element with the value in
// xmi.value, between double quotes.
TEST(ResidenceTexts, DefaultsAreOnlyTheVisibility) {
    Owned residence(UMLCreate("ElementResidence"));
    EXPECT_EQ(written(*residence, 1), "<UML:ElementResidence \n  visibility = 'public' />\n");
    EXPECT_EQ(written(*residence, 0),
              "<Foundation.Core.ElementResidence >\n"
              "  <Foundation.Core.ElementResidence.visibility xmi.value = \"public\" />\n"
              "</Foundation.Core.ElementResidence>\n");
    struct Case {
        const char* text;
        uml::_VisibilityKind visibility;
    } cases[] = {
        {"<UML:ElementResidence visibility = 'private'/>", uml::VisibilityKind_private},
        {"<UML:ElementResidence><UML:ElementResidence.visibility xmi.value = 'protected'/></UML:ElementResidence>",
         uml::VisibilityKind_protected},
        {"<UML:ElementResidence visibility = 'Private'/>", uml::VisibilityKind_public},
    };
    // 'Private' matches no visibility because of its capital letter. It does not stop the reading,
    // and the default, public, remains.
    for (const Case& c : cases) {
        Owned dom = readDom(c.text), sax = readSax(c.text);
        EXPECT_EQ(as<uml::ElementResidence>(dom).getVisibility(), c.visibility) << c.text;
        EXPECT_EQ(as<uml::ElementResidence>(sax).getVisibility(), c.visibility) << c.text;
    }
}

// A reference by id fits into an attribute, so three of them can share the line. A reference by
// uuid needs an element with xmi.uuidref: it moves defaultElement out of the line, and the other
// two stay there.
TEST_F(WithTable, TemplateParameterReferencesShareOneLineWhenSimple) {
    for (const char* id : {"a", "b", "c"}) target(id);
    Owned object(UMLCreate("TemplateParameter"));
    object->setRefTable(table_);
    auto& parameter = as<uml::TemplateParameter>(object);
    parameter.setDefaultElement_ref("a");
    parameter.setModelElement_ref("b");
    parameter.setModelElement2_ref("c");
    EXPECT_EQ(written(*object, 1), "<UML:TemplateParameter \n  defaultElement = 'a' modelElement = 'b' modelElement2 = 'c' />\n");
    // Replaces the reference to "a". A prefix that the caller gives is kept and gets no anid=
    // before it.
    parameter.setDefaultElement_ref("uuid=u-1");
    const std::string text = written(*object, 1);
    EXPECT_EQ(text,
              "<UML:TemplateParameter \n"
              "  modelElement = 'b' modelElement2 = 'c' >\n"
              "  <UML:TemplateParameter.defaultElement>\n"
              "    <UML:ModelElement xmi.uuidref = 'u-1'/>\n"
              "  </UML:TemplateParameter.defaultElement>\n"
              "</UML:TemplateParameter>\n");
    for (Owned& read : readBoth(text, table_)) {
        EXPECT_STREQ(as<uml::TemplateParameter>(read).getDefaultElement_ref(), "uuid=u-1");
        EXPECT_STREQ(as<uml::TemplateParameter>(read).getModelElement2_ref(), "anid=c");
    }
}

// The values an object holds (a multiplicity, an expression) take its table, whether it is
// given the table itself or takes it with its owner, but are never entered in it and never get
// an id: they are found and written as before. What a held multiplicity holds as parts is
// entered, as when its ranges are added after the table.
TEST_F(WithTable, HeldValuesTakeTheTableButAreNeverEntered) {
    Owned klass(UMLCreate("Class"));
    klass->setXid("k1");
    auto* attribute = UMLCreate("Attribute");
    attribute->setXid("a1");
    auto& held = as<uml::Attribute>(*attribute);
    // The range has no table and no id of its own choosing at this point, yet it must be found by
    // its id once the class has the table.
    held.getMultiplicity()->getRange().Add(UMLCreate("MultiplicityRange"));
    held.getInitialValue()->setBody("0");
    as<uml::Classifier>(klass).getFeature().Add(attribute);  // before the class has a table
    klass->setRefTable(table_);

    const HashedObjectCollection& index = table_->getObjects();
    EXPECT_EQ(index.Item("k1"), klass.get());
    EXPECT_EQ(index.Item("a1"), attribute);
    ZEL_BaseObj* range = held.getMultiplicity()->getRange().ItemTransparent(1);
    EXPECT_EQ(index.Item(range->getXid()), range);
    // The three are the class, the attribute and the range. With the multiplicity and the
    // expression there would be five.
    EXPECT_EQ(index.Count(), 3);
    // The casts give both pointers one type, which the list in the loop needs.
    for (ZEL_BaseObj* value : {static_cast<ZEL_BaseObj*>(held.getMultiplicity()),
                               static_cast<ZEL_BaseObj*>(held.getInitialValue())}) {
        EXPECT_EQ(value->getRefTable(), table_) << value->getClassType();
        EXPECT_EQ(value->storedXid(), nullptr) << value->getClassType();
    }
    held.getMultiplicity()->setXid("m1");  // an id of its own enters it nowhere either
    EXPECT_EQ(findById("m1", &UMLContext), nullptr);
    EXPECT_EQ(index.Count(), 3);
    const std::string text = written(*klass, 1);
    // A multiplicity has no attributes, so the bracket follows the id on the same line. The
    // expression writes its texts as attributes, so its first line has no bracket and, without an
    // id, ends right after the name.
    EXPECT_NE(text.find("<UML:Multiplicity xmi.id = 'm1' >"), std::string::npos) << text;
    EXPECT_NE(text.find("<UML:Expression \n"), std::string::npos) << text;
}

// A template parameter lies inside its model element, but its modelElement reference is a value of
// its own. The first part keeps 'other' instead of m1, and the second, which names none, stays
// null: the readers do not fill it in from the owner.
TEST(TemplateParameterReading, TheOwnerDoesNotSetThePartsModelElement) {
    const char* text = "<UML:ModelElement xmi.id = 'm1'><UML:ModelElement.templateParameter>"
                       "<UML:TemplateParameter modelElement = 'other'/><UML:TemplateParameter/>"
                       "</UML:ModelElement.templateParameter></UML:ModelElement>";
    for (Owned& read : readBoth(text)) {
        auto& parts = as<uml::ModelElement>(read).getTemplateParameter();
        ASSERT_EQ(parts.Count(), 2);
        EXPECT_STREQ(dynamic_cast<uml::TemplateParameter&>(*parts.Item(1)).getModelElement_ref(), "anid=other");
        EXPECT_EQ(dynamic_cast<uml::TemplateParameter&>(*parts.Item(2)).getModelElement_ref(), nullptr);
    }
}
