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

template <class Parser, class Prepare>
Measured bareParse(const std::string& path, Prepare prepare) {
    Measured result;
    if (!xmltext::initializeXerces()) return result;
    int64_t before = heapInUse();
    try {
        xmltext::SafeParsing safe(false, xmltext::folderOf(path.c_str()),
                                  xmltext::ParseLimits::forDocument(fileSize(path), 4096));
        xmltext::GuardedParser<Parser> parser(safe);
        xercesc::HandlerBase handler;
        prepare(parser, handler);
        sample::Stopwatch watch;
        parser.parse(path.c_str());
        result.seconds = watch.seconds();
        result.heldBytes = heapInUse() - before;
        result.ok = parser.getErrorCount() == 0;
    } catch (...) {
        result.ok = false;
    }
    return result;
}

}  // namespace

Measured bareDomParse(const std::string& path) {
    return bareParse<xercesc::XercesDOMParser>(path, [](xercesc::XercesDOMParser& parser, xercesc::HandlerBase&) {
        parser.setErrorHandler(nullptr);
    });
}

Measured bareSaxParse(const std::string& path) {
    Measured result = bareParse<xercesc::SAXParser>(path, [](xercesc::SAXParser& parser, xercesc::HandlerBase& handler) {
        parser.setDocumentHandler(&handler);
    });
    result.heldBytes = -1;  // nothing is kept
    return result;
}

}  // namespace bench
