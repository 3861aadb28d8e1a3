// The MOF structures: the multiplicity, written and read by both readers, and the violation.
#include <sstream>
#include <string>

#include "mof/metamodel/MultiplicityType.h"
#include "mof/metamodel/MultiplicityTypeFlat.h"
#include "tests/mof/MofTestSupport.h"

namespace {

// The level passed is 2, which shows as four blanks before each line in the expected texts.
std::string writtenStructure(mof::_MultiplicityType& s, int32_t form) {
    std::ostringstream out;
    s.externalize(out, 2, form);
    return out.str();
}

// The arguments follow the order in which the fields are written and read: lower, upper, ordered,
// unique.
mof::_MultiplicityType make(int32_t lower, int32_t upper, bool ordered, bool unique) {
    mof::_MultiplicityType s;
    s.lower = lower;
    s.upper = upper;
    s.is_ordered = ordered;
    s.is_unique = unique;
    return s;
}

// Compares the four values only, and nothing that the structure may hold through its base.
bool same(const mof::_MultiplicityType& a, const mof::_MultiplicityType& b) {
    return a.lower == b.lower && a.upper == b.upper && a.is_ordered == b.is_ordered && a.is_unique == b.is_unique;
}

// Text for failure messages: make(1, -1, true, false) gives "1..-1 ordered".
std::string text(const mof::_MultiplicityType& s) {
    return std::to_string(s.lower) + ".." + std::to_string(s.upper) + (s.is_ordered ? " ordered" : "") +
           (s.is_unique ? " unique" : "");
}

TEST(Multiplicity, NewOnesAreZeroAndWriteBothForms) {
    mof::_MultiplicityType s;
    EXPECT_TRUE(same(s, make(0, 0, false, false)));
    s = make(1, -1, true, false);
    EXPECT_EQ(writtenStructure(s, 1),
              "    <Model:MultiplicityType lower = '1' upper = '-1' is_ordered = 'true' is_unique = 'false' />\n");
    // Form -1 writes the same text as form 1; form 0 is the one that gives separate field
    // elements.
    EXPECT_EQ(writtenStructure(s, -1), writtenStructure(s, 1));
    // These elements carry no names, so their order alone tells a reader which value is which.
    EXPECT_EQ(writtenStructure(s, 0),
              "    <XMI.field>1</XMI.field>\n"
              "    <XMI.field>-1</XMI.field>\n"
              "    <XMI.field>true</XMI.field>\n"
              "    <XMI.field>false</XMI.field>\n");
    s.initialize();
    EXPECT_TRUE(same(s, make(0, 0, false, false)));
}

// An object whose one feature element "Holder.m" holds a multiplicity, so that the
// event-driven reader fills one.
class Holder : public ZEL_BaseObj {
public:
    // The kind returned here marks the element as one that fills a structure, and
    // getCVA_Struct_Ptr then says which one. Both must answer to the same name.
    SubElementKind getSubElementKind(const XMLCh* name) override {
        return xmltext::equals(name, "Holder.m") ? StructureValuedAtt : UnknownKind;
    }
    // The pointer leads into this object, which stays the owner, so it is valid only as long as
    // the Holder lives.
    ZEL_StructBase* getCVA_Struct_Ptr(const XMLCh* name) override {
        return xmltext::equals(name, "Holder.m") ? &m : nullptr;
    }
    mof::_MultiplicityType m;
};

// Offers the same three static functions as moftest::Mof, which is what the shared templates need
// of a library.
struct HolderLibrary {
    // Any name but "Holder" gives null. What is made here with new is released by destroy.
    static ZEL_BaseObj* create(const char* name) { return std::string(name) == "Holder" ? new Holder : nullptr; }
    static void destroy(ZEL_BaseObj* object) { delete object; }
    static ZEL_Context& context() {
        // One context, made at the first call and shared by later reads. Its CreateObject passes
        // the name on to the library's create.
        static struct : ZEL_Context {
            ZEL_BaseObj* CreateObject(const char* name) override { return create(name); }
        } context;
        return context;
    }
};

// Both readers give the same structure, from the texts that either naming form writes and
// from the cases around them.
TEST(Multiplicity, BothReadersReadTheSameFields) {
    struct Case {
        const char* inside;  // the content of the feature element
        mof::_MultiplicityType expected;
    };
    // Blanks around a number are ignored, a text that is no number gives 0, and '12abc' gives 12
    // from its leading digits. In the fourth case the blank field is skipped, so 4, 9, TRUE and
    // true fill the four places, and TRUE reads as false because case matters. Fields that are not
    // given keep the zero or false of a new structure.
    const Case cases[] = {
        {"<XMI.field>1</XMI.field><XMI.field>-1</XMI.field><XMI.field>true</XMI.field>"
         "<XMI.field>false</XMI.field>",
         make(1, -1, true, false)},
        {"<Model:MultiplicityType lower = '2' upper = '7' is_ordered = 'false' is_unique = 'true' />",
         make(2, 7, false, true)},
        {"\n  <XMI.field> 3 </XMI.field>\n  <XMI.field>x</XMI.field>\n", make(3, 0, false, false)},
        // blanks take no place; a fifth field is dropped
        {"<XMI.field>  </XMI.field><XMI.field>4</XMI.field><XMI.field>9</XMI.field><XMI.field>TRUE</XMI.field>"
         "<XMI.field>true</XMI.field><XMI.field>1</XMI.field>",
         make(4, 9, false, true)},
        {"<Model:MultiplicityType upper = '12abc' is_ordered = 'true' is_unique = ''/>", make(0, 12, true, false)},
    };
    for (const Case& c : cases) {
        const std::string element = std::string("<Holder.m>") + c.inside + "</Holder.m>";
        testmodel::ParsedXml document(element);
        mof::_MultiplicityType dom;
        EXPECT_TRUE(dom.internalize(document.root()));
        EXPECT_TRUE(same(dom, c.expected)) << c.inside << ": " << text(dom);
        // The DOM path can start at the feature element itself, but the event-driven reader first
        // has to make an object that owns the structure, hence the Holder element around it.
        modeltest::Owned<HolderLibrary> read = modeltest::readBySax<HolderLibrary>("<Holder>" + element + "</Holder>");
        ASSERT_NE(read, nullptr);
        const mof::_MultiplicityType& sax = dynamic_cast<Holder&>(*read).m;
        EXPECT_TRUE(same(sax, c.expected)) << c.inside << ": " << text(sax);
    }
    // The DOM path reads into a structure that holds values, and replaces what it finds.
    testmodel::ParsedXml document("<Holder.m><Model:MultiplicityType upper = '3'/></Holder.m>");
    // Only the attribute that is present replaces its field: upper goes from 6 to 3, while the
    // other three keep their values.
    mof::_MultiplicityType held = make(5, 6, true, true);
    EXPECT_TRUE(held.internalize(document.root()));
    EXPECT_TRUE(same(held, make(5, 3, true, true))) << text(held);
}

// Each feature element is read from its first field, by both readers.
TEST(Multiplicity, ASecondElementStartsAtTheFirstField) {
    const std::string document =
        "<Holder><Holder.m><XMI.field>1</XMI.field><XMI.field>2</XMI.field></Holder.m>"
        "<Holder.m><XMI.field>8</XMI.field></Holder.m></Holder>";
    modeltest::Owned<HolderLibrary> read = modeltest::readBySax<HolderLibrary>(document);
    ASSERT_NE(read, nullptr);
    // The 8 lands in lower, replacing the 1. Were the position carried over from the first
    // element, it would go to the third field instead. The second element has no second field, so
    // upper keeps its 2.
    EXPECT_TRUE(same(dynamic_cast<Holder&>(*read).m, make(8, 2, false, false))) << text(dynamic_cast<Holder&>(*read).m);
}

// The false result tells the caller that there was nothing to read, and the values held before
// must survive. A null element is answered in the same way.
TEST(Multiplicity, AnElementWithoutChildrenChangesNothing) {
    for (const char* element : {"<Holder.m/>", "<Holder.m></Holder.m>"}) {
        testmodel::ParsedXml document(element);
        mof::_MultiplicityType s = make(1, 2, true, false);
        EXPECT_FALSE(s.internalize(document.root()));
        EXPECT_TRUE(same(s, make(1, 2, true, false)));
    }
    mof::_MultiplicityType s;
    EXPECT_FALSE(s.internalize(nullptr));
    EXPECT_EQ(s.getFieldPtr(u"lower", -1), nullptr);
}

TEST(Multiplicity, FlatFunctions) {
    mof::_MultiplicityType s;
    set_lower_MultiplicityType(&s, 3);
    set_upper_MultiplicityType(&s, -1);
    // A flag keeps only whether the number was zero: 2 goes in and 1 comes out.
    set_is_ordered_MultiplicityType(&s, 2);
    set_is_unique_MultiplicityType(&s, 1);
    EXPECT_EQ(get_lower_MultiplicityType(&s), 3);
    EXPECT_EQ(get_upper_MultiplicityType(&s), -1);
    EXPECT_EQ(get_is_ordered_MultiplicityType(&s), 1);
    EXPECT_EQ(get_is_unique_MultiplicityType(&s), 1);
    set_is_unique_MultiplicityType(&s, 0);
    EXPECT_EQ(get_is_unique_MultiplicityType(&s), 0);
    // The flat functions accept null: a setter does nothing and a getter gives 0, so a caller
    // cannot tell a null structure from a zero value.
    set_lower_MultiplicityType(nullptr, 3);
    set_is_ordered_MultiplicityType(nullptr, 1);
    EXPECT_EQ(get_lower_MultiplicityType(nullptr), 0);
    EXPECT_EQ(get_upper_MultiplicityType(nullptr), 0);
    EXPECT_EQ(get_is_ordered_MultiplicityType(nullptr), 0);
    EXPECT_EQ(get_is_unique_MultiplicityType(nullptr), 0);
}

TEST(Violation, WritesItsFieldsEscapedAndItsPointersAsTheStreamDoes) {
    mof::ModelElement::_ViolationType v;
    EXPECT_EQ(v.error_kind, nullptr);
    EXPECT_EQ(v.element_in_error, nullptr);
    v.error_kind = "it's <bad>";
    v.error_description = "a & b";
    std::ostringstream pointer;
    // How a stream prints an address depends on the standard library, so the expected text is made
    // by a stream too and not written out.
    pointer << static_cast<void*>(&v);
    v.values_in_error = &v;
    std::ostringstream shortForm, longForm;
    v.externalize(shortForm, 1, 1);
    v.externalize(longForm, 1, 0);
    // The short form puts values between apostrophes and so must escape an apostrophe as &apos;,
    // while the long form leaves it as it is. Both escape the angle brackets and the ampersand,
    // and both write a null pointer as 0.
    EXPECT_EQ(shortForm.str(), "  <Model:ModelElement::ViolationType error_kind = 'it&apos;s &lt;bad&gt;' "
                               "element_in_error = '0' values_in_error = '" + pointer.str() +
                                   "' error_description = 'a &amp; b' />\n");
    EXPECT_EQ(longForm.str(), "  <XMI.field>it's &lt;bad&gt;</XMI.field>\n"
                              "  <XMI.field>0</XMI.field>\n"
                              "  <XMI.field>" + pointer.str() + "</XMI.field>\n"
                              "  <XMI.field>a &amp; b</XMI.field>\n");
    // Its readers take nothing: the texts would have no owner.
    testmodel::ParsedXml document("<V><Model:ModelElement::ViolationType error_kind = 'k'/></V>");
    // True only says that a child element was there: error_kind keeps its earlier text, as the
    // check after importData shows. Without a child the result is false.
    EXPECT_TRUE(v.internalize(document.root()));
    v.importData(u"k", u"error_kind");
    EXPECT_STREQ(v.error_kind, "it's <bad>");
    testmodel::ParsedXml empty("<V/>");
    EXPECT_FALSE(v.internalize(empty.root()));
    // Sets the pointers back to null, as in a new structure.
    v.initialize();
    EXPECT_EQ(v.error_kind, nullptr);
    EXPECT_EQ(v.values_in_error, nullptr);
}

}  // namespace
