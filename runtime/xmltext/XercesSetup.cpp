#include "runtime/xmltext/XercesSetup.h"

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>

#include "runtime/xmltext/XmlText.h"

namespace xmltext {

using namespace xercesc;

bool initializeXerces() {
    static bool started = false;
    if (started) return true;
    try {
        XMLPlatformUtils::Initialize();
        started = true;
    } catch (...) {
        return false;
    }
    return true;
}

namespace {

// Opens nothing but a bare file name in the document's own folder, and only when the
// document is validated; every other entity resolves to empty text.
class LocalDtdResolver : public EntityResolver {
public:
    LocalDtdResolver(bool validate, std::string folder) : validate_(validate), folder_(std::move(folder)) {}

    InputSource* resolveEntity(const XMLCh* const, const XMLCh* const systemId) override {
        std::string name = toNarrow(systemId);
        if (validate_ && isBareFileName(name)) {
            std::u16string path = toWide((folder_.empty() ? name : folder_ + "/" + name).c_str());
            return new LocalFileInputSource(path.c_str());
        }
        static const XMLByte nothing[] = {0};
        return new MemBufInputSource(nothing, 0, systemId, false);
    }

private:
    static bool isBareFileName(const std::string& name) {
        return !name.empty() && name != "." && name != ".." &&
               name.find_first_of("/\\:") == std::string::npos;
    }

    bool validate_;
    std::string folder_;
};

// Entity expansion stays small: model documents declare no entities of their own.
constexpr XMLSize_t kEntityExpansionLimit = 1000;

}  // namespace

struct SafeParsing::Impl {
    Impl(bool validate, std::string folder) : validate(validate), resolver(validate, std::move(folder)) {
        security.setEntityExpansionLimit(kEntityExpansionLimit);
    }
    bool validate;
    SecurityManager security;
    LocalDtdResolver resolver;
};

SafeParsing::SafeParsing(bool validate, std::string documentFolder)
    : impl_(std::make_unique<Impl>(validate, std::move(documentFolder))) {}

SafeParsing::~SafeParsing() = default;

void SafeParsing::apply(XercesDOMParser& parser) {
    parser.setDoNamespaces(false);
    parser.setDoSchema(false);
    parser.setValidationScheme(impl_->validate ? XercesDOMParser::Val_Always : XercesDOMParser::Val_Never);
    parser.setLoadExternalDTD(impl_->validate);
    parser.setDisableDefaultEntityResolution(true);
    parser.setSecurityManager(&impl_->security);
    parser.setEntityResolver(&impl_->resolver);
    parser.setCreateEntityReferenceNodes(false);
}

void SafeParsing::apply(SAXParser& parser) {
    parser.setDoNamespaces(false);
    parser.setDoSchema(false);
    parser.setValidationScheme(impl_->validate ? SAXParser::Val_Always : SAXParser::Val_Never);
    parser.setLoadExternalDTD(impl_->validate);
    parser.setDisableDefaultEntityResolution(true);
    parser.setSecurityManager(&impl_->security);
    parser.setEntityResolver(&impl_->resolver);
}

std::string folderOf(const char* path) {
    if (!path) return std::string();
    std::string text(path);
    size_t cut = text.find_last_of("/\\");
    if (cut == std::string::npos) return std::string();
    return text.substr(0, cut == 0 ? 1 : cut);  // the root keeps its separator
}

}  // namespace xmltext
