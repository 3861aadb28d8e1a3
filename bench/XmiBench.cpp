// How fast and how lean the system writes and reads XMI, beside the best it could be: for
// generated UML models of 10^3 to 10^6 objects, in both naming forms, it times writing into
// memory and into a file (beside one fwrite of the same bytes), reading the file with the
// DOM reader and with the SAX reader (beside the bare XML parser), and resolving every
// reference after the DOM reader's import (the SAX reader's objects are checked the same way). Every step runs in a child process of its own, so that its peak of resident
// memory is its own. Run by hand:
//
//   build/bench/xmi_bench [--sizes 1000,10000,100000,1000000]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BareParse.h"
#include "bench/Measured.h"
#include "examples/DocumentObjects.h"
#include "examples/ModelCensus.h"
#include "examples/TourModel.h"
#include "examples/ScratchFolder.h"
#include "examples/Stopwatch.h"
#include "examples/XmiDocuments.h"
#include "runtime/HashedObjectCollection.h"
#include "runtime/RefTablePtr.h"
#include "runtime/XMIHeader.h"
#include "uml/management/UmlEntry.h"

using namespace sample;
using bench::Measured;

namespace {

// The document's table on the UML context's stack, for the life of a step.
struct PushedTable {
    PushedTable() : table(UMLContext.CreateRefTable("", "")) { UMLContext.PushRefTable(table); }
    RefTablePtr* table;
};

struct Built {
    PushedTable pushed;
    DocumentObjects model;
    explicit Built(int32_t units) { buildTourModel(units, pushed.table, model); }
};

XMIHeader& header() {
    static XMIHeader record;
    static bool filled = (fillHeader(record, "Mon Jan  1 00:00:00 2024"), true);
    (void)filled;
    return record;
}

int64_t fileSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? static_cast<int64_t>(in.tellg()) : -1;
}

// ---- The steps -----------------------------------------------------------------------

Measured buildModel(int32_t units) {
    Measured m;
    int64_t before = bench::heapInUse();
    Stopwatch watch;
    Built built(units);
    m.seconds = watch.seconds();
    m.heldBytes = bench::heapInUse() - before;
    m.objects = objectsOf(units);
    m.ok = true;
    return m;
}

Measured exportToMemory(int32_t units, int32_t form) {
    Built built(units);
    Measured m;
    Stopwatch watch;
    MemoryDocument document(built.model, form, header());
    m.seconds = watch.seconds();
    m.bytes = static_cast<int64_t>(document.size());
    m.ok = document.text() != nullptr;
    return m;
}

Measured exportToFile(int32_t units, int32_t form, const std::string& path) {
    Built built(units);
    Measured m;
    Stopwatch watch;
    m.ok = writeDocumentFile(path.c_str(), built.model, form, header());
    m.seconds = watch.seconds();
    m.bytes = fileSize(path);
    return m;
}

// The flush after every line lifted, for this bench only: a file whose flush does nothing,
// so that its buffer goes out only when it is full. The objects write themselves onto it as
// they do onto the export stream (the document frame, a few hundred bytes, is left out).
class UnflushedFile : public std::filebuf {
protected:
    int sync() override { return 0; }
};

Measured exportToFileUnflushed(int32_t units, int32_t form, const std::string& path) {
    Built built(units);
    Measured m;
    Stopwatch watch;
    UnflushedFile file;
    file.open(path, std::ios::out | std::ios::trunc);
    std::ostream out(&file);
    for (ZEL_BaseObj* object : built.model.items()) object->externalize(out, 0, form, nullptr);
    m.ok = out.good() && file.close() != nullptr;
    m.seconds = watch.seconds();
    m.bytes = fileSize(path);
    return m;
}

Measured fwriteCopy(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Measured m;
    Stopwatch watch;
    FILE* file = std::fopen(to.c_str(), "wb");
    m.ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file) m.ok = std::fclose(file) == 0 && m.ok;
    m.seconds = watch.seconds();
    m.bytes = static_cast<int64_t>(bytes.size());
    return m;
}

// Every reference looked up in a plain hash map of the ids that the document's table holds,
// made for this bench only: a lookup without the 257 buckets, whose order the library keeps.
Census resolveWithOneIndex(const DocumentObjects& objects, RefTablePtr& table) {
    const HashedObjectCollection& entries = table.getObjects();
    std::unordered_map<std::string, ObjectBase*> byId;
    byId.reserve(static_cast<size_t>(entries.Count()));
    for (int32_t position = 1; position <= entries.Count(); ++position) {
        // Item(position) walks the buckets in order; the ids come from the objects.
        if (auto* object = dynamic_cast<ZEL_BaseObj*>(entries.Item(position)))
            byId.emplace(object->storedXid() ? object->storedXid() : "", object);
    }
    return takeCensus(objects, true, [&](const char* reference) {
        return reference && std::strncmp(reference, "anid=", 5) == 0 && byId.count(reference + 5) != 0;
    });
}

// Reading, then the walk over every object, then the walk resolving every reference, then
// the same with the experiment's index: four results from one child.
struct ReadSteps {
    Measured read, walk, resolve, resolveOneIndex;
    int64_t peakKb;
};

// The walks are short on small models: the best of as many runs as fill a third of a second
// (at most ten).
template <class Work>
double bestRun(Work work) {
    double best = 0;
    double total = 0;
    for (int run = 0; run < 10 && total < 0.3; ++run) {
        Stopwatch watch;
        work();
        double seconds = watch.seconds();
        total += seconds;
        if (run == 0 || seconds < best) best = seconds;
    }
    return best;
}

template <class Read>
ReadSteps readAndResolve(Read read) {
    ReadSteps steps;
    PushedTable pushed;
    DocumentObjects copy;
    int64_t before = bench::heapInUse();
    Stopwatch watch;
    ReadResult result = read(pushed.table, copy);
    steps.read.seconds = watch.seconds();
    steps.read.heldBytes = bench::heapInUse() - before;
    steps.read.ok = result.ok;
    if (!result.ok) return steps;

    Census walked, resolved, again;
    steps.walk.seconds = bestRun([&] { walked = takeCensus(copy, false); });
    steps.resolve.seconds = bestRun([&] { resolved = takeCensus(copy, true); });
    steps.resolveOneIndex.seconds = bestRun([&] { again = resolveWithOneIndex(copy, *pushed.table); });
    steps.read.objects = steps.walk.objects = walked.objects;
    steps.resolve.objects = resolved.references;
    steps.resolveOneIndex.objects = again.references;
    steps.walk.ok = walked.objects > 0;
    steps.resolve.ok = resolved.resolved == resolved.references;
    steps.resolveOneIndex.ok = again.resolved == again.references;
    return steps;
}

// ---- The table -----------------------------------------------------------------------

struct Row {
    int32_t form;  // -1: none
    std::string step;
    Measured m;
    double baseSeconds = 0;  // the bare parse or fwrite it is compared with (0: none)
    const char* base = "";
};

class Report {
public:
    void sizeHeader(int64_t objects, int32_t units) {
        sizes_.push_back(objects);
        std::printf("\n%s objects (%s units)\n", grouped(objects).c_str(), grouped(units).c_str());
        std::printf("%-4s  %-42s %9s %s\n", "form", "step", "us/object", columnsHeader());
    }

    void print(const Row& row, int64_t objects) {
        const double perObject = row.m.seconds * 1e6 / static_cast<double>(objects);
        std::string line = columns(row, objects);
        std::printf("%-4s  %-42s %9.2f %s%s\n", formOf(row), row.step.c_str(), perObject, line.c_str(),
                    row.m.ok ? "" : "  FAILED");
        std::fflush(stdout);
        const std::string key = std::string(formOf(row)) + "|" + row.step;
        if (!perObject_.count(key)) order_.push_back({formOf(row), row.step});
        perObject_[key][objects] = perObject;
        last_[key] = line;
        if (!row.m.ok) failed_ = true;
    }

    // Time per object of every step at every size (a step whose time per object grows with
    // the size is worse than linear), and the rest of each step's line at the largest size.
    void summary() const {
        std::printf("\nMicroseconds per object at each size; seconds, ratio and memory at %s objects\n",
                    grouped(sizes_.back()).c_str());
        std::printf("%-4s  %-42s", "form", "step");
        for (int64_t size : sizes_) std::printf(" %9s", grouped(size).c_str());
        std::printf(" %s\n", columnsHeader());
        for (const auto& [form, step] : order_) {
            const std::string key = form + "|" + step;
            std::printf("%-4s  %-42s", form.c_str(), step.c_str());
            for (int64_t size : sizes_) {
                auto at = perObject_.at(key).find(size);
                if (at == perObject_.at(key).end()) std::printf(" %9s", "");
                else std::printf(" %9.2f", at->second);
            }
            auto line = last_.find(key);
            std::printf(" %s\n", line == last_.end() ? "" : line->second.c_str());
        }
    }

    bool failed() const { return failed_; }

private:
    static const char* formOf(const Row& row) { return row.form == 0 ? "0" : row.form == 1 ? "1" : ""; }
    static const char* columnsHeader() {
        static char header[80];
        std::snprintf(header, sizeof header, "%9s %12s %8s %9s", "seconds", "ratio", "peak MB", "held B/o");
        return header;
    }
    // seconds, ratio, peak MB, heap held per object
    static std::string columns(const Row& row, int64_t objects) {
        char ratio[32] = "";
        if (row.baseSeconds > 0) std::snprintf(ratio, sizeof ratio, "%.1f x %s", row.m.seconds / row.baseSeconds, row.base);
        char peak[16] = "";
        if (row.m.peakKb > 0) std::snprintf(peak, sizeof peak, "%.0f", row.m.peakKb / 1024.0);
        std::string held = row.m.heldBytes >= 0 ? grouped(row.m.heldBytes / objects) : "";
        char line[96];
        std::snprintf(line, sizeof line, "%9.3f %12s %8s %9s", row.m.seconds, ratio, peak, held.c_str());
        return line;
    }

    std::map<std::string, std::map<int64_t, double>> perObject_;
    std::map<std::string, std::string> last_;
    std::vector<std::pair<std::string, std::string>> order_;
    std::vector<int64_t> sizes_;
    bool failed_ = false;
};

void runSize(int64_t wanted, ScratchFolder& folder, Report& report) {
    const int32_t units = unitsFor(wanted);
    const int64_t objects = objectsOf(units);
    report.sizeHeader(objects, units);
    int32_t form = -1;
    auto row = [&](const std::string& step, const Measured& m, double baseSeconds = 0, const char* base = "") {
        report.print({form, step, m, baseSeconds, base}, objects);
    };
    row("build the model", bench::inChild([&] { return buildModel(units); }));

    for (form = 0; form <= 1; ++form) {
        const std::string path = folder.file("model-" + std::to_string(objects) + "-" + std::to_string(form) + ".xml");
        const std::string scratch = folder.file("scratch.xml");
        Measured toFile = bench::inChild([&] { return exportToFile(units, form, path); });
        Measured copied = bench::inChild([&] { return fwriteCopy(path, scratch); });
        Measured toMemory = bench::inChild([&] { return exportToMemory(units, form); });
        Measured unflushed = bench::inChild([&] { return exportToFileUnflushed(units, form, scratch); });
        std::printf("%-4d  (a document of %s bytes)\n", form, grouped(toFile.bytes).c_str());
        row("fwrite of the same bytes", copied);
        row("export to a file", toFile, copied.seconds, "fwrite");
        row("  same, no flush per line (experiment)", unflushed, copied.seconds, "fwrite");
        row("export to memory", toMemory, copied.seconds, "fwrite");

        Measured bareDom = bench::inChild([&] { return bench::bareDomParse(path); });
        ReadSteps dom = bench::inChild<ReadSteps>(
            [&] {
                return readAndResolve([&](RefTablePtr* table, DocumentObjects& into) {
                    return readDocumentFile(path.c_str(), table, into);
                });
            },
            &ReadSteps::peakKb);
        dom.read.peakKb = dom.peakKb;
        row("bare DOM parse", bareDom);
        row("import, DOM reader", dom.read, bareDom.seconds, "bare");
        Measured bareSax = bench::inChild([&] { return bench::bareSaxParse(path); });
        ReadSteps sax = bench::inChild<ReadSteps>(
            [&] {
                return readAndResolve([&](RefTablePtr*, DocumentObjects& into) {
                    return readDocumentFileSax(path.c_str(), into);
                });
            },
            &ReadSteps::peakKb);
        sax.read.peakKb = sax.peakKb;
        sax.read.ok = sax.read.ok && sax.resolve.ok && sax.read.objects == dom.read.objects;
        row("bare SAX parse", bareSax);
        row("import, SAX reader", sax.read, bareSax.seconds, "bare");
        row("walk every object", dom.walk);
        row("walk, resolving every reference", dom.resolve);
        row("  same, one hash map of ids (experiment)", dom.resolveOneIndex);
        std::remove(scratch.c_str());
    }
}

bool parseSizes(int argc, char** argv, std::vector<int64_t>& sizes) {
    if (argc == 1) return true;
    if (argc != 3 || std::strcmp(argv[1], "--sizes") != 0) return false;
    sizes.clear();
    for (char* at = argv[2]; *at;) {
        char* end = nullptr;
        long long size = std::strtoll(at, &end, 10);
        if (end == at || size < 1 || size > 100000000) return false;
        sizes.push_back(size);
        at = *end == ',' ? end + 1 : end;
        if (*end && *end != ',') return false;
    }
    return !sizes.empty();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int64_t> sizes = {1000, 10000, 100000, 1000000};
    if (!parseSizes(argc, argv, sizes)) {
        std::fprintf(stderr, "usage: %s [--sizes N,N,...]   model sizes in objects (default 1000,10000,100000,1000000)\n",
                     argv[0]);
        return 2;
    }
    ScratchFolder folder("zel-bench");
    if (folder.path().empty()) {
        std::perror("xmi_bench: no folder for the documents");
        return 1;
    }
    std::printf("Times in seconds of the step alone; ratios to one fwrite of the same bytes, or to the bare\n"
                "XML parser over the same file; peak resident memory of the step's own process; heap held\n"
                "after the step per object.\n");
    Report report;
    for (int64_t size : sizes) runSize(size, folder, report);
    report.summary();
    return report.failed() ? 1 : 0;
}
