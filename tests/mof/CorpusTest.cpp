// A MOF metamodel fragment written by another tool (the shared corpus): a package of tags
// with any values and clustering imports, whose references link into a document that is not
// there. Both readers read it into the same objects, the links stay links, and what is read
// is written back and reads again to the same text.
#include <fstream>
#include <iterator>
#include <string>

#include "tests/mof/MofTestSupport.h"
#include "tests/support/ReadDocument.h"

using namespace moftest;

namespace {

using ReadDocument = modeltest::ReadDocument<Mof>;

// Binary mode keeps the line ends as stored. A file that cannot be opened raises no error here:
// the stream's buffer is at its end at once and the result is an empty string, which the caller
// has to check for.
std::string corpusFile(const char* name) {
    std::ifstream in(std::string(ZEL_CORPUS_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The search resumes one character after the start of each match, so overlapping matches count
// too: "aa" occurs twice in "aaa".
size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The bar belongs to the constant so that the whole document name must match. The same text
// follows "pntr=" in a stored reference and the opening quote of href in written text.
const std::string kAbsent = "01-12-02.xml|";

// Every reference of the package's parts that links into the absent document.
int32_t countLinks(mof::Package& package) {
    // Collections are numbered from 1, so the loops run up to and including Count().
    int32_t links = 0;
    ZEL_ObjectColl& contents = package.getContents();
    for (int32_t i = 1; i <= contents.Count(); ++i) {
        ZEL_BaseObj* part = contents.Item(i);
        if (auto* tag = dynamic_cast<mof::Tag*>(part)) {
            for (int32_t e = 1; e <= tag->getElements().Count(); ++e) {
                const std::string reference = tag->getElements().ItemRef(e);
                // rfind with position 0 can match only at the start, which makes this a prefix
                // test. An element that refers to something else, such as the first tag's
                // reference to the package itself, is passed over and may resolve.
                if (reference.rfind("pntr=" + kAbsent, 0) != 0) continue;
                ++links;
                EXPECT_EQ(tag->getElements().ReferencedItem(e), nullptr) << reference;
            }
        } else if (auto* import = dynamic_cast<mof::Import*>(part)) {
            // The reference text is tested for null before a std::string is built from it, since
            // building one from null is undefined.
            const char* reference = import->getImportedNamespace_ref();
            if (reference && std::string(reference).rfind("pntr=" + kAbsent, 0) == 0) ++links;
            // This holds for every import met, also for one whose reference was not counted above.
            EXPECT_EQ(import->getImportedNamespace(), nullptr);
        }
    }
    // Each import adds at most one, so with three imports a result of 23 needs at least 20 links
    // from the elements of tags.
    return links;
}

TEST(MofCorpus, AnotherToolsMetamodelReadsToTheSameObjectsByBothReaders) {
    if (std::string(ZEL_CORPUS_DIR).empty()) GTEST_SKIP() << "the shared corpus is not beside the repository";
    const std::string text = corpusFile("01-12-02_Diff.xml");
    ASSERT_FALSE(text.empty());
    // The reader flag serves as the first index: false (0) is the DOM reader, true (1) the
    // event-driven one. The texts are kept beyond the loop because the readers are compared only
    // after both have run.
    std::string written[2][2];  // by reader, in form 0 and 1
    for (bool sax : {false, true}) {
        SCOPED_TRACE(sax ? "event-driven reader" : "DOM reader");
        ReadDocument read(text, sax);
        ASSERT_TRUE(read.ok());
        ASSERT_EQ(read.objects().size(), 1u);
        auto& package = read.at<mof::Package>(0);
        EXPECT_STREQ(package.getName(), "UML");
        EXPECT_STREQ(package.getAnnotation(),
                     "Helper package that clusters all other outermost packages in UML 1.3 metamodel.");
        ZEL_ObjectColl& contents = package.getContents();
        // This stops the test on a mismatch, because the items at 1 and 22 are fetched by position
        // below.
        ASSERT_EQ(contents.Count(), 24);  // 21 tags, 3 imports

        auto& first = dynamic_cast<mof::Tag&>(*contents.Item(1));
        EXPECT_STREQ(first.getTagId(), "javax.jmi.packagePrefix");
        ASSERT_EQ(first.getValues().Count(), 1);
        auto* value = dynamic_cast<CORBA_Any*>(first.getValues().Item(1));
        ASSERT_NE(value, nullptr);
        EXPECT_STREQ(value->getString(), "org.netbeans.jmi");
        ASSERT_EQ(first.getElements().Count(), 1);
        EXPECT_EQ(first.getElements().ReferencedItem(1), &package);  // a top-level object of the document
        int32_t tags = 0;
        for (int32_t i = 1; i <= contents.Count(); ++i) {
            auto* tag = dynamic_cast<mof::Tag*>(contents.Item(i));
            if (!tag) continue;
            ++tags;
            ASSERT_EQ(tag->getValues().Count(), 1) << tag->getName();
            EXPECT_EQ(dynamic_cast<CORBA_Any*>(tag->getValues().Item(1))->getTp(), CORBA_Any::anyString);
        }
        EXPECT_EQ(tags, 21);
        auto& import = dynamic_cast<mof::Import&>(*contents.Item(22));
        EXPECT_STREQ(import.getName(), "Foundation");
        EXPECT_TRUE(import.isClustered());
        EXPECT_STREQ(import.getImportedNamespace_ref(), "pntr=01-12-02.xml|a327A5A6D02DA");
        EXPECT_EQ(countLinks(package), 23);

        for (int32_t form : {0, 1}) {
            SCOPED_TRACE("written in form " + std::to_string(form));
            const std::string once = read.written(form);
            // The same 23 links that countLinks found in memory must come out as href attributes,
            // so none is lost or turned into another kind of reference.
            EXPECT_EQ(occurrences(once, " href=\"" + kAbsent), 23u) << once;
            EXPECT_EQ(once.find("Unavailable"), std::string::npos) << once;
            EXPECT_EQ(occurrences(once, "<XMI.any xmi.type = 'string' xmi.name = ''>"), 21u);
            // The second reading uses the same reader and form as the first, so a difference in
            // text points to that one pairing.
            ReadDocument again(once, sax);
            ASSERT_TRUE(again.ok());
            EXPECT_EQ(again.written(form), once);
            written[sax][form] = once;
        }
    }
    // The readers are compared form by form. The two forms are not compared with each other, since
    // their texts differ by design.
    EXPECT_EQ(written[0][0], written[1][0]);
    EXPECT_EQ(written[0][1], written[1][1]);
}

}  // namespace
