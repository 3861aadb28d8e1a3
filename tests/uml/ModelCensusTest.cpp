// The census walk of the example and the benchmark (examples/ModelCensus.h): it meets the
// objects, and looks their references up, in the order of a walk that recurses through the
// feature walk, links followed, and it walks a chain of parts as deep as the readers read.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "examples/DocumentObjects.h"
#include "examples/ModelCensus.h"
#include "examples/TourModel.h"
#include "runtime/ImportInterface.h"
#include "runtime/RefTablePtr.h"
#include "runtime/ZEL_ReferenceColl.h"
#include "tests/runtime/XmiFixtures.h"
#include "uml/UmlClasses.h"
#include "uml/UmlFeatures.h"
#include "uml/management/UmlEntry.h"

using sample::Census;
using sample::DocumentObjects;

namespace {

// What a walk met, in order: each object by class and id, each reference looked up by its text.
using Trail = std::vector<std::string>;

std::string objectLine(const ZEL_BaseObj& object) {
    const char* id = object.storedXid();
    return std::string(object.getClassType()) + " " + (id ? id : "");
}

// The census as it was taken by recursion, the measure of the order: each object, then its
// features, a part or a value held by value walked whole where it stands.
class RecursiveCensus {
public:
    explicit RecursiveCensus(Trail& trail) : trail_(trail) {}

    void object(ZEL_BaseObj& object) {
        const size_t outer = depth_++;
        trail_.push_back(objectLine(object));
        ++census.objects;
        ++census.byClass[object.getClassType()];
        ++census.byPackage[group_].second;
        uml::features::visitObject(object, *this);
        depth_ = outer;
    }
    void value(const char*, ZEL_BaseObj& held) { object(held); }
    void parts(const char* label, ZEL_ObjectColl& parts) {
        const bool groups = depth_ == 1 && std::string_view(label) == "Namespace.ownedElement";
        for (int32_t i = 1; i <= parts.Count(); ++i) {
            ZEL_BaseObj* part = parts.Item(i);
            if (!part) continue;
            const size_t outer = group_;
            if (groups) {
                auto* element = dynamic_cast<uml::ModelElement*>(part);
                group_ = census.byPackage.size();
                census.byPackage.emplace_back(element && element->getName() ? element->getName() : "", 0);
            }
            object(*part);
            group_ = outer;
        }
    }
    void single(const char*, const char* reference) {
        if (!reference || !*reference) return;
        ++census.references;
        ++census.resolved;
        trail_.push_back(reference);
    }
    void multi(const char*, ZEL_ReferenceColl& references) {
        census.references += references.Count();
        for (int32_t i = 1; i <= references.Count(); ++i) {
            ++census.resolved;
            trail_.push_back(references.ItemRef(i));
        }
    }
    void string(const char*, const char*) {}
    void boolean(const char*, bool) {}
    void integer(const char*, int32_t) {}
    void enumeration(const char*, int32_t) {}

    Census census{{}, {{"", 0}}, 0, 0, 0};

private:
    Trail& trail_;
    size_t depth_ = 0;
    size_t group_ = 0;
};

Census recursiveCensus(const DocumentObjects& objects, Trail& trail) {
    RecursiveCensus walk(trail);
    for (ZEL_BaseObj* object : objects.items()) walk.object(*object);
    return walk.census;
}

// The census, with every object it meets and every reference it looks up in the trail.
Census census(const DocumentObjects& objects, Trail& trail) {
    return sample::takeCensus(
        objects, true,
        [&](const char* reference) {
            trail.push_back(reference);
            return true;
        },
        [&](ZEL_BaseObj& object) { trail.push_back(objectLine(object)); });
}

// A document read by one reader into objects of its own, with a table of the document's folder
// pushed while they live, so that its links are followed.
class Reading {
public:
    Reading(const std::string& path, bool sax) : table_(UMLContext.CreateRefTable("doc", folderOf(path).c_str())) {
        UMLContext.PushRefTable(table_);
        XMIParser* reader = nullptr;
        if (sax) {
            reader = initializeImportSax(path.c_str(), nullptr, 0, &UMLContext, &objects, "top", nullptr, nullptr);
        } else {
            reader = initializeImport(path.c_str(), nullptr, 0);
            for (int32_t i = 1; i <= countImportableContents(reader); ++i)
                objects.add(importContentItem(reader, i, table_));
        }
        ok = importParseOK(reader) == -1;
        finalizeImport(reader);
    }
    ~Reading() {
        objects.clear();
        delete UMLContext.PopRefTable();
    }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    DocumentObjects objects;
    bool ok = false;

private:
    static std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

    RefTablePtr* table_;
};

struct ReaderCase {
    const char* name;
    bool sax;
};
const ReaderCase kReaders[] = {{"DOM", false}, {"SAX", true}};

}  // namespace

TEST(ModelCensus, MeetsTheExamplesModelInTheOrderOfTheRecursiveWalk) {
    RefTablePtr* table = UMLContext.CreateRefTable("tour", "");
    UMLContext.PushRefTable(table);
    {
        DocumentObjects model;
        sample::buildTourModel(2, table, model);
        Trail walked, recursive;
        const Census taken = census(model, walked);
        EXPECT_EQ(taken, recursiveCensus(model, recursive));
        EXPECT_EQ(walked, recursive);
        EXPECT_EQ(taken.objects, sample::objectsOf(2));
        EXPECT_GT(taken.references, 1000);
        ASSERT_EQ(taken.byPackage.size(), 7u);  // outside the packages, then one group per package
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(taken.byPackage[i + 1].first, sample::tourPackages[i]);
    }
    delete UMLContext.PopRefTable();
}

// Links into another document are followed as the compositions hand their parts out, and what
// they lead to is walked where the link stood.
TEST(ModelCensus, FollowsLinksWhereTheyStand) {
    xmitest::TempDir dir;
    dir.write("other.xml", xmitest::document(
                               "<UML:Class xmi.id = 'c1' name = 'Linked'><UML:Classifier.feature>\n"
                               "<UML:Attribute xmi.id = 'a1' name = 'size' type = 'c2'/>\n"
                               "</UML:Classifier.feature></UML:Class>\n"
                               "<UML:Class xmi.id = 'c2' name = 'Other' generalization = 'g9'/>\n"));
    const std::string path = dir.write(
        "doc.xml", xmitest::document("<UML:Package xmi.id = 'p' name = 'P'><UML:Namespace.ownedElement>\n"
                                     "<UML:Class xml:link = 'simple' href = 'other.xml|c1'/>\n"
                                     "<UML:Class xmi.id = 'local' name = 'Local' namespace = 'p'/>\n"
                                     "<UML:Class xml:link = 'simple' href = 'other.xml|c2'/>\n"
                                     "</UML:Namespace.ownedElement></UML:Package>\n"));
    const Trail expected = {"Package p", "Class c1", "Attribute a1", "anid=c2", "Multiplicity ", "Class local",
                            "anid=p",    "Class c2", "anid=g9"};
    for (const ReaderCase& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        Trail walked, recursive;
        Census taken;
        {
            Reading reading(path, reader.sax);
            ASSERT_TRUE(reading.ok);
            taken = census(reading.objects, walked);
        }
        {
            Reading reading(path, reader.sax);
            EXPECT_EQ(taken, recursiveCensus(reading.objects, recursive));
        }
        EXPECT_EQ(walked, recursive);
        EXPECT_EQ(walked, expected);
    }
}

// As deep as the readers read: every level met once, in order, without a call per level.
TEST(ModelCensus, WalksCompositeStatesNestedToTheNestingLimit) {
    const int depth = getImportNestingLimit();
    std::string content;
    for (int i = 1; i <= depth; ++i)
        content += "<UML:CompositeState xmi.id = 'n" + std::to_string(i) + "'>\n<UML:CompositeState.subvertex>\n";
    for (int i = depth; i >= 1; --i) content += "</UML:CompositeState.subvertex></UML:CompositeState>\n";
    xmitest::TempDir dir;
    const std::string path = dir.write("states.xml", xmitest::document(content));
    for (const ReaderCase& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        Reading reading(path, reader.sax);
        ASSERT_TRUE(reading.ok);
        Trail walked;
        const Census taken = census(reading.objects, walked);
        EXPECT_EQ(taken.objects, depth);
        EXPECT_EQ(taken.byClass.at("CompositeState"), depth);
        Trail expected;
        for (int i = 1; i <= depth; ++i) expected.push_back("CompositeState n" + std::to_string(i));
        EXPECT_EQ(walked, expected);
    }
}
