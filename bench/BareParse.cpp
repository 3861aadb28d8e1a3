/*
 * Times Xerces by itself on one document, either building a DOM tree or only delivering SAX
 * events. Both entry points go through bareParse, which initializes Xerces, parses the warm-up
 * document on another thread, takes the heap baseline and then runs parseOnce on the measured
 * file. The lambda each passes in sets up the parser just before the parse.
 */
#include "bench/BareParse.h"

#include <sys/stat.h>

#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>

#include "examples/Stopwatch.h"
#include "runtime/xmltext/XercesSetup.h"

namespace bench {

namespace {

uint64_t fileSize(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
}

// One parse, timed from making the parser to releasing it; held receives the heap in use
// when the parse ended (counted off the clock).
template <class Parser, class Prepare>
bool parseOnce(const std::string& path, Prepare prepare, double& seconds, int64_t& held) {
    sample::Stopwatch watch;
    bool ok = false;
    {
        xmltext::SafeParsing safe(false, xmltext::folderOf(path.c_str()),
                                  xmltext::ParseLimits::forDocument(fileSize(path), 4096));
        xmltext::GuardedParser<Parser> parser(safe);
        xercesc::HandlerBase handler;
        prepare(parser, handler);
        parser.parse(path.c_str());
        ok = parser.getErrorCount() == 0;
        seconds = watch.seconds();
        held = heapInUse();
        // Starts a second lap: the closing brace destroys the handler and the parser, and that
        // time is added to the first lap below.
        watch.restart();
    }
    seconds += watch.seconds();
    return ok;
}

template <class Parser, class Prepare>
Measured bareParse(const std::string& path, const std::string& warmPath, Prepare prepare) {
    Measured result;
    if (!xmltext::initializeXerces()) return result;
    bench::warmUp([&] {
        double seconds = 0;
        int64_t held = 0;
        // An exception that left the thread's function would end the process, so a failing warm-up
        // is swallowed here.
        try {
            parseOnce<Parser>(warmPath, prepare, seconds, held);
        } catch (...) {
        }
    });
    int64_t before = heapInUse();
    try {
        int64_t held = 0;
        result.ok = parseOnce<Parser>(path, prepare, result.seconds, held);
        result.heldBytes = held - before;
    } catch (...) {
        // When the parse throws, neither assignment above has happened, so heldBytes stays -1.
        result.ok = false;
    }
    return result;
}

}  // namespace

Measured bareDomParse(const std::string& path, const std::string& warmPath) {
    return bareParse<xercesc::XercesDOMParser>(path, warmPath, [](xercesc::XercesDOMParser& parser, xercesc::HandlerBase&) {
        parser.setErrorHandler(nullptr);
    });
}

Measured bareSaxParse(const std::string& path, const std::string& warmPath) {
    Measured result = bareParse<xercesc::SAXParser>(path, warmPath, [](xercesc::SAXParser& parser, xercesc::HandlerBase& handler) {
        parser.setDocumentHandler(&handler);
    });
    result.heldBytes = -1;  // nothing is kept
    return result;
}

}  // namespace bench
