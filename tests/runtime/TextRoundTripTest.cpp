// Texts beyond ASCII through the narrow and wide values of the runtime: written in both
// naming forms, parsed by the XML parser and read back by both readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/ImportInterface.h"
#include "runtime/RefTableFunctions.h"
#include "runtime/ZEL_WString.h"
#include "runtime/xmltext/XmlText.h"
#include "tests/runtime/SaxTestModel.h"
#include "tests/runtime/TestModel.h"
#include "tests/runtime/XmiFixtures.h"
#include "tests/support/TextSamples.h"

using namespace xmitest;
using saxtest::Collector;
using saxtest::RichContext;
using saxtest::RichThing;
using testmodel::TestThing;
using testsupport::TextSample;

namespace {

std::string element(const std::string& tag, const std::string& attributes, const std::string& inside) {
    return "<" + tag + " " + attributes + ">\n" + inside + "</" + tag + ">\n";
}

std::string feature(int32_t form, const char* name, const std::string& inside) {
    const std::string tag = std::string(form ? "Test:Rich." : "Test.Rich.") + name;
    return "  <" + tag + ">" + inside + "</" + tag + ">\n";
}

// A thing named by the narrow text, then rich things holding it as a narrow any, as a wide
// any and as a string value, each written by its own writer.
std::string writtenContent(const TextSample& s, int32_t form) {
    TestThing named;
    named.setXid("t");
    named.setName(s.narrow.c_str());
    CORBA_Any narrowAny, wideAny;
    narrowAny.setString(s.narrow.c_str());
    wideAny.setWString(s.wide.c_str());
    ZEL_String title(s.narrow.c_str());
    std::ostringstream thing, n, w, t;
    named.externalize(thing, 0, form, nullptr);
    narrowAny.externalize(n, 2, form);
    wideAny.externalize(w, 2, form);
    title.externalize(t, 0, 0);  // element content
    const std::string rich = form ? "Test:Rich" : "Test.Rich";
    return thing.str() + element(rich, "xmi.id = 'n'", feature(form, "value", "\n" + n.str() + "  ")) +
           element(rich, "xmi.id = 'w'", feature(form, "value", "\n" + w.str() + "  ")) +
           element(rich, "xmi.id = 's'", feature(form, "title", t.str()));
}

using Objects = std::vector<std::unique_ptr<ZEL_BaseObj>>;

Objects readByDom(const std::string& path, RichContext& context) {
    RefTablePtr* table = PushRefTable("doc", "", &context);
    Reader reader(initializeImport(path.c_str(), nullptr, 0));
    EXPECT_EQ(importParseOK(reader.get()), -1);
    Objects objects;
    for (int32_t i = 1; i <= countImportableContents(reader.get()); ++i)
        objects.emplace_back(importContentItem(reader.get(), i, table));
    return objects;
}

Objects readBySax(const std::string& path, RichContext& context) {
    PushRefTable("doc", "", &context);
    Collector owner("top");
    Reader reader(initializeImportSax(path.c_str(), nullptr, 0, &context, &owner, "top", nullptr, nullptr));
    EXPECT_EQ(importParseOK(reader.get()), -1);
    return std::move(owner.objects());
}

TEST(TextRoundTrip, NarrowAndWideValuesThroughBothFormsAndBothReaders) {
    TempDir dir;
    for (const TextSample& s : testsupport::textSamples()) {
        for (int32_t form : {0, 1}) {
            SCOPED_TRACE(std::string(s.what) + ", form " + std::to_string(form));
            const std::string content = writtenContent(s, form);
            // Every character beyond ASCII went out as a reference: the text is true to its declaration.
            EXPECT_TRUE(std::all_of(content.begin(), content.end(), [](char c) { return (c & 0x80) == 0; }))
                << content;
            const std::string path = dir.write("doc.xml", document(content));
            for (bool sax : {false, true}) {
                SCOPED_TRACE(sax ? "event-driven reader" : "DOM reader");
                RichContext context;
                Objects objects = sax ? readBySax(path, context) : readByDom(path, context);
                ASSERT_EQ(objects.size(), 4u);
                EXPECT_EQ(std::string(dynamic_cast<TestThing&>(*objects[0]).getName()), s.narrowBack);
                CORBA_Any& narrowAny = dynamic_cast<RichThing&>(*objects[1]).getValue();
                ASSERT_EQ(narrowAny.getTp(), CORBA_Any::anyString);
                EXPECT_EQ(std::string(narrowAny.getString()), s.narrowBack);
                CORBA_Any& wideAny = dynamic_cast<RichThing&>(*objects[2]).getValue();
                ASSERT_EQ(wideAny.getTp(), CORBA_Any::anyWString);
                EXPECT_EQ(std::u16string(wideAny.getWString()), s.wideBack);
                EXPECT_EQ(std::string(dynamic_cast<RichThing&>(*objects[3]).getTitle().getData()), s.narrowBack);
                objects.clear();
                PopRefTable(&context);
            }
        }
    }
}

// A wide string value, as element content (form 0) and as an attribute value (form 1),
// read back as an element and through the field protocol the event-driven reader drives.
TEST(TextRoundTrip, WideStringValuesInBothForms) {
    for (const TextSample& s : testsupport::textSamples()) {
        SCOPED_TRACE(s.what);
        ZEL_WString value(s.wide.c_str());
        std::ostringstream content, attribute;
        value.externalize(content, 0, 0);
        value.externalize(attribute, 0, 1);
        testmodel::ParsedXml doc(std::string(kDeclaration) + "<w a = " + attribute.str() + ">" + content.str() +
                                 "</w>");
        ASSERT_NE(doc.root(), nullptr) << content.str();
        ZEL_WString fromElement, fromAttribute;
        EXPECT_TRUE(fromElement.internalize(doc.root(), ""));
        fromAttribute.importData(xmltext::attribute(doc.root(), "a"), nullptr);
        EXPECT_EQ(std::u16string(fromElement.getData()), s.wideBack);
        EXPECT_EQ(std::u16string(fromAttribute.getData()), s.wideBack);
    }
}

}  // namespace
