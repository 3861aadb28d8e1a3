// Reading one large generated document four ways: a bare SAX parse and a bare DOM parse of
// the XML parser (with the readers' settings), the event-driven reader, and the DOM reader
// importing every item. Each runs in a process of its own, so that its peak memory
// (getrusage) is its own. Run by hand:
//   build/bench/sax_bench [items]      (default 100000 top-level objects, each with 2 parts)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>

#include "runtime/ImportInterface.h"
#include "runtime/RefTableFunctions.h"
#include "runtime/xmltext/XercesSetup.h"
#include "runtime/xmltext/XmlText.h"
#include "tests/runtime/TestModel.h"

namespace {

// Top-level things with a name, a reference and two parts, in the long-name form.
void writeDocument(const std::string& path, long items) {
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version = '1.0' encoding = 'ISO-8859-1'?>\n<XMI xmi.version = '1.0'>\n<XMI.content>\n";
    for (long i = 1; i <= items; ++i) {
        // Item 7 gets id.7 and its parts id.7.1 and id.7.2. Its reference names id.7.1 before that
        // part appears, so a reader meets a forward reference in each item.
        const std::string id = "id." + std::to_string(i);
        out << "<Test.Thing xmi.id = '" << id << "'>\n  <Test.Thing.name>thing " << i << "</Test.Thing.name>\n"
            << "  <Test.Thing.other><Test.Thing xmi.idref = '" << id << ".1'/></Test.Thing.other>\n"
            << "  <Test.Thing.parts>\n"
            << "    <Test.Thing xmi.id = '" << id << ".1' name = 'first part'/>\n"
            << "    <Test.Thing xmi.id = '" << id << ".2'><Test.Thing.name>second part</Test.Thing.name></Test.Thing>\n"
            << "  </Test.Thing.parts>\n</Test.Thing>\n";
    }
    out << "</XMI.content>\n</XMI>\n";
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux this is in kilobytes and is a high-water mark: it never falls when memory is freed.
    return usage.ru_maxrss;
}

// An owner that keeps every top-level object it is given.
class Keeper : public ZEL_BaseObj {
public:
    bool storeContainedObject(const XMLCh*, ZEL_BaseObj* object) override {
        // The unique_ptr takes ownership, so the objects live as long as the Keeper. The role name
        // is ignored.
        kept_.emplace_back(object);
        return true;
    }
    size_t count() const { return kept_.size(); }

private:
    std::vector<std::unique_ptr<ZEL_BaseObj>> kept_;
};

class CountingHandler : public xercesc::HandlerBase {
public:
    void startElement(const XMLCh* const, xercesc::AttributeList&) override { ++elements; }
    long elements = 0;
};

// The answer counts elements: 8 for each item plus XMI and XMI.content, so 100000 items give
// 800002.
long bareSax(const std::string& path) {
    xmltext::SafeParsing safe(false, "");
    xercesc::SAXParser parser;
    safe.apply(parser);
    CountingHandler handler;
    parser.setDocumentHandler(&handler);
    parser.parse(xercesc::LocalFileInputSource(xmltext::toWide(path.c_str()).c_str()));
    return handler.elements;
}

long bareDom(const std::string& path) {
    xmltext::SafeParsing safe(false, "");
    xercesc::XercesDOMParser parser;
    safe.apply(parser);
    parser.parse(xercesc::LocalFileInputSource(xmltext::toWide(path.c_str()).c_str()));
    // Adopting passes the tree to this function, which must then release it; the release is part
    // of the timed run. The answer is only 1 or 0, for a root element found or not.
    xercesc::DOMDocument* document = parser.adoptDocument();
    long children = document && document->getDocumentElement() ? 1 : 0;
    if (document) document->release();
    return children;
}

long saxReader(const std::string& path) {
    testmodel::TestContext context;
    PushRefTable("bench", "", &context);
    Keeper owner;
    XMIParser* reader = initializeImportSax(path.c_str(), nullptr, 0, &context, &owner, "top", nullptr, nullptr);
    // The reader is asked for its verdict before finalizeImport ends it. A zero verdict makes the
    // answer -1, which main prints in the count column.
    const long ok = importParseOK(reader) ? static_cast<long>(owner.count()) : -1;
    finalizeImport(reader);
    return ok;
}

long domReader(const std::string& path) {
    testmodel::TestContext context;
    RefTablePtr* table = PushRefTable("bench", "", &context);
    Keeper owner;
    XMIParser* reader = initializeImport(path.c_str(), nullptr, 0);
    const int32_t count = countImportableContents(reader);
    // Items are numbered from 1 to count inclusive. The Keeper holds them all past finalizeImport,
    // so the peak covers the objects together with what the reader holds.
    for (int32_t i = 1; i <= count; ++i) owner.storeContainedObject(u"top", importContentItem(reader, i, table));
    const long ok = importParseOK(reader) ? static_cast<long>(owner.count()) : -1;
    finalizeImport(reader);
    return ok;
}

// Crosses the pipe as raw bytes, so it must stay free of pointers and of members that own memory.
// What answer counts depends on the way of reading.
struct Result {
    double milliseconds;
    long peakKb;
    long startKb;
    long answer;
};

// Runs one way of reading in a child process and hands back its time and memory.
bool measure(const std::function<long()>& run, Result& result) {
    int channel[2];
    if (pipe(channel) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(channel[0]);
        Result r{};
        // Taken before the run, so that the growth column leaves out what the child already held
        // when it started.
        r.startKb = peakKilobytes();
        const auto begin = std::chrono::steady_clock::now();
        // An exception that escapes here terminates the child before it writes, and the parent
        // then reports this way as failed.
        r.answer = run();
        r.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        r.peakKb = peakKilobytes();
        const bool written = write(channel[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        // Leaves without flushing stdio: table text still buffered in the child's copy of stdout
        // would otherwise be printed twice.
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    // One read is enough, because a write this small (a double and three longs) enters the pipe
    // whole. If the child dies first, read returns 0 and the comparison fails.
    const bool read_ = read(channel[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return read_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const long items = argc > 1 ? std::atol(argv[1]) : 100000;
    // Text that is not a number becomes 0 and is refused here. Xerces is initialized before any
    // fork, so the children inherit it ready and its start-up is in none of the times.
    if (items <= 0 || !xmltext::initializeXerces()) return 1;
    char folder[] = "/tmp/quellan-bench-XXXXXX";
    // mkdtemp replaces the X's in place, which is why folder is a writable array.
    if (!mkdtemp(folder)) return 1;
    const std::string path = std::string(folder) + "/large.xml";
    writeDocument(path, items);
    // Opened at its end, so that tellg gives the size; writeDocument's stream was closed when it
    // returned, so the file is complete.
    std::ifstream sized(path, std::ios::binary | std::ios::ate);
    std::printf("document: %ld top-level objects (%ld objects), %.1f MB\n\n", items, items * 3,
                static_cast<double>(sized.tellg()) / 1e6);
    std::printf("%-28s %12s %16s %16s %12s\n", "", "time (ms)", "peak RSS (MB)", "growth (MB)", "count");

    const std::pair<const char*, std::function<long()>> ways[] = {
        {"bare Xerces SAX parse", [&] { return bareSax(path); }},
        {"bare Xerces DOM parse", [&] { return bareDom(path); }},
        {"SAX reader (objects)", [&] { return saxReader(path); }},
        {"DOM reader (every item)", [&] { return domReader(path); }},
    };
    int failures = 0;
    for (const auto& [name, run] : ways) {
        Result r{};
        if (!measure(run, r)) {
            std::printf("%-28s failed\n", name);
            // A way that fails does not stop the others, but it makes the exit status 1.
            ++failures;
            continue;
        }
        std::printf("%-28s %12.1f %16.1f %16.1f %12ld\n", name, r.milliseconds, r.peakKb / 1024.0,
                    (r.peakKb - r.startKb) / 1024.0, r.answer);
    }
    // The file goes first, since rmdir removes only an empty folder.
    std::remove(path.c_str());
    rmdir(folder);
    return failures ? 1 : 0;
}
