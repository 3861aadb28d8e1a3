// The documents of other tools in the shared corpus, taken whole: each is read by both readers
// without an error, every element of a class the library has becomes an object, and written
// again in the file's own naming form and read back it holds the same objects, values and
// references, compared by a census of every feature (tests/uml/Census.h), not by text.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "runtime/xmltext/XmlText.h"
#include "tests/support/ParsedDocument.h"
#include "tests/uml/Census.h"
#include "tests/uml/DocumentReading.h"

using namespace umltest;

namespace {

struct CorpusFile {
    const char* name;
    int32_t form;  // the naming form the file is written in
    // Object elements that neither reader takes, by class: what the file holds and the library
    // does not keep.
    std::map<std::string, int64_t> passedOver;
    // Parts of the copies of values that elements name by reference, by class.
    std::map<std::string, int64_t> copied;
    // References that name no object of the document: written again as comments, they are
    // gone from the second reading.
    size_t dangling;
};

void PrintTo(const CorpusFile& file, std::ostream* out) { *out << file.name; }

const CorpusFile kFiles[] = {
    {"jeckle.de.1-0.xmi", 0, {}, {}, 0},
    {"jeckle.de.1-1.xmi", 1, {}, {}, 0},
    // 72 of its 76 multiplicities name one of the other four.
    {"dresden-argo08-royloy.xmi", 0, {}, {{"MultiplicityRange", 72}}, 0},
    // Stereotypes named inline in a model element's stereotype, an end the library does not
    // read; tagged values inside diagrams, which are no model elements.
    {"shapechange-dm_sqlite.xml", 1, {{"Stereotype", 2}, {"TaggedValue", 67}}, {}, 0},
};

std::string caseName(const ::testing::TestParamInfo<CorpusFile>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

void dropLines(std::vector<std::string>& lines, const char* part) {
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](const std::string& line) { return line.find(part) != std::string::npos; }),
                lines.end());
}

// The census the second reading must give: the first, less the references that named
// nothing.
Census withoutDangling(Census census) {
    for (auto& [key, lines] : census.entries) dropLines(lines, "->?");
    census.dangling.clear();
    return census;
}

// The DOM reader gives an element without an id one of the document's own ("X..1"): a value
// the document did not give, written again without an id, has one after the second reading.
Census idsGivenBy(const Census& first, Census second) {
    for (auto& [key, lines] : second.entries) {
        auto before = first.entries.find(key);
        if (before == first.entries.end()) continue;
        const bool hadId = std::any_of(before->second.begin(), before->second.end(),
                                       [](const std::string& line) { return line.rfind("xmi.id=", 0) == 0; });
        if (!hadId) dropLines(lines, "xmi.id=X..");
    }
    return second;
}

// The elements of the document's content that stand for an object of a class the library has:
// a tag the library creates from, and no reference attribute.
void countObjectElements(const xercesc::DOMElement* element, std::map<std::string, int64_t>& byClass) {
    for (const xercesc::DOMElement* child = element->getFirstElementChild(); child;
         child = child->getNextElementSibling()) {
        const bool reference = child->hasAttribute(u"xmi.idref") || child->hasAttribute(u"xmi.uuidref") ||
                               child->hasAttribute(u"href");
        if (!reference) {
            Owned made(UMLCreate(xmltext::transcodeTextA(child->getTagName()).c_str()));
            if (made) ++byClass[made->getClassType()];
        }
        countObjectElements(child, byClass);
    }
}

// The census of one reading of the file. Readings are taken one at a time: two readings of a
// file hold the same ids, and a reference resolves to the latest table that holds its id.
Census censusOfFile(const std::string& path, bool sax, bool withIds) {
    ReadDocument read(ReadDocument::FromFile{}, path, sax);
    EXPECT_TRUE(read.ok()) << read.error();
    return takeCensus(read.pointers(), withIds);
}

class CorpusCensus : public ::testing::TestWithParam<CorpusFile> {
protected:
    void SetUp() override {
        path_ = corpusFile(GetParam().name);
        if (path_.empty()) GTEST_SKIP() << "the shared corpus is not beside the repository";
    }
    std::string path_;
};

TEST_P(CorpusCensus, BothReadersReadItWithoutAnErrorAndWrittenAgainItHoldsTheSame) {
    const CorpusFile& file = GetParam();
    for (bool sax : {false, true}) {
        SCOPED_TRACE(readerName(sax));
        ReadDocument first(ReadDocument::FromFile{}, path_, sax);
        ASSERT_TRUE(first.ok()) << first.error();
        EXPECT_EQ(first.error(), "");
        ASSERT_FALSE(first.objects().empty());
        const Census taken = takeCensus(first.pointers(), true);
        EXPECT_EQ(taken.dangling.size(), file.dangling) << ::testing::PrintToString(taken.dangling);

        const std::string text = first.written(file.form);
        EXPECT_EQ(text.find("<!-- Unavailable") == std::string::npos, file.dangling == 0);
        ReadDocument second(text, sax);
        ASSERT_TRUE(second.ok()) << second.error();
        EXPECT_EQ(censusDifference(withoutDangling(taken), idsGivenBy(taken, takeCensus(second.pointers(), true))), "");
        // From then on the text stays the same.
        const std::string again = second.written(file.form);
        ReadDocument third(again, sax);
        EXPECT_EQ(third.written(file.form), again);
    }
}

// Ids aside (the DOM reader makes some where the document gives none, the other reader does
// not), both readers make the same objects.
TEST_P(CorpusCensus, BothReadersMakeTheSameObjects) {
    EXPECT_EQ(censusDifference(censusOfFile(path_, false, false), censusOfFile(path_, true, false)), "");
}

TEST_P(CorpusCensus, EveryElementOfAClassTheLibraryHasBecomesAnObject) {
    const CorpusFile& file = GetParam();
    testsupport::ParsedDocument parsed(fileText(path_));
    ASSERT_TRUE(parsed.ok());
    const xercesc::DOMElement* content = parsed.root()->getFirstElementChild();
    while (content && !xmltext::equals(content->getTagName(), "XMI.content")) content = content->getNextElementSibling();
    ASSERT_NE(content, nullptr);
    std::map<std::string, int64_t> elements;
    countObjectElements(content, elements);
    for (const auto& [name, count] : file.passedOver) elements[name] -= count;
    for (const auto& [name, count] : file.copied) elements[name] += count;

    const Census census = censusOfFile(path_, false, false);
    for (const auto& [name, count] : elements) {
        SCOPED_TRACE(name);
        auto value = census.values.find(name);
        if (value != census.values.end()) {
            // Held by value: every owner has one, whether or not the document gives it.
            EXPECT_GE(value->second, count);
        } else {
            auto object = census.objects.find(name);
            EXPECT_EQ(object == census.objects.end() ? 0 : object->second, count);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusCensus, ::testing::ValuesIn(kFiles), caseName);

// The same small model in both forms: the two files give some objects ids of their own
// ("attribute:Attrib1" against "attribute:Attrib1:class:KlasseA"), so objects are matched by
// their place in the model, and references by the place of what they name.
TEST(CorpusModelInTwoForms, BothFilesReadToTheSameObjects) {
    if (corpusFile("").empty()) GTEST_SKIP() << "the shared corpus is not beside the repository";
    for (bool sax : {false, true}) {
        SCOPED_TRACE(readerName(sax));
        const Census census = censusOfFile(corpusFile("jeckle.de.1-0.xmi"), sax, false);
        EXPECT_EQ(censusDifference(census, censusOfFile(corpusFile("jeckle.de.1-1.xmi"), sax, false)), "");
        // What the model holds, so that an empty reading cannot pass.
        EXPECT_EQ(census.objects, (std::map<std::string, int64_t>{{"Attribute", 2}, {"Class", 1}, {"DataType", 1},
                                                                  {"Model", 1}, {"MultiplicityRange", 2},
                                                                  {"Package", 1}}));
        const std::vector<std::string>& attribute =
            census.entries.at("#1/Namespace.ownedElement[1]/Namespace.ownedElement[1]/Classifier.feature[1]");
        EXPECT_NE(std::find(attribute.begin(), attribute.end(), "StructuralFeature.type->#1/Namespace.ownedElement[2]"),
                  attribute.end());
        EXPECT_EQ(census.entries.at("#1/Namespace.ownedElement[1]/Namespace.ownedElement[1]/Classifier.feature[1]/"
                                    "Attribute.initialValue"),
                  (std::vector<std::string>{"class=Expression", "Expression.language=", "Expression.body=42"}));
    }
}

}  // namespace
