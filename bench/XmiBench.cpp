// How fast and how lean the system writes and reads XMI, beside the best it could be: for
// generated UML models of 10^3 to 10^6 objects, in both naming forms, it times writing into
// memory (beside a memcpy of the same bytes into fresh memory) and into a file (beside one
// fwrite of the same bytes), reading the file with the DOM reader and with the SAX reader
// (beside the bare XML parser), and resolving every reference after the DOM reader's import
// (the SAX reader's objects are checked the same way). Every step runs in a child process of
// its own, so that its peak of resident memory is its own, with Xerces started before its
// stopwatch; a bare parse is timed as a reader's import is, from making the parser to
// releasing it and its tree. With --repeat, the steps of a size run that many times over,
// interleaved, and each reports its fastest run; a short step runs again while its runs took
// under a quarter of a second in all, so that small sizes are as little disturbed by the
// rest of the machine as large ones. Run by hand:
//
//   build/bench/xmi_bench [--sizes 1000,10000,100000,1000000] [--repeat 3] [--steps memory,SAX]
//
// Before its stopwatch every step, baselines included, warms up (bench::warmUp): it does its
// own work once over the smallest model, one unit of 452 objects (the readers and the bare
// parses read its document, the baselines copy or write its bytes), on a thread of its own
// and so from another malloc arena: the code is paged in and what a process makes once is
// made, while the timed run's heap starts no more grown than without it and its page faults
// are its own. The timed work is the same as without the warm-up: the exports warm up after
// their model is built, so that their ids and documents are the same too. What a fresh
// process pays once is not work of the libraries: a second run of a step in the same process
// executes the same instructions to within 2% (no table is made on first use, and the
// libraries bind their symbols when the program loads). It is the code paged in and in no
// cache yet: a first build of one unit takes about 30 more page faults than one after the
// warm-up, of a few microseconds each. Every parse, the bare one too, still faults in the
// parser's own reading buffer (160 KB).
//
// The machine is shared: the slowest of a step's runs may take twice as long as the fastest
// at 10^6 objects and several times as long at 10^3, so a ratio near a target can fall on
// either side of it from one run to the next; a ratio below 1 is a baseline whose every run
// was disturbed. After each size the SAX import's peak beyond the bare parse's is printed
// against the heap the model holds: near 1 from 10^5 objects, more below, where a few MB that
// do not grow with the model weigh more.
//
// A memory export's text lives on huge pages once past a quarter of a MB (see
// XMIOutputStream.cpp). What a fresh page costs depends on the machine more than on the
// export: on the virtual machine these figures come from, the host takes back memory that
// the guest has kept free for a few seconds. A 2 MB page just freed cost about 0.26 ms to
// fault in, one taken back 2.3-3 ms; its 512 small pages 1.2 ms together even when just
// freed and faulted in by steps (2.2 ms one by one). Small pages at every size (steps
// growing with the text to 2 MB), measured in two runs beside them, made form 1 dearer at
// every size (2.9-3.4 times the memcpy at 10^6 objects against 2.4) and were cheaper only
// where the huge pages had been taken back (form 0 at 10^6: 1.2-1.6 times against 1.8-2.1).
// Which kind of page a text gets depends on what the steps before it freed, and when, and
// that is most of what makes a size dearer per object from one run to the next. At 10^3
// objects the text's first quarter MB in small pages (about 0.1 ms) and in form 0 a whole
// 2 MB page for 0.7 MB of text are a fixed cost spread over few objects.
//
// The experiments, each a row under the step it varies: "into memory just freed" is the
// export to memory after its child has touched and given back as much memory as the text
// takes (touchAndFree), "no flush per line" the file export onto a file whose flush does
// nothing (UnflushedFile), "one hash map of ids" the resolving walk looking ids up in a plain
// hash map instead of the table (resolveWithOneIndex): what the flush and the 257 buckets,
// which the design keeps, cost.
#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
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
#include "runtime/xmltext/XercesSetup.h"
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

// What a warm-up makes is kept to the end of the child, never freed: freeing a large block
// would raise malloc's threshold for mapping large blocks, and the timed run would get its
// memory another way than without the warm-up. (What the libraries free inside a step is
// freed as in any run.)
template <class T>
T& kept(T* made) {
    return *made;
}

// The warm-up's model: the smallest that holds every class of a larger one.
constexpr int32_t kWarmUnits = 1;

// The warm-up's model, given to use while its table is on top of the context's stack; the
// table leaves the stack again, so that the timed run's lookups are as without it.
template <class Use>
void withWarmModel(Use use) {
    PushedTable& pushed = kept(new PushedTable);
    DocumentObjects& model = kept(new DocumentObjects);
    buildTourModel(kWarmUnits, pushed.table, model);
    use(model);
    UMLContext.PopRefTable();
}

// The documents and the scratch file of the warm-ups, per naming form.
struct WarmFiles {
    std::string document[2];
    std::string scratch;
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
    bench::warmUp([] { withWarmModel([](DocumentObjects&) {}); });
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

// Experiment: before anything else, the child touches and gives back, in 2 MB pages, as much
// memory as its model and the text take. On a virtual machine whose host takes back free
// memory a few seconds after the guest frees it, a page the kernel hands out may need the
// host to back it anew when first touched (a 2 MB page then costs about ten times as much);
// whether it does depends on what the steps before freed and when. So the model and the
// text get pages just freed, as in a process that writes one document after another; done
// before the model is built, it leaves the caches as without it. The export's own work and
// page faults are timed as without it.
void touchAndFree(size_t bytes) {
    void* range = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (range == MAP_FAILED) return;
    ::madvise(range, bytes, MADV_HUGEPAGE);
    for (size_t at = 0; at < bytes; at += 4096) static_cast<volatile char*>(range)[at] = 1;
    ::munmap(range, bytes);
}

// A step's child's memory, generously: the model's heap, the text, its last 2 MB page and
// the copy made on its way into large pages.
size_t exportMemory(int32_t units, int64_t textBytes) {
    return static_cast<size_t>(objectsOf(units)) * 1024 + static_cast<size_t>(textBytes) + (size_t{4} << 20);
}

// The export steps warm up after their model is built, so that its ids and the document
// written are the same as without the warm-up. freedFirst: the text's size, for the
// experiment above (0: none).
Measured exportToMemory(int32_t units, int32_t form, int64_t freedFirst = 0) {
    if (freedFirst > 0) touchAndFree(exportMemory(units, freedFirst));
    Built built(units);
    bench::warmUp([&] { withWarmModel([&](DocumentObjects& warm) { kept(new MemoryDocument(warm, form, header())); }); });
    Measured m;
    Stopwatch watch;
    MemoryDocument document(built.model, form, header());
    m.seconds = watch.seconds();
    m.bytes = static_cast<int64_t>(document.size());
    m.ok = document.text() != nullptr;
    return m;
}

Measured exportToFile(int32_t units, int32_t form, const std::string& path, const std::string& warmPath) {
    Built built(units);
    bench::warmUp(
        [&] { withWarmModel([&](DocumentObjects& warm) { writeDocumentFile(warmPath.c_str(), warm, form, header()); }); });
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

bool writeUnflushed(const DocumentObjects& model, int32_t form, const std::string& path) {
    UnflushedFile file;
    file.open(path, std::ios::out | std::ios::trunc);
    std::ostream out(&file);
    for (ZEL_BaseObj* object : model.items()) object->externalize(out, 0, form, nullptr);
    return out.good() && file.close() != nullptr;
}

Measured exportToFileUnflushed(int32_t units, int32_t form, const std::string& path, const std::string& warmPath) {
    Built built(units);
    bench::warmUp([&] { withWarmModel([&](DocumentObjects& warm) { writeUnflushed(warm, form, warmPath); }); });
    Measured m;
    Stopwatch watch;
    m.ok = writeUnflushed(built.model, form, path);
    m.seconds = watch.seconds();
    m.bytes = fileSize(path);
    return m;
}

// Read in one piece: a string grown by doubling would free large blocks on the way, which
// moves malloc's threshold for mapping them before the step.
std::string fileBytes(const std::string& path) {
    const int64_t size = fileSize(path);
    std::string bytes(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    std::ifstream in(path, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) bytes.clear();
    return bytes;
}

bool writeBytes(const std::string& bytes, const std::string& to) {
    FILE* file = std::fopen(to.c_str(), "wb");
    bool ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file) ok = std::fclose(file) == 0 && ok;
    return ok;
}

// The baselines warm up as the steps they are compared with do, over the bytes of the
// warm-up's document.
Measured fwriteCopy(const std::string& from, const std::string& to, const std::string& warmFrom,
                    const std::string& warmTo) {
    const std::string bytes = fileBytes(from);
    bench::warmUp([&] { writeBytes(kept(new std::string(fileBytes(warmFrom))), warmTo); });
    Measured m;
    Stopwatch watch;
    m.ok = writeBytes(bytes, to);
    m.seconds = watch.seconds();
    m.bytes = static_cast<int64_t>(bytes.size());
    return m;
}

// Into memory never touched before, as a memory export's text is; freed by the caller.
char* freshCopy(const std::string& bytes) {
    char* fresh = static_cast<char*>(std::malloc(bytes.size() + 1));
    if (fresh) {
        std::memcpy(fresh, bytes.data(), bytes.size());
        fresh[bytes.size()] = '\0';
    }
    return fresh;
}

// The floor of writing into memory: the document's bytes copied into fresh memory.
Measured memcpyCopy(const std::string& from, const std::string& warmFrom) {
    const std::string bytes = fileBytes(from);
    bench::warmUp([&] {
        const std::string& warmBytes = kept(new std::string(fileBytes(warmFrom)));
        kept(freshCopy(warmBytes));
    });
    Measured m;
    Stopwatch watch;
    char* fresh = freshCopy(bytes);
    m.seconds = watch.seconds();
    m.ok = fresh && std::memcmp(fresh, bytes.data(), bytes.size()) == 0;
    std::free(fresh);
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
    int64_t peakKb = 0;  // when the reading ended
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
ReadSteps readAndResolve(Read read, const std::string& path, const std::string& warmPath) {
    ReadSteps steps;
    // Started before the stopwatch, as for the bare parses: its cost is the process's, once.
    if (!xmltext::initializeXerces()) return steps;
    bench::warmUp([&] {
        PushedTable& warm = kept(new PushedTable);
        read(warmPath, warm.table, kept(new DocumentObjects));
        UMLContext.PopRefTable();
    });
    PushedTable pushed;
    DocumentObjects copy;
    int64_t before = bench::heapInUse();
    Stopwatch watch;
    ReadResult result = read(path, pushed.table, copy);
    steps.read.seconds = watch.seconds();
    steps.read.heldBytes = bench::heapInUse() - before;
    // The reading's peak, not the walks' below (the experiment's map of ids is large).
    steps.peakKb = bench::peakResidentKb();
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

// One step's runs at one size: the fastest is reported, with how far the slowest lay from it.
struct Series {
    Measured best;
    double slowest = 0;
    double total = 0;    // of every run
    int64_t peakKb = 0;  // the largest of the runs
    int runs = 0;
    bool ok = true;

    void add(const Measured& m) {
        total += m.seconds;
        if (runs == 0 || m.seconds < best.seconds) best = m;
        if (runs == 0 || m.seconds > slowest) slowest = m.seconds;
        if (m.peakKb > peakKb) peakKb = m.peakKb;
        ok = ok && m.ok;
        ++runs;
    }
    // (slowest - fastest) / fastest
    double spread() const { return best.seconds > 0 ? (slowest - best.seconds) / best.seconds : 0; }
};

struct Row {
    std::string form;  // "", "0" or "1"
    std::string step;
    std::string base;  // the step it is compared with ("": none), a row of the same form
    Series series;
};

class Report {
public:
    void size(int64_t objects, int32_t units, const std::vector<Row>& rows) {
        sizes_.push_back(objects);
        std::printf("\n%s objects (%s units)\n", grouped(objects).c_str(), grouped(units).c_str());
        std::printf("%-4s  %-42s %9s %9s %7s %14s %8s %9s\n", "form", "step", "us/object", "seconds", "spread",
                    "ratio", "peak MB", "held B/o");
        for (const Row& row : rows) {
            const Row* base = find(rows, row.form, row.base);
            Cell cell;
            cell.perObject = row.series.best.seconds * 1e6 / static_cast<double>(objects);
            if (base && base->series.best.seconds > 0) cell.ratio = row.series.best.seconds / base->series.best.seconds;
            cell.peakKb = row.series.peakKb;
            cell.heldPerObject = row.series.best.heldBytes >= 0 ? row.series.best.heldBytes / objects : -1;
            cell.held = row.series.best.heldBytes;
            char ratio[48] = "";
            if (cell.ratio > 0) std::snprintf(ratio, sizeof ratio, "%.2f x %s", cell.ratio, shortBase(row.base));
            std::printf("%-4s  %-42s %9.2f %9.3f %6.1f%% %14s %8s %9s%s\n", row.form.c_str(), row.step.c_str(),
                        cell.perObject, row.series.best.seconds, row.series.spread() * 100, ratio,
                        megabytes(cell.peakKb).c_str(), cell.heldPerObject >= 0 ? grouped(cell.heldPerObject).c_str() : "",
                        row.series.ok ? "" : "  FAILED");
            const std::string key = row.form + "|" + row.step;
            if (!cells_.count(key)) order_.push_back({row.form, row.step});
            cells_[key][objects] = cell;
            if (!row.series.ok) failed_ = true;
        }
        peakBeyondBare(objects, rows);
        std::fflush(stdout);
    }

    // One markdown table of every size: microseconds per object at each size, then the
    // ratio to the step's baseline at each size, the largest time per object over the sizes
    // against the smallest, and the peak and the heap held at the largest size.
    void summary() const {
        std::printf("\nMicroseconds per object, ratio to the baseline, at each size; peak and heap held at %s objects\n\n",
                    grouped(sizes_.back()).c_str());
        std::string head = "| form | step |", rule = "|---|---|";
        for (int64_t size : sizes_) head += " " + power(size) + " |", rule += "--:|";
        for (int64_t size : sizes_) head += " ratio " + power(size) + " |", rule += "--:|";
        head += " max/min | peak MB | held B/object |";
        rule += "--:|--:|--:|";
        std::printf("%s\n%s\n", head.c_str(), rule.c_str());
        for (const auto& [form, step] : order_) {
            const auto& bySize = cells_.at(form + "|" + step);
            std::string line = "| " + form + " | " + markdownStep(step) + " |";
            double least = 0, most = 0;
            for (int64_t size : sizes_) {
                auto at = bySize.find(size);
                if (at == bySize.end()) {
                    line += " |";
                    continue;
                }
                line += " " + fixed(at->second.perObject, 2) + " |";
                if (least == 0 || at->second.perObject < least) least = at->second.perObject;
                if (at->second.perObject > most) most = at->second.perObject;
            }
            for (int64_t size : sizes_) {
                auto at = bySize.find(size);
                line += at == bySize.end() || at->second.ratio <= 0 ? " |" : " " + fixed(at->second.ratio, 2) + "× |";
            }
            line += sizes_.size() > 1 && least > 0 ? " " + fixed(most / least, 2) + " |" : " |";
            auto last = bySize.find(sizes_.back());
            line += last == bySize.end() ? " | |"
                                         : " " + megabytes(last->second.peakKb) + " | " +
                                               (last->second.heldPerObject >= 0 ? grouped(last->second.heldPerObject) : "") +
                                               " |";
            std::printf("%s\n", line.c_str());
        }
    }

    bool failed() const { return failed_; }

private:
    struct Cell {
        double perObject = 0;
        double ratio = 0;
        int64_t peakKb = 0;
        int64_t heldPerObject = -1;
        int64_t held = -1;
    };

    static const Row* find(const std::vector<Row>& rows, const std::string& form, const std::string& step) {
        if (step.empty()) return nullptr;
        for (const Row& row : rows)
            if (row.form == form && row.step == step) return &row;
        return nullptr;
    }
    static const char* shortBase(const std::string& base) {
        if (base.find("memcpy") != std::string::npos) return "memcpy";
        if (base.find("fwrite") != std::string::npos) return "fwrite";
        return "bare";
    }
    static std::string megabytes(int64_t kb) {
        char text[24] = "";
        if (kb > 0) std::snprintf(text, sizeof text, "%.0f", static_cast<double>(kb) / 1024.0);
        return text;
    }
    static std::string fixed(double value, int digits) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", digits, value);
        return text;
    }
    static std::string power(int64_t size) {
        int exponent = 0;
        for (int64_t n = size; n >= 10 && n % 10 == 0; n /= 10) ++exponent;
        int64_t rounded = 1;
        for (int i = 0; i < exponent; ++i) rounded *= 10;
        return rounded == size ? "10^" + std::to_string(exponent) : grouped(size);
    }
    static std::string markdownStep(const std::string& step) {
        size_t blanks = step.find_first_not_of(' ');
        std::string out;
        for (size_t i = 0; i < blanks; i += 2) out += "&nbsp;&nbsp;";
        return out + step.substr(blanks);
    }
    // The reader's peak beyond the bare parse's peak, against the heap the model holds.
    static void peakBeyondBare(int64_t objects, const std::vector<Row>& rows) {
        const Row* built = find(rows, "", "build the model");
        for (const char* form : {"0", "1"}) {
            const Row* reader = find(rows, form, "import, SAX reader");
            const Row* bare = find(rows, form, "bare SAX parse");
            if (!reader || !bare || !built || built->series.best.heldBytes <= 0) continue;
            const double beyond = static_cast<double>(reader->series.peakKb - bare->series.peakKb) * 1024.0;
            std::printf("%-4s  SAX import peak less the bare parse's: %.0f MB, %.2f x the model's heap (%s B/object)\n",
                        form, beyond / 1048576.0, beyond / static_cast<double>(built->series.best.heldBytes),
                        grouped(built->series.best.heldBytes / objects).c_str());
        }
    }

    std::map<std::string, std::map<int64_t, Cell>> cells_;
    std::vector<std::pair<std::string, std::string>> order_;
    std::vector<int64_t> sizes_;
    bool failed_ = false;
};

// A short step runs more often than --repeat asks: again while its runs have taken less
// than kShortSteps seconds in all, up to kMostRuns times the repeats. The fastest of many
// short runs is as little disturbed by the rest of the machine as the fastest of a few long
// ones, as with the walks above. A step and its baseline run equally often: the fastest of
// thirty runs against the fastest of three would lean the ratio against the step.
constexpr double kShortSteps = 0.25;
constexpr int32_t kMostRuns = 10;

// Each step measured against a baseline, and the baseline it is compared with.
constexpr std::pair<const char*, const char*> kBaselines[] = {
    {"export to memory", "memcpy of the same bytes"},
    {"  same, into memory just freed (experiment)", "memcpy of the same bytes"},
    {"export to a file", "fwrite of the same bytes"},
    {"  same, no flush per line (experiment)", "fwrite of the same bytes"},
    {"import, DOM reader", "bare DOM parse"},
    {"import, SAX reader", "bare SAX parse"},
};

// The walks run in the DOM reader's child, over the objects it read.
constexpr const char* kWalks[] = {
    "walk every object",
    "walk, resolving every reference",
    "  same, one hash map of ids (experiment)",
};

std::string baselineOf(const std::string& step) {
    for (const auto& [measured, baseline] : kBaselines)
        if (step == measured) return baseline;
    return "";
}

// Which steps run: all, or those whose names hold one of the words, with what they need (their
// baselines; the DOM reader for the walks).
class StepChoice {
public:
    std::vector<std::string> words;

    bool runs(const std::string& step) const {
        if (words.empty() || named(step)) return true;
        for (const auto& [measured, baseline] : kBaselines)
            if (step == baseline && runs(measured)) return true;
        if (step == "import, DOM reader")
            for (const char* walk : kWalks)
                if (runs(walk)) return true;
        return false;
    }

private:
    bool named(const std::string& step) const {
        for (const std::string& word : words)
            if (step.find(word) != std::string::npos) return true;
        return false;
    }
};

// A model's document written in a child: the warm-ups' documents, and the one the steps of a
// size read when the file export, which writes it, does not run.
bool writeDocument(int32_t units, int32_t form, const std::string& path) {
    return bench::inChild([&] {
               Built built(units);
               Measured m;
               m.ok = writeDocumentFile(path.c_str(), built.model, form, header());
               return m;
           })
        .ok;
}

// Every step of one size, in its order, in rounds (each run of a step in a child of its
// own); each step reports its fastest run.
void runSize(int64_t wanted, int32_t repeat, const StepChoice& choice, ScratchFolder& folder, const WarmFiles& warm,
             Report& report) {
    const int32_t units = unitsFor(wanted);
    const int64_t objects = objectsOf(units);
    std::vector<Row> rows;
    std::map<std::string, size_t> at;
    auto add = [&](const std::string& form, const std::string& step, const Measured& m) {
        const std::string key = form + "|" + step;
        auto found = at.find(key);
        if (found == at.end()) {
            found = at.emplace(key, rows.size()).first;
            rows.push_back({form, step, baselineOf(step), {}});
        }
        rows[found->second].series.add(m);
    };
    bool anyRun = true;
    int32_t round = 0;
    // Whether the step runs in this round; true for all in the first repeat rounds.
    auto runs = [&](const std::string& form, const std::string& step) {
        if (!choice.runs(step)) return false;
        auto found = at.find(form + "|" + step);
        bool again = found == at.end() || round < repeat;
        if (!again) {
            // The step's pair: its baseline, or the steps of its form measured against it.
            // Their decisions are taken one after the other within a round: one left behind
            // catches up in the next.
            const Row& own = rows[found->second];
            bool short_ = own.series.total < kShortSteps, behind = false;
            for (const Row& other : rows) {
                if (other.form != form || (other.base != step && other.step != own.base)) continue;
                short_ = short_ || other.series.total < kShortSteps;
                behind = behind || own.series.runs < other.series.runs;
            }
            again = (round < kMostRuns * repeat && short_) || behind;
        }
        anyRun = anyRun || again;
        return again;
    };
    int64_t domObjects[2] = {-1, -1};
    for (int32_t form = 0; form <= 1 && !choice.runs("export to a file"); ++form) {
        const std::string path = folder.file("model-" + std::to_string(objects) + "-" + std::to_string(form) + ".xml");
        if (!writeDocument(units, form, path)) std::fprintf(stderr, "xmi_bench: %s could not be written\n", path.c_str());
    }
    std::fprintf(stderr, "%s objects:", grouped(objects).c_str());
    for (; anyRun; ++round) {
        anyRun = false;
        if (round < repeat) std::fprintf(stderr, " run %d", round + 1);
        if (runs("", "build the model")) add("", "build the model", bench::inChild([&] { return buildModel(units); }));
        for (int32_t form = 0; form <= 1; ++form) {
            const std::string f = std::to_string(form);
            const std::string path = folder.file("model-" + std::to_string(objects) + "-" + f + ".xml");
            const std::string scratch = folder.file("scratch.xml");
            const std::string& warmDocument = warm.document[form];
            // First, as it writes the document that the other steps read.
            const bool toFileRuns = runs(f, "export to a file");
            Measured toFile;
            if (toFileRuns) toFile = bench::inChild([&] { return exportToFile(units, form, path, warm.scratch); });
            if (runs(f, "memcpy of the same bytes"))
                add(f, "memcpy of the same bytes", bench::inChild([&] { return memcpyCopy(path, warmDocument); }));
            if (runs(f, "fwrite of the same bytes"))
                add(f, "fwrite of the same bytes",
                    bench::inChild([&] { return fwriteCopy(path, scratch, warmDocument, warm.scratch); }));
            if (runs(f, "export to memory"))
                add(f, "export to memory", bench::inChild([&] { return exportToMemory(units, form); }));
            if (runs(f, "  same, into memory just freed (experiment)"))
                add(f, "  same, into memory just freed (experiment)",
                    bench::inChild([&] { return exportToMemory(units, form, fileSize(path)); }));
            if (toFileRuns) add(f, "export to a file", toFile);
            if (runs(f, "  same, no flush per line (experiment)"))
                add(f, "  same, no flush per line (experiment)",
                    bench::inChild([&] { return exportToFileUnflushed(units, form, scratch, warm.scratch); }));

            if (runs(f, "bare DOM parse"))
                add(f, "bare DOM parse", bench::inChild([&] { return bench::bareDomParse(path, warmDocument); }));
            std::optional<ReadSteps> walks;  // the DOM reader's child walks its objects
            if (runs(f, "import, DOM reader")) {
                ReadSteps dom = bench::inChild<ReadSteps>([&] {
                    return readAndResolve(
                        [](const std::string& from, RefTablePtr* table, DocumentObjects& into) {
                            return readDocumentFile(from.c_str(), table, into);
                        },
                        path, warmDocument);
                });
                dom.read.peakKb = dom.peakKb;
                domObjects[form] = dom.read.objects;
                add(f, "import, DOM reader", dom.read);
                walks = dom;
            }
            if (runs(f, "bare SAX parse"))
                add(f, "bare SAX parse", bench::inChild([&] { return bench::bareSaxParse(path, warmDocument); }));
            if (runs(f, "import, SAX reader")) {
                ReadSteps sax = bench::inChild<ReadSteps>([&] {
                    return readAndResolve(
                        [](const std::string& from, RefTablePtr*, DocumentObjects& into) {
                            return readDocumentFileSax(from.c_str(), into);
                        },
                        path, warmDocument);
                });
                sax.read.peakKb = sax.peakKb;
                sax.read.ok = sax.read.ok && sax.resolve.ok && (domObjects[form] < 0 || sax.read.objects == domObjects[form]);
                add(f, "import, SAX reader", sax.read);
            }
            if (walks) {
                add(f, "walk every object", walks->walk);
                add(f, "walk, resolving every reference", walks->resolve);
                add(f, "  same, one hash map of ids (experiment)", walks->resolveOneIndex);
            }
            std::remove(scratch.c_str());
        }
    }
    std::fprintf(stderr, ", %d rounds\n", round - 1);
    report.size(objects, units, rows);
}

struct Options {
    std::vector<int64_t> sizes = {1000, 10000, 100000, 1000000};
    int32_t repeat = 1;
    StepChoice steps;
};

bool parseCount(const char* text, long long least, long long most, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && value >= least && value <= most;
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (std::strcmp(argv[i - 1], "--repeat") == 0) {
            long long repeat = 0;
            if (!parseCount(value, 1, 100, repeat) || value[std::strspn(value, "0123456789")]) return false;
            options.repeat = static_cast<int32_t>(repeat);
        } else if (std::strcmp(argv[i - 1], "--sizes") == 0) {
            options.sizes.clear();
            for (const char* at = value; *at;) {
                char* end = nullptr;
                long long size = std::strtoll(at, &end, 10);
                if (end == at || size < 1 || size > 100000000) return false;
                options.sizes.push_back(size);
                if (*end && *end != ',') return false;
                at = *end == ',' ? end + 1 : end;
            }
            if (options.sizes.empty()) return false;
        } else if (std::strcmp(argv[i - 1], "--steps") == 0) {
            options.steps.words.clear();
            for (const char* at = value;;) {
                const char* comma = std::strchr(at, ',');
                const std::string word(at, comma ? comma : at + std::strlen(at));
                if (word.empty()) return false;
                options.steps.words.push_back(word);
                if (!comma) break;
                at = comma + 1;
            }
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--sizes N,N,...] [--repeat N] [--steps WORD,WORD,...]\n"
                     "  --sizes   model sizes in objects (default 1000,10000,100000,1000000)\n"
                     "  --repeat  runs of every step at each size, the fastest reported (default 1);\n"
                     "            short steps run more often\n"
                     "  --steps   only the steps whose names hold one of the words (\"memory\",\n"
                     "            \"SAX\", \"build\", ...), with their baselines (default every step)\n",
                     argv[0]);
        return 2;
    }
    ScratchFolder folder("zel-bench");
    if (folder.path().empty()) {
        std::perror("xmi_bench: no folder for the documents");
        return 1;
    }
    std::printf("Times in seconds of the step alone, the fastest of at least %d run(s) (short steps run more often),\n"
                "and how much slower the slowest was;\n"
                "ratios to a memcpy or one fwrite of the same bytes, or to the bare XML parser over the same file;\n"
                "peak resident memory of the step's own process; heap held after the step per object.\n",
                options.repeat);
    // The warm-ups' documents, written once.
    WarmFiles warm;
    warm.scratch = folder.file("warm-scratch.xml");
    for (int32_t form = 0; form <= 1; ++form) {
        warm.document[form] = folder.file("warm-" + std::to_string(form) + ".xml");
        if (!writeDocument(kWarmUnits, form, warm.document[form])) {
            std::fprintf(stderr, "xmi_bench: the warm-up document %s could not be written\n", warm.document[form].c_str());
            return 1;
        }
    }
    Report report;
    for (int64_t size : options.sizes) runSize(size, options.repeat, options.steps, folder, warm, report);
    report.summary();
    return report.failed() ? 1 : 0;
}
