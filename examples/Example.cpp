// The example client: builds a UML model that visits the whole metamodel (examples/TourModel.h),
// writes it as XMI in both naming forms, to a file and into memory, reads each document back
// with the DOM reader (from the file and from memory) and with the SAX reader (from the file),
// checks that every reading holds the same objects and references and writes the same text
// again, and prints a summary on stdout (a progress line goes to stderr). It exits with 1 when
// anything was lost or changed.
//
//   zel_example [--objects N]     a model of about N objects (default 25000)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "examples/DocumentObjects.h"
#include "examples/FlatView.h"
#include "examples/MofModel.h"
#include "examples/ModelCensus.h"
#include "examples/ProgressLine.h"
#include "examples/ScratchFolder.h"
#include "examples/TourModel.h"
#include "examples/TypeCodes.h"
#include "examples/Stopwatch.h"
#include "examples/XmiDocuments.h"
#include "runtime/RefTablePtr.h"
#include "runtime/XMIHeader.h"
#include "uml/UmlClasses.h"
#include "uml/management/UmlEntry.h"

using namespace sample;

namespace {

// Binary mode keeps the bytes as they were written, so sizes and comparisons match the text held
// in memory. A file that cannot be opened gives an empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "" when equal, else where they first differ.
std::string difference(const std::string& expected, const char* text, size_t size) {
    if (!text) return "nothing was written";
    // Ends as the length of the shared start. When one text is the beginning of the other, the
    // loop stops at the shorter end and the sizes tell them apart.
    size_t common = 0;
    while (common < expected.size() && common < size && expected[common] == text[common]) ++common;
    if (common == expected.size() && common == size) return "";
    size_t line = 1;
    for (size_t i = 0; i < common; ++i) line += expected[i] == '\n';
    return "the text differs from line " + std::to_string(line);
}

// Reports the first mismatch, from totals down to details, and later tests build on earlier ones.
// The reference totals are known to be equal when the resolved counts are compared, so with 100
// references of which the copy resolves 95, the message says 5.
std::string censusDifference(const Census& expected, const Census& found) {
    if (found == expected) return "";
    if (found.objects != expected.objects)
        return grouped(found.objects) + " objects instead of " + grouped(expected.objects);
    if (found.references != expected.references)
        return grouped(found.references) + " references instead of " + grouped(expected.references);
    if (found.resolved != expected.resolved)
        return grouped(expected.references - found.resolved) + " references name no object";
    for (const auto& [name, count] : expected.byClass) {
        auto seen = found.byClass.find(name);
        int64_t have = seen == found.byClass.end() ? 0 : seen->second;
        if (have != count) return grouped(have) + " objects of class " + name + " instead of " + grouped(count);
    }
    // byPackage is a list in the order of the walk, so the same packages in another order are a
    // difference too.
    if (found.byPackage != expected.byPackage) return "objects in other packages";
    return "objects of another class";
}

// One line of the summary: a step of one naming form.
struct Row {
    int32_t form;
    std::string step;
    int64_t objects;
    // 0 for a reading, which the summary prints as a blank column.
    size_t bytes;
    double seconds;
    std::string problem;  // empty when its check passed
};

// Runs its steps in a fixed order: buildAndWrite() leaves the expected counts in original_ and the
// written text of each form in texts_, and readBack() measures every copy against them. A failed
// check does not stop the run; it is noted in rows_ or problems_ and sets failed_, which decides
// the result of run().
class Example {
public:
    Example(int32_t units, ScratchFolder& folder) : units_(units), folder_(folder) {
        std::time_t now = std::time(nullptr);
        char stamp[32] = {};
        std::strftime(stamp, sizeof stamp, "%a %b %e %H:%M:%S %Y", std::localtime(&now));
        // The header is filled once and used for every document of the run. A new time stamp for
        // each write could make the texts differ although the model is the same.
        fillHeader(header_, stamp);
    }

    // The copy read last stays in memory, its table on the UML context, until released.
    int run() {
        buildAndWrite();
        for (int32_t form : {0, 1}) readBack(form);
        printSummary();
        return failed_ ? 1 : 0;
    }

    // The copy that run() kept: "" when it still holds what the model held, else what
    // differs. Then it goes, and its table with it.
    std::string releaseHeld() {
        // The census comes first because it resolves references, which needs the objects and their
        // table. popTable() takes whatever is on top, so tables pushed after run() must be gone by
        // now.
        const std::string problem = censusDifference(original_, takeCensus(held_, true));
        held_.clear();
        popTable();
        return problem;
    }

private:
    std::string pathOf(int32_t form) { return folder_.file("uml-model-form" + std::to_string(form) + ".xml"); }

    // Every object this example makes or reads lives in a table of its own on the stack.
    static RefTablePtr* pushTable() {
        // Each push needs one matching popTable(), which deletes the table; the pointer returned
        // here must not be used after that.
        RefTablePtr* table = UMLContext.CreateRefTable("", "");
        UMLContext.PushRefTable(table);
        return table;
    }
    static void popTable() { delete UMLContext.PopRefTable(); }

    // Documents are written and read one top-level object at a time.
    Progress progressOf(const std::string& step, size_t total) {
        // The step starts here, when the caller evaluates the argument, not at the first report.
        // All steps share progress_, so one must be over before the next begins, and the returned
        // function must not outlive this object.
        progress_.start(step, total, "top-level objects");
        return [this](size_t done) { progress_.update(done); };
    }

    void buildAndWrite() {
        pushTable();
        DocumentObjects model;
        Stopwatch watch;
        progress_.start("building the model", static_cast<size_t>(units_), "units");
        buildTourModel(units_, UMLContext.GetRefTable(), model, [this](int32_t u) { progress_.update(u); });
        buildSeconds_ = watch.seconds();
        progress_.done();
        // Kept because the model is gone by the time the readers need a total for their progress
        // line.
        topLevelObjects_ = model.size();
        original_ = takeCensus(model, true);
        // Tested here because the copies are compared with original_: a reference that is already
        // dangling in the model would be dangling in both and pass unnoticed later.
        if (original_.resolved != original_.references) fail("the model as built has references that name nothing");
        if (original_.objects != objectsOf(units_))
            fail("the model has " + grouped(original_.objects) + " objects, not the " + grouped(objectsOf(units_)) +
                 " it is said to have");
        // Must run while the model's table is still on the context, since the classes are looked
        // up through the context. checkFlatView() then needs original_, so the census has to come
        // before it.
        flat_ = viewThroughFlatFunctions(model.items().front());  // the model comes first
        checkFlatView();

        for (int32_t form : {0, 1}) {
            std::string path = pathOf(form);
            watch.restart();
            bool written = writeDocumentFile(path.c_str(), model, form, header_, progressOf("writing " + path, model.size()));
            // Taken before the file is read back, so that the row times the write alone.
            double seconds = watch.seconds();
            // What is on disk becomes the expected text of this form, for the write into memory
            // below and for every copy written again in checkCopy().
            texts_[form] = fileText(path);
            add({form, "write, file", original_.objects, texts_[form].size(), seconds,
                 written ? "" : "the file could not be written"});

            watch.restart();
            MemoryDocument memory(model, form, header_, progressOf("writing into memory", model.size()));
            seconds = watch.seconds();
            std::string problem = difference(texts_[form], memory.text(), memory.size());
            if (!problem.empty()) problem = "not the file's text: " + problem;
            add({form, "write, memory", original_.objects, memory.size(), seconds, problem});
        }
        // The objects must go while their table still exists. Left to the destructor of model,
        // they would outlast it, because popTable() runs first.
        model.clear();
        popTable();
    }

    void checkFlatView() {
        // With an error, the view was returned before anything was counted, so comparing its
        // numbers would only add misleading failures.
        if (!flat_.error.empty()) return fail("flat interface: " + flat_.error);
        int64_t extended = 0;
        for (const FlatView::Stereotype& s : flat_.stereotypes) {
            if (s.resolved != s.extended) fail("flat interface: stereotype " + s.name + " names missing elements");
            extended += s.extended;
        }
        // The flat count comes from the context's tables and the census from walking the contained
        // objects, so each checks the other.
        if (flat_.classes != original_.byClass["Class"]) fail("flat interface: classes found by type differ");
        flatExtended_ = extended;
    }

    enum class Reader { DomFile, DomMemory, SaxFile };

    void readBack(int32_t form) {
        const std::string path = pathOf(form);
        for (Reader reader : {Reader::DomFile, Reader::DomMemory, Reader::SaxFile}) {
            // Of the six passes, the final one reads into held_ and leaves the loop before the
            // clean-up, so its objects and table stay until releaseHeld(). The other five use
            // local and are cleared, objects first, then the table.
            const bool last = form == 1 && reader == Reader::SaxFile;
            RefTablePtr* table = pushTable();
            DocumentObjects local;
            DocumentObjects& copy = last ? held_ : local;
            Stopwatch watch;
            ReadResult read;
            const char* step = "";
            const size_t total = topLevelObjects_;
            if (reader == Reader::DomFile) {
                step = "read DOM, file";
                read = readDocumentFile(path.c_str(), table, copy, progressOf("reading " + path, total));
                // The reader names the table after the file; this document is linked from no
                // other, and was written from a table without a name.
                table->setName("");
            } else if (reader == Reader::DomMemory) {
                step = "read DOM, memory";
                read = readDocumentText(texts_[form].c_str(), table, copy, progressOf("reading from memory", total));
            } else {
                step = "read SAX, file";
                // This reader is given no progress function, but it hands each top-level object to
                // copy, so onAdd does the reporting. It is reset afterwards because held_ lives on
                // after the step has ended.
                copy.onAdd = progressOf("reading " + path + " with the SAX reader", total);
                read = readDocumentFileSax(path.c_str(), copy);
                copy.onAdd = nullptr;
            }
            double seconds = watch.seconds();
            progress_.done();
            // The time is already taken, so checking does not count as reading. This call also
            // sets copied_, which the row below uses, so the two must stay in this order.
            std::string problem = checkCopy(read, copy, form);
            add({form, step, copied_.objects, 0, seconds, problem});
            if (last) break;
            copy.clear();
            popTable();
        }
    }

    // The copy must hold what the original held, and write the same text again.
    std::string checkCopy(const ReadResult& read, const DocumentObjects& copy, int32_t form) {
        // Emptied first, so that a document that cannot be read is listed with 0 objects and not
        // with the count of the copy before it.
        copied_ = Census();
        if (!read.ok) return "the document could not be read: " + read.error;
        copied_ = takeCensus(copy, true);
        std::string problem = censusDifference(original_, copied_);
        if (!problem.empty()) return problem;
        // Form and header are those of the first write, so a differing byte points to the copy and
        // not to the settings.
        MemoryDocument again(copy, form, header_, progressOf("writing the copy again", copy.size()));
        progress_.done();
        problem = difference(texts_[form], again.text(), again.size());
        return problem.empty() ? "" : "written again, " + problem;
    }

    void add(Row row) {
        progress_.done();
        // The problem stays in its row, where the summary prints it, and does not go to problems_,
        // which fail() fills with findings that belong to no row.
        if (!row.problem.empty()) failed_ = true;
        rows_.push_back(std::move(row));
    }

    // The items, comma-separated, in lines of at most 96 characters.
    template <class Iterator, class Text>
    static void printWrapped(Iterator begin, Iterator end, Text text) {
        std::string line = " ";
        for (Iterator at = begin; at != end;) {
            std::string item = " " + text(*at);
            // Moving on before choosing the mark lets the test see whether another item follows:
            // the last one gets the full stop, the others a comma.
            item += ++at != end ? "," : ".";
            // At 90 characters, an item of 6 still fits, while one of 7 starts a new line. The
            // lone space of a new line and the one before the item make an indent of two.
            if (line.size() + item.size() > 96) {
                std::printf("%s\n", line.c_str());
                line = " ";
            }
            line += item;
        }
        std::printf("%s\n", line.c_str());
    }

    void fail(const std::string& problem) {
        failed_ = true;
        problems_.push_back(problem);
    }

    void printSummary() const {
        std::printf("A UML model of %s objects and %s references, built in %.3f s, by package:\n",
                    grouped(original_.objects).c_str(), grouped(original_.references).c_str(), buildSeconds_);
        for (const auto& [name, count] : original_.byPackage)
            std::printf("  %-44s %9s\n", name.empty() ? "(the model itself, and the tagged values beside it)" : name.c_str(),
                        grouped(count).c_str());
        std::printf("Objects of %zu of the library's %d classes:\n", original_.byClass.size(), UML_CLASS_COUNT);
        printWrapped(original_.byClass.begin(), original_.byClass.end(), [](const auto& entry) {
            return entry.first + " " + grouped(entry.second);
        });
        // UML_CLASSES applies the macro to each class in the library's own list, so a class added
        // there is looked for here without further change. The class name as text is the key used
        // in byClass.
        std::vector<std::string> absent;
#define ZEL_ABSENT(Class, Package) \
    if (!original_.byClass.count(#Class)) absent.push_back(#Class);
        UML_CLASSES(ZEL_ABSENT)
#undef ZEL_ABSENT
        if (!absent.empty()) {
            std::printf("Not in the model: the general classes, which stand for the kinds below them, and the\n"
                        "type expression, which no feature holds:\n");
            printWrapped(absent.begin(), absent.end(), [](const std::string& name) { return name; });
        }
        std::printf("\n");
        std::printf("%-4s  %-18s %11s %13s %9s  %s\n", "form", "step", "objects", "bytes", "seconds", "check");
        // The rows were added as they ran: the writes of both forms, then the readings of both. A
        // stable sort by form brings each form together and keeps its writes before its readings.
        std::vector<Row> byForm = rows_;
        std::stable_sort(byForm.begin(), byForm.end(), [](const Row& a, const Row& b) { return a.form < b.form; });
        for (const Row& row : byForm)
            std::printf("%-4d  %-18s %11s %13s %9.3f  %s\n", row.form, row.step.c_str(), grouped(row.objects).c_str(),
                        row.bytes ? grouped(static_cast<long long>(row.bytes)).c_str() : "", row.seconds,
                        row.problem.empty() ? "ok" : ("FAILED: " + row.problem).c_str());
        std::printf("\nForm 0 names elements by package path (\"Foundation.Core.Class\") and writes every value "
                    "as an element;\nform 1 writes \"UML:Class\" and puts simple values and references into "
                    "attributes.\n");
        std::printf("Each reading was checked: the same objects by class, the same references, all of them "
                    "resolved,\nand written again, the same text as the first document.\n");
        if (flat_.error.empty()) {
            std::printf("\nThrough the flat C functions (dlopen, dlsym): %zu stereotypes extend %s elements; %s "
                        "classes found by type.\n",
                        flat_.stereotypes.size(), grouped(flatExtended_).c_str(), grouped(flat_.classes).c_str());
        }
        for (const std::string& problem : problems_) std::printf("FAILED: %s\n", problem.c_str());
        std::printf("\n%s\n", failed_ ? "Something was lost or changed." : "Nothing was lost.");
    }

    int32_t units_;
    // Held by reference, so the folder must outlive this object; main() declares it first for that
    // reason.
    ScratchFolder& folder_;
    XMIHeader header_;
    ProgressLine progress_;
    double buildSeconds_ = 0;
    size_t topLevelObjects_ = 0;
    Census original_;
    // The counts of the copy checked last, empty if it could not be read.
    Census copied_;
    FlatView flat_;
    int64_t flatExtended_ = 0;
    // Indexed by form, 0 or 1.
    std::string texts_[2];
    DocumentObjects held_;
    std::vector<Row> rows_;
    std::vector<std::string> problems_;
    bool failed_ = false;
};

// Takes any number of --objects pairs, the last one winning, and leaves the caller's default when
// there are none. Trailing characters, as in 10x, stop the parse early and are refused; an empty
// argument parses as 0 and fails the lower limit.
bool parseObjects(int argc, char** argv, int64_t& objects) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--objects") != 0 || i + 1 >= argc) return false;
        char* end = nullptr;
        objects = std::strtoll(argv[++i], &end, 10);
        if (*end || objects < 1 || objects > 100000000) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int64_t objects = 25000;
    if (!parseObjects(argc, argv, objects)) {
        std::fprintf(stderr, "usage: %s [--objects N]   a model of about N objects (1 to 100000000)\n", argv[0]);
        // Sets a wrong command line apart from 1, which stands for a failed run.
        return 2;
    }
    ScratchFolder folder("zel-example");
    if (folder.path().empty()) {
        std::perror("zel_example: no folder for the documents");
        return 1;
    }
    Example example(unitsFor(objects), folder);
    // Later steps can only raise this to 1, so all of them run after a failure and none hides an
    // earlier one.
    int failed = example.run();
    if (showTypeCodes() != 0) failed = 1;
    std::puts("\nA MOF metamodel, written in both forms and read back by both readers, while the UML model\n"
              "read last stays in memory with its table on the UML context:");
    if (showMofModel(folder) != 0) failed = 1;
    // Counted only after the metamodel has come and gone, so the result shows whether that work
    // disturbed the model held in memory.
    const std::string problem = example.releaseHeld();
    std::printf("\nThe UML model held meanwhile: %s\n", problem.empty() ? "unchanged." : ("FAILED: " + problem).c_str());
    if (!problem.empty()) failed = 1;
    return failed;
}
