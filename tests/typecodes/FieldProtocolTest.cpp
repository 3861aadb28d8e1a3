/*
 * Feeds XML elements to type codes through the two calls a reader makes: getFieldPtr asks which
 * object receives a nested element, and importData hands over one attribute's text. Each class
 * takes only the fields it knows and ignores the rest. The tests go through a parsed document or
 * make the calls directly.
 */
#include <xercesc/dom/DOM.hpp>

#include "tests/support/FieldDelivery.h"
#include "tests/typecodes/TcTestSupport.h"

using namespace tctest;

namespace {

// The document lives only for this call, so a receiver must copy what it keeps. A failed assertion
// leaves just this helper, and the calling test goes on.
void deliverDocument(const std::string& element, ZEL_StructBase& receiver) {
    XmlDocument doc(document(element));
    ASSERT_NE(doc.root(), nullptr);
    testsupport::deliverField(doc.root(), receiver);
}

TEST(FieldProtocol, AliasTakesItsNameAndThreeKindsOfNestedType) {
    CorbaTcAlias al;
    deliverDocument(
        "<XMI.CorbaTcAlias xmi.tcName = ' T ' xmi.tcId = 'A1'>\n"
        "<XMI.CorbaTypeCode>\n<XMI.CorbaTcLong/>\n<XMI.CorbaTcDouble/>\n"
        "<XMI.CorbaTcString xmi.tcLength = '16'/>\n</XMI.CorbaTypeCode>\n"
        "</XMI.CorbaTcAlias>",
        al);
    EXPECT_STREQ(al.getTcName(), "T");
    // The name arrives without its surrounding blanks, but an alias does not take an id from XML.
    EXPECT_EQ(al.getTcId(), nullptr);
    // Three types are nested but the double is not a kind the alias accepts, so the long and the
    // string remain. The text form uses the first.
    ASSERT_EQ(al.getAliased().Count(), 2);
    EXPECT_STREQ(al.getAliased().Item(1)->getClassType(), "CorbaTcLong");
    EXPECT_EQ(getTcLength(al.getAliased().Item(2)), 16);
    EXPECT_EQ(text(al), "typedef long T");

    CorbaTcAlias direct;
    // The wrapping element makes no object: the alias returns itself, so the types inside the
    // wrapper are asked of the alias too.
    EXPECT_EQ(direct.getFieldPtr(u"XMI.CorbaTypeCode", -1), &direct);
    ZEL_StructBase* f = direct.getFieldPtr(u"XMI.CorbaTcFloat", -1);
    ASSERT_NE(f, nullptr);
    // A nested type is already in the alias's collection when it is handed out for filling.
    EXPECT_EQ(direct.getAliased().Item(1), f);
    EXPECT_EQ(direct.getFieldPtr(u"XMI.CorbaTcEnum", -1), nullptr);
    EXPECT_EQ(direct.getFieldPtr(nullptr, -1), nullptr);
    direct.importData(u"x", nullptr);
    direct.importData(nullptr, u"xmi.tcId");
    EXPECT_EQ(direct.getTcName(), nullptr);
}

TEST(FieldProtocol, EnumerationMakesALabelPerElement) {
    CorbaTcEnum en;
    deliverDocument(
        "<XMI.CorbaTcEnum xmi.tcName = 'Color'>\n"
        "<XMI.CorbaTcEnumLabel xmi.tcName = 'RED'/>\n<XMI.CorbaTcEnumLabel xmi.tcName = 'GREEN'/>\n"
        "<XMI.CorbaTcEnumLabel xmi.tcName = 'BLUE'/>\n<XMI.CorbaTcField xmi.tcName = 'skipped'/>\n"
        "</XMI.CorbaTcEnum>",
        en);
    EXPECT_EQ(en.getLabels().Count(), 3);
    EXPECT_EQ(text(en), "enum Color{RED, GREEN, BLUE};");
    EXPECT_EQ(en.getLabels().Item(""), en.getLabels().Item(1));  // added without ids
}

TEST(FieldProtocol, StringTakesItsBoundOnly) {
    CorbaTcString str;
    str.importData(u"12", u"xmi.tcLength");
    str.importData(u"N", u"xmi.tcName");
    EXPECT_EQ(str.getTcLength(), 12);
    EXPECT_EQ(str.getTcName(), nullptr);

    CorbaTcWstring wide;
    // The wide string ignores a bound given in XML, so its length stays 0.
    wide.importData(u"12", u"xmi.tcLength");
    EXPECT_EQ(wide.getTcLength(), 0);

    CorbaTcBoolean primitive;
    EXPECT_EQ(primitive.getFieldPtr(u"XMI.CorbaTypeCode", -1), nullptr);
    CorbaTcEnumLabel label;
    label.importData(u"RED", u"xmi.tcName");
    EXPECT_STREQ(label.getTcName(), "RED");
}

}  // namespace
