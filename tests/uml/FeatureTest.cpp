// Features, attributes, parameters, operations and methods: their exact texts in both naming
// forms, their held values, and what the two readers take back.
#include <string>
#include <vector>

#include "tests/uml/UmlTestSupport.h"
#include "uml/UmlFlat.h"

using namespace umltest;

namespace {

// The fixed id lets the expected texts name the object. It also keeps the DOM reader from making
// up an id, which would change the text when the object is written again.
Owned made(const char* className) { return withId(className, "X..1"); }

// A held multiplicity or expression gets an id from the DOM reader when it has none: these
// have one, so that what a reader took back writes the same text.
Owned withMultiplicity(const char* className) {
    // The class name may be StructuralFeature or one derived from it, such as Attribute. For any
    // other class the cast to a reference below throws instead of giving null.
    Owned object = made(className);
    dynamic_cast<uml::StructuralFeature&>(*object).getMultiplicity()->setXid("m1");
    return object;
}

// Only the upper bound is set, so the lower = '0' in the expected texts is the default of a new
// range. The range needs its own id for the same reason the multiplicity does.
Owned structuralFeature() {
    Owned object = withMultiplicity("StructuralFeature");
    ZEL_BaseObj* range = UMLCreate("MultiplicityRange");
    range->setXid("r1");
    dynamic_cast<uml::MultiplicityRange&>(*range).setUpper(-1);
    as<uml::StructuralFeature>(object).getMultiplicity()->getRange().Add(range);
    return object;
}

Owned attributeWithInitialValue() {
    Owned object = withMultiplicity("Attribute");
    // Asking for the initial value is what brings it into being. From here on the attribute is
    // written with an initialValue element, which is the whole difference between the Attribute1
    // case and the AttributeWithInitialValue1 case.
    uml::Expression* value = as<uml::Attribute>(object).getInitialValue();
    value->setXid("v1");
    value->setLanguage("OCL");
    value->setBody("0");
    return object;
}

// The body's language and text are left unset, and the expected texts show them as empty
// attributes in form 1 and as empty elements in form 0.
Owned method() {
    Owned object = made("Method");
    as<uml::Method>(object).getBody()->setXid("b1");
    return object;
}

// One row of the table below. The row holds a function instead of an object, so each test builds
// its own and no change made in one can reach another; lambdas without captures convert to this
// pointer type.
struct TextCase {
    const char* label;
    Owned (*make)();
    int32_t form;
    std::string expected;
};

// GoogleTest finds this function by the type of its argument, so it has to stay in the namespace
// of TextCase. Without it, a failure would print the bytes of the struct instead of the label.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.label; }

// In form 1 each class level adds its own attribute line, base class first: the name line, then
// ownerScope, then changeability and targetScope. All attributes come before the nested elements,
// so the multiplicity follows targetScope there, while in form 0 it stands between ownerScope and
// changeability. An inherited value keeps the name of the class that declares it, so an
// attribute's scope is written as Foundation.Core.Feature.ownerScope. The digit that ends a label
// is the form.
const TextCase kTexts[] = {
    {"Feature1", [] { return made("Feature"); }, 1,
     "<UML:Feature xmi.id = 'X..1' \n" + kNoName1 + "  ownerScope = 'instance' />\n"},
    {"Feature0", [] { return made("Feature"); }, 0,
     "<Foundation.Core.Feature xmi.id = 'X..1' >\n" + kNoName0 +
         "  <Foundation.Core.Feature.ownerScope xmi.value = \"instance\" />\n"
         "</Foundation.Core.Feature>\n"},
    {"StructuralFeature1", &structuralFeature, 1,
     "<UML:StructuralFeature xmi.id = 'X..1' \n" + kNoName1 +
         "  ownerScope = 'instance' \n"
         "  changeability = 'changeable' targetScope = 'instance' >\n"
         "  <UML:StructuralFeature.multiplicity>\n"
         "    <UML:Multiplicity xmi.id = 'm1' >\n"
         "      <UML:Multiplicity.range>\n"
         "        <UML:MultiplicityRange xmi.id = 'r1' \n"
         "          lower = '0' upper = '-1' />\n"
         "      </UML:Multiplicity.range>\n"
         "    </UML:Multiplicity>\n"
         "  </UML:StructuralFeature.multiplicity>\n"
         "</UML:StructuralFeature>\n"},
    {"StructuralFeature0", &structuralFeature, 0,
     "<Foundation.Core.StructuralFeature xmi.id = 'X..1' >\n" + kNoName0 +
         "  <Foundation.Core.Feature.ownerScope xmi.value = \"instance\" />\n"
         "  <Foundation.Core.StructuralFeature.multiplicity>\n"
         "    <Foundation.Data_Types.Multiplicity xmi.id = 'm1' >\n"
         "      <Foundation.Data_Types.Multiplicity.range>\n"
         "        <Foundation.Data_Types.MultiplicityRange xmi.id = 'r1' >\n"
         "          <Foundation.Data_Types.MultiplicityRange.lower>0</Foundation.Data_Types.MultiplicityRange.lower>\n"
         "          <Foundation.Data_Types.MultiplicityRange.upper>-1</Foundation.Data_Types.MultiplicityRange.upper>\n"
         "        </Foundation.Data_Types.MultiplicityRange>\n"
         "      </Foundation.Data_Types.Multiplicity.range>\n"
         "    </Foundation.Data_Types.Multiplicity>\n"
         "  </Foundation.Core.StructuralFeature.multiplicity>\n"
         "  <Foundation.Core.StructuralFeature.changeability xmi.value = \"changeable\" />\n"
         "  <Foundation.Core.StructuralFeature.targetScope xmi.value = \"instance\" />\n"
         "</Foundation.Core.StructuralFeature>\n"},
    // Without an initial value asked for, the multiplicity alone keeps the element open.
    {"Attribute1", [] { return withMultiplicity("Attribute"); }, 1,
     "<UML:Attribute xmi.id = 'X..1' \n" + kNoName1 +
         "  ownerScope = 'instance' \n"
         "  changeability = 'changeable' targetScope = 'instance' >\n"
         "  <UML:StructuralFeature.multiplicity>\n"
         "    <UML:Multiplicity xmi.id = 'm1' />\n"
         "  </UML:StructuralFeature.multiplicity>\n"
         "</UML:Attribute>\n"},
    {"AttributeWithInitialValue1", &attributeWithInitialValue, 1,
     "<UML:Attribute xmi.id = 'X..1' \n" + kNoName1 +
         "  ownerScope = 'instance' \n"
         "  changeability = 'changeable' targetScope = 'instance' >\n"
         "  <UML:StructuralFeature.multiplicity>\n"
         "    <UML:Multiplicity xmi.id = 'm1' />\n"
         "  </UML:StructuralFeature.multiplicity>\n"
         "  <UML:Attribute.initialValue>\n"
         "    <UML:Expression xmi.id = 'v1' \n"
         "      language = 'OCL' body = '0' />\n"
         "  </UML:Attribute.initialValue>\n"
         "</UML:Attribute>\n"},
    {"AttributeWithInitialValue0", &attributeWithInitialValue, 0,
     "<Foundation.Core.Attribute xmi.id = 'X..1' >\n" + kNoName0 +
         "  <Foundation.Core.Feature.ownerScope xmi.value = \"instance\" />\n"
         "  <Foundation.Core.StructuralFeature.multiplicity>\n"
         "    <Foundation.Data_Types.Multiplicity xmi.id = 'm1' >\n"
         "    </Foundation.Data_Types.Multiplicity>\n"
         "  </Foundation.Core.StructuralFeature.multiplicity>\n"
         "  <Foundation.Core.StructuralFeature.changeability xmi.value = \"changeable\" />\n"
         "  <Foundation.Core.StructuralFeature.targetScope xmi.value = \"instance\" />\n"
         "  <Foundation.Core.Attribute.initialValue>\n"
         "    <Foundation.Data_Types.Expression xmi.id = 'v1' >\n"
         "      <Foundation.Data_Types.Expression.language>OCL</Foundation.Data_Types.Expression.language>\n"
         "      <Foundation.Data_Types.Expression.body>0</Foundation.Data_Types.Expression.body>\n"
         "    </Foundation.Data_Types.Expression>\n"
         "  </Foundation.Core.Attribute.initialValue>\n"
         "</Foundation.Core.Attribute>\n"},
    {"Operation1", [] { return made("Operation"); }, 1,
     "<UML:Operation xmi.id = 'X..1' \n" + kNoName1 +
         "  ownerScope = 'instance' \n"
         "  isQuery = 'false' \n"
         "  concurrency = 'sequential' isRoot = 'false' isLeaf = 'false' isAbstract = 'false' specification = '' />\n"},
    {"Operation0", [] { return made("Operation"); }, 0,
     "<Foundation.Core.Operation xmi.id = 'X..1' >\n" + kNoName0 +
         "  <Foundation.Core.Feature.ownerScope xmi.value = \"instance\" />\n"
         "  <Foundation.Core.BehavioralFeature.isQuery xmi.value = \"false\"/>\n"
         "  <Foundation.Core.Operation.concurrency xmi.value = \"sequential\" />\n"
         "  <Foundation.Core.Operation.isRoot xmi.value = \"false\"/>\n"
         "  <Foundation.Core.Operation.isLeaf xmi.value = \"false\"/>\n"
         "  <Foundation.Core.Operation.isAbstract xmi.value = \"false\"/>\n"
         "  <Foundation.Core.Operation.specification></Foundation.Core.Operation.specification>\n"
         "</Foundation.Core.Operation>\n"},
    // The default value counts whether present or not: a parameter is never closed at once.
    {"Parameter1", [] { return made("Parameter"); }, 1,
     "<UML:Parameter xmi.id = 'X..1' \n" + kNoName1 + "  kind = 'in' >\n</UML:Parameter>\n"},
    {"Parameter0", [] { return made("Parameter"); }, 0,
     "<Foundation.Core.Parameter xmi.id = 'X..1' >\n" + kNoName0 +
         "  <Foundation.Core.Parameter.kind xmi.value = \"in\" />\n"
         "</Foundation.Core.Parameter>\n"},
    {"Method1", &method, 1,
     "<UML:Method xmi.id = 'X..1' \n" + kNoName1 +
         "  ownerScope = 'instance' \n"
         "  isQuery = 'false' >\n"
         "  <UML:Method.body>\n"
         "    <UML:ProcedureExpression xmi.id = 'b1' \n"
         "      language = '' body = '' />\n"
         "  </UML:Method.body>\n"
         "</UML:Method>\n"},
    {"Method0", &method, 0,
     "<Foundation.Core.Method xmi.id = 'X..1' >\n" + kNoName0 +
         "  <Foundation.Core.Feature.ownerScope xmi.value = \"instance\" />\n"
         "  <Foundation.Core.BehavioralFeature.isQuery xmi.value = \"false\"/>\n"
         "  <Foundation.Core.Method.body>\n"
         "    <Foundation.Data_Types.ProcedureExpression xmi.id = 'b1' >\n"
         "      <Foundation.Data_Types.Expression.language></Foundation.Data_Types.Expression.language>\n"
         "      <Foundation.Data_Types.Expression.body></Foundation.Data_Types.Expression.body>\n"
         "    </Foundation.Data_Types.ProcedureExpression>\n"
         "  </Foundation.Core.Method.body>\n"
         "</Foundation.Core.Method>\n"},
};

// The fixture adds nothing of its own; TEST_P needs a class that carries the parameter type.
class FeatureTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(FeatureTexts, AreWrittenAndTakenBackByBothReaders) {
    Owned object = GetParam().make();
    EXPECT_EQ(written(*object, GetParam().form), GetParam().expected);
    // The readers get the expected text, not the one just written, so their result does not depend
    // on whether the writing above was right. Writing the read object again in the same form
    // compares all its values at once.
    for (Owned& read : readBoth(GetParam().expected)) {
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(written(*read, GetParam().form), GetParam().expected);
    }
}

// The labels become part of the test names, so they have to be unique and made of letters, digits
// or underscores only; a space in one would be rejected when the suite is registered.
INSTANTIATE_TEST_SUITE_P(NewObjects, FeatureTexts, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

TEST_F(WithTable, AFeatureWhoseOwnerIsNotSimpleWritesAnOwnerElement) {
    // An object in the table makes the plain id c1 simple, so the first text has the owner as an
    // attribute on a line of its own.
    target("c1");
    Owned object = made("Feature");
    object->setRefTable(table_);
    auto& feature = as<uml::Feature>(object);
    feature.setOwner_ref("c1");
    EXPECT_EQ(written(*object, 1), "<UML:Feature xmi.id = 'X..1' \n" + kNoName1 +
                                       "  ownerScope = 'instance' \n"
                                       "  owner = 'c1' />\n");
    // Neither a uuid nor a reference into another document is a local id, so both have to go to an
    // element.
    for (const char* owner : {"uuid=u-c", "href=Other.xml|c9"}) {
        feature.setOwner_ref(owner);
        const std::string text = written(*object, 1);
        // The search text has a space after "owner", so it does not match ownerScope, which is
        // still there as an attribute.
        EXPECT_EQ(text.find("owner = '"), std::string::npos) << text;
        // The start tag now stays open after ownerScope. The element inside the owner is named
        // UML:Classifier, though the reference text itself names no class.
        EXPECT_NE(text.find("  ownerScope = 'instance' >\n  <UML:Feature.owner>\n    <UML:Classifier "), std::string::npos)
            << text;
        // Both readers give the reference back with its prefix, exactly as the setter was given
        // it.
        for (Owned& read : readBoth(text, table_)) EXPECT_STREQ(as<uml::Feature>(read).getOwner_ref(), owner);
    }
}

// Both held values become present by their getter alone, or when a reader meets them, and
// nothing makes them absent again; asking whether one is present leaves it as it is.
TEST(HeldValues, AGetterOrAReaderMakesThemPresentForGood) {
    // The functions take the base object and cast inside, so one loop can serve two classes that
    // name their held value differently.
    struct Case {
        const char* className;
        const char* element;
        uml::Expression* (*get)(ZEL_BaseObj&);
        bool (*has)(ZEL_BaseObj&);
    } cases[] = {
        {"Attribute", "<UML:Attribute.initialValue>",
         [](ZEL_BaseObj& o) { return as<uml::Attribute>(o).getInitialValue(); },
         [](ZEL_BaseObj& o) { return as<uml::Attribute>(o).hasInitialValue(); }},
        {"Parameter", "<UML:Parameter.defaultValue>",
         [](ZEL_BaseObj& o) { return as<uml::Parameter>(o).getDefaultValue(); },
         [](ZEL_BaseObj& o) { return as<uml::Parameter>(o).hasDefaultValue(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        Owned object(UMLCreate(c.className));
        // The checks for absence have to come before the first call of get. That call makes the
        // value present for good, and the checks could no longer hold.
        EXPECT_FALSE(c.has(*object));
        EXPECT_EQ(written(*object, 1).find(c.element), std::string::npos);
        // The capital V and the closing bracket match the end of an initialValue or defaultValue
        // tag. They do not match the xmi.value attributes, which the long form writes for
        // enumerations and booleans.
        EXPECT_EQ(written(*object, 0).find("Value>"), std::string::npos);
        // The getter gives an expression even though none was set, and its body is null. The value
        // counts as present from now on although it holds no text.
        EXPECT_EQ(c.get(*object)->getBody(), nullptr);  // only reads
        EXPECT_TRUE(c.has(*object));
        const std::string text = written(*object, 1);
        EXPECT_NE(text.find(c.element), std::string::npos) << text;
        // A reader that meets the element has to leave the object in the same state as the getter
        // does, so the value is found again in both forms.
        for (Owned& read : readBoth(text)) {
            EXPECT_TRUE(c.has(*read));
            EXPECT_NE(written(*read, 1).find(c.element), std::string::npos);
            EXPECT_NE(written(*read, 0).find("Value>"), std::string::npos);
        }
        // An element that holds no expression still makes the value present.
        const std::string empty = std::string("<UML:") + c.className + ">" + c.element + "</" + (c.element + 1) +
                                  "</UML:" + c.className + ">";
        // Adding 1 to c.element skips its opening bracket, so the same literal also gives the end
        // tag. For Attribute the text is
        // <UML:Attribute><UML:Attribute.initialValue></UML:Attribute.initialValue></UML:Attribute>,
        // with nothing inside the held element.
        EXPECT_NE(written(*readDom(empty), 1).find(c.element), std::string::npos) << empty;
    }
}

// An operation's empty specification attribute is read as no text by the DOM reader and as an
// empty one by the event-driven reader; an element gives an empty text to both.
TEST(OperationReading, AnEmptySpecificationIsNullOrEmptyByReader) {
    // A new operation has no specification, so the short form holds specification = '' and the
    // long form an empty element.
    const std::string shortForm = written(*made("Operation"), 1), longForm = written(*made("Operation"), 0);
    // Code that takes a specification from a read object has to allow for null as well as for an
    // empty text, because the same document gives one or the other depending on the reader.
    EXPECT_EQ(as<uml::Operation>(readDom(shortForm)).getSpecification(), nullptr);
    EXPECT_STREQ(as<uml::Operation>(readSax(shortForm)).getSpecification(), "");
    for (Owned& read : readBoth(longForm)) EXPECT_STREQ(as<uml::Operation>(read).getSpecification(), "");
}

// The specification drops out of the attribute list, which now ends at isAbstract, and the start
// tag stays open for the element. The tab is written as the reference &#x0009; and the bracket as
// &gt;, and both readers restore the original characters.
TEST(OperationTexts, ASpecificationThatIsNotSimpleGoesToAnElementInEveryForm) {
    Owned object = made("Operation");
    as<uml::Operation>(object).setSpecification("pre:\ta > 0");
    const std::string expected = "<UML:Operation xmi.id = 'X..1' \n" + kNoName1 +
                                 "  ownerScope = 'instance' \n"
                                 "  isQuery = 'false' \n"
                                 "  concurrency = 'sequential' isRoot = 'false' isLeaf = 'false' isAbstract = 'false' >\n"
                                 "  <UML:Operation.specification>pre:&#x0009;a &gt; 0</UML:Operation.specification>\n"
                                 "</UML:Operation>\n";
    EXPECT_EQ(written(*object, 1), expected);
    for (Owned& read : readBoth(expected)) EXPECT_STREQ(as<uml::Operation>(read).getSpecification(), "pre:\ta > 0");
}

// setX stores any value; one outside the literals is written with an empty literal, which
// both readers take as the first.
TEST(FeatureEnumerations, AValueOutOfRangeIsWrittenEmptyAndReadAsTheFirstLiteral) {
    // The getters return int32_t, not the enumeration, so that four enumeration types fit one
    // table. Their lambdas have to name that return type, since one returning an enumeration would
    // not convert to this pointer.
    struct Case {
        const char* className;
        const char* attribute;
        void (*set)(ZEL_BaseObj&, int32_t);
        int32_t (*get)(ZEL_BaseObj&);
    } cases[] = {
        {"Operation", "concurrency",
         [](ZEL_BaseObj& o, int32_t v) { as<uml::Operation>(o).setConcurrency(uml::_CallConcurrencyKind(v)); },
         [](ZEL_BaseObj& o) -> int32_t { return as<uml::Operation>(o).getConcurrency(); }},
        {"Parameter", "kind",
         [](ZEL_BaseObj& o, int32_t v) { as<uml::Parameter>(o).setKind(uml::_ParameterDirectionKind(v)); },
         [](ZEL_BaseObj& o) -> int32_t { return as<uml::Parameter>(o).getKind(); }},
        {"Attribute", "changeability",
         [](ZEL_BaseObj& o, int32_t v) { as<uml::StructuralFeature>(o).setChangeability(uml::_ChangeableKind(v)); },
         [](ZEL_BaseObj& o) -> int32_t { return as<uml::StructuralFeature>(o).getChangeability(); }},
        {"AssociationEnd", "aggregation",
         [](ZEL_BaseObj& o, int32_t v) { as<uml::AssociationEnd>(o).setAggregation(uml::_AggregationKind(v)); },
         [](ZEL_BaseObj& o) -> int32_t { return as<uml::AssociationEnd>(o).getAggregation(); }},
    };
    for (const Case& c : cases) {
        // One value lies above all the literals and one below them, so both ends of each
        // converter's range are met.
        for (int32_t value : {7, -1}) {
            SCOPED_TRACE(std::string(c.className) + " " + std::to_string(value));
            Owned object(UMLCreate(c.className));
            c.set(*object, value);
            // The stored number comes back unchanged, so it is the writing that drops it, not the
            // setter.
            EXPECT_EQ(c.get(*object), value);
            const std::string short_ = written(*object, 1), long_ = written(*object, 0);
            // The space in front makes the match start at a whole attribute name, so a longer name
            // that ends in "kind" would not do. For Parameter the search text is " kind = '' ".
            EXPECT_NE(short_.find(std::string(" ") + c.attribute + " = '' "), std::string::npos) << short_;
            // The dot does the same for the long names: the search text for Parameter is .kind
            // xmi.value = "" />.
            EXPECT_NE(long_.find(std::string(".") + c.attribute + " xmi.value = \"\" />"), std::string::npos) << long_;
            // The number is not recovered: 7 and -1 both come back as 0 from either form and
            // either reader.
            for (const std::string& text : {short_, long_})
                for (Owned& read : readBoth(text)) EXPECT_EQ(c.get(*read), 0);
        }
    }
}

// Parameters keep their order both ways; a part does not learn its behavioral feature, and
// a part of any other class the factory makes is kept too: code that needs parameters casts
// with a check and passes over the others.
TEST(BehavioralFeatureParts, KeepTheirOrderAndAnyClass) {
    Owned object = made("Operation");
    auto& operation = as<uml::Operation>(object);
    // An empty list leaves no trace in the text, not even an empty element around it.
    EXPECT_EQ(written(*object, 0).find("parameter"), std::string::npos);
    for (const char* id : {"p1", "p2"}) {
        ZEL_BaseObj* parameter = UMLCreate("Parameter");
        parameter->setXid(id);
        operation.getParameter().Add(parameter);
    }
    // A comment is no parameter, but the collection takes it, as it accepts objects by their
    // common base class.
    ZEL_BaseObj* other = UMLCreate("Comment");
    other->setXid("c1");
    operation.getParameter().Add(other);
    const std::string text = written(*object, 1);
    const size_t p1 = text.find("<UML:Parameter xmi.id = 'p1'"), p2 = text.find("<UML:Parameter xmi.id = 'p2'");
    ASSERT_NE(p1, std::string::npos) << text;
    // A missing p2 would be npos, the largest size_t: it would pass this line and fail the next
    // one.
    EXPECT_LT(p1, p2);
    EXPECT_LT(p2, text.find("<UML:Comment xmi.id = 'c1'"));
    // The search heeds case, so the class name BehavioralFeature with its capital does not match,
    // only a reference from a part back to its owner.
    EXPECT_EQ(text.find("behavioralFeature"), std::string::npos) << text;
    for (Owned& read : readBoth(text)) {
        ZEL_ObjectColl& parts = as<uml::Operation>(read).getParameter();
        ASSERT_EQ(parts.Count(), 3);
        std::vector<std::string> parameters;
        // Items are counted from 1, so the loop includes Count() itself.
        for (int32_t i = 1; i <= parts.Count(); ++i) {
            // The cast gives null for the comment, which is then passed over. Code that cast
            // without this check would treat the comment as a parameter.
            auto* parameter = dynamic_cast<uml::Parameter*>(parts.Item(i));
            if (!parameter) continue;
            // Being in the operation's list does not set the parameter's own reference; code that
            // needs the owner has to get it from where the list was found.
            EXPECT_EQ(parameter->getBehavioralFeature_ref(), nullptr);
            parameters.push_back(parts.Item(i)->getXid());
        }
        EXPECT_EQ(parameters, (std::vector<std::string>{"p1", "p2"}));
        // The comment is not in the list of names above, but the equal text shows that it was
        // kept, in its place and with its id.
        EXPECT_EQ(written(*read, 1), text);
    }
}

// What the programming interface puts into a back end is neither written nor read back,
// though each back end's element is known as a reference.
TEST(FeatureBackEnds, AreNeitherWrittenNorRead) {
    // Each row pairs an element name with the list it would fill. The name is UTF-16 because
    // getSubElementKind takes it so, and some rows use the long names so that both kinds are
    // looked up.
    struct Case {
        const char* className;
        const char16_t* element;
        ZEL_ReferenceColl& (*list)(ZEL_BaseObj&);
    } cases[] = {
        {"Attribute", u"UML:Feature.classifierRole",
         &listOf<uml::Feature, &uml::Feature::getClassifierRole>},
        {"Attribute", u"UML:Attribute.attributeLink",
         &listOf<uml::Attribute, &uml::Attribute::getAttributeLink>},
        {"Attribute", u"Foundation.Core.Attribute.associationEndRole",
         &listOf<uml::Attribute, &uml::Attribute::getAssociationEndRole>},
        {"Method", u"UML:BehavioralFeature.raisedSignal",
         &listOf<uml::BehavioralFeature, &uml::BehavioralFeature::getRaisedSignal>},
        {"Parameter", u"UML:Parameter.state",
         &listOf<uml::Parameter, &uml::Parameter::getState>},
        {"Operation", u"UML:Operation.callAction",
         &listOf<uml::Operation, &uml::Operation::getCallAction>},
        {"Operation", u"UML:Operation.occurrence",
         &listOf<uml::Operation, &uml::Operation::getOccurrence>},
        {"Operation", u"Foundation.Core.Operation.collaboration",
         &listOf<uml::Operation, &uml::Operation::getCollaboration>},
    };
    for (const Case& c : cases) {
        const std::string element = xmltext::toNarrow(c.element);
        SCOPED_TRACE(element);
        Owned object(UMLCreate(c.className));
        // The object has to know the element as a reference although it drops what is in it; the
        // rest of the loop shows that knowing and keeping are separate.
        EXPECT_EQ(object->getSubElementKind(c.element), ZEL_BaseObj::NonCompositeRef);
        // The word "back" serves as a marker: if it turns up anywhere in a written text, the list
        // was written.
        c.list(*object).AddRefTo("uuid=back");
        for (int32_t form : {0, 1}) EXPECT_EQ(written(*object, form).find("back"), std::string::npos);
        // For the first row this gives <UML:Attribute><UML:Feature.classifierRole><UML:X xmi.idref
        // = 'b1'/></UML:Feature.classifierRole></UML:Attribute>. The text is built by hand, since
        // the writer does not produce such an element.
        const std::string text = std::string("<UML:") + c.className + "><" + element + "><UML:X xmi.idref = 'b1'/></" +
                                 element + "></UML:" + c.className + ">";
        for (Owned& read : readBoth(text)) EXPECT_EQ(c.list(*read).Count(), 0);
    }
    // The event is a single reference with a setter, not a list, so it does not fit the table and
    // is checked on its own.
    Owned parameter(UMLCreate("Parameter"));
    as<uml::Parameter>(parameter).setEvent_ref("uuid=back");
    EXPECT_EQ(written(*parameter, 0).find("back"), std::string::npos);
    EXPECT_EQ(parameter->getSubElementKind(u"UML:Parameter.event"), ZEL_BaseObj::NonCompositeRef);
}

// A setter handed the text it holds copies it before it frees the old one.
TEST(Setters, TakeTheTextTheyHoldBack) {
    expectSelfAssignmentIsSafe({
        {"Generalization", &setDiscriminator, &getDiscriminator, "by colour", "by colour"},
        {"Operation", &setSpecification_Operation, &getSpecification_Operation, "pre: x > 0", "pre: x > 0"},
        {"Generalization", &setChild_ref, &getChild_ref, "c1", "anid=c1"},
        {"Parameter", &setType_Parameter_ref, &getType_Parameter_ref, "http://x/t", "pntr=http://x/t"},
        {"Method", &setSpecification_Method_ref, &getSpecification_Method_ref, "uuid=u-1", "uuid=u-1"},
        {"AssociationEnd", &setType_AssociationEnd_ref, &getType_AssociationEnd_ref, "k1", "anid=k1"},
    });
}
