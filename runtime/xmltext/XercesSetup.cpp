#include "runtime/xmltext/XercesSetup.h"

#include <algorithm>
#include <cstring>
#include <fstream>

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

// The settings both parser kinds share; they have no common base that carries them.
template <typename Parser>
void SafeParsing::applyCommon(Parser& parser) {
    parser.setDoNamespaces(false);
    parser.setDoSchema(false);
    parser.setValidationScheme(impl_->validate ? Parser::Val_Always : Parser::Val_Never);
    parser.setLoadExternalDTD(impl_->validate);
    parser.setDisableDefaultEntityResolution(true);
    parser.setSecurityManager(&impl_->security);
    parser.setEntityResolver(&impl_->resolver);
}

void SafeParsing::apply(XercesDOMParser& parser) {
    applyCommon(parser);
    parser.setCreateEntityReferenceNodes(false);
}

void SafeParsing::apply(SAXParser& parser) { applyCommon(parser); }

namespace {

enum class Units { Narrow, Utf16LE, Utf16BE, Unknown };

Units unitsOf(const unsigned char* b, size_t n) {
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) return Units::Utf16LE;
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) return Units::Utf16BE;
    if (n >= 4 && b[0] == '<' && b[1] == 0 && b[2] == '?' && b[3] == 0) return Units::Utf16LE;
    if (n >= 4 && b[0] == 0 && b[1] == '<' && b[2] == 0 && b[3] == '?') return Units::Utf16BE;
    if (n >= 2 && b[0] == '<' && b[1] == '?') return Units::Narrow;
    return Units::Unknown;
}

// The encoding name of an XML declaration at the start of narrow text, upper-cased; "" when none.
std::string declaredEncoding(const std::string& start) {
    if (start.compare(0, 5, "<?xml") != 0) return std::string();
    size_t end = start.find("?>");
    std::string declaration = start.substr(0, end);
    size_t at = declaration.find("encoding");
    if (at == std::string::npos) return std::string();
    at += 8;
    auto skipBlanks = [&] {
        while (at < declaration.size() && isNarrowSpace(static_cast<unsigned char>(declaration[at]))) ++at;
    };
    skipBlanks();
    if (at >= declaration.size() || declaration[at] != '=') return std::string();
    ++at;
    skipBlanks();
    if (at >= declaration.size() || (declaration[at] != '\'' && declaration[at] != '"')) return std::string();
    size_t close = declaration.find(declaration[at], at + 1);
    if (close == std::string::npos) return std::string();
    std::string name = declaration.substr(at + 1, close - at - 1);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

bool namesWideEncoding(const std::string& name) {
    for (const char* prefix : {"UTF-16", "UCS-2", "UTF-32", "UCS-4", "ISO-10646-UCS"})
        if (name.compare(0, std::strlen(prefix), prefix) == 0) return true;
    return false;
}

constexpr size_t kDeclarationWindow = 256;

}  // namespace

std::u16string trueEncoding(const unsigned char* bytes, size_t length) {
    if (!bytes) return std::u16string();
    switch (unitsOf(bytes, length)) {
        case Units::Utf16LE:
            return u"UTF-16LE";
        case Units::Utf16BE:
            return u"UTF-16BE";
        case Units::Narrow: {
            std::string start(reinterpret_cast<const char*>(bytes), std::min(length, kDeclarationWindow));
            return namesWideEncoding(declaredEncoding(start)) ? u"ISO-8859-1" : u"";
        }
        case Units::Unknown:
            break;
    }
    return std::u16string();
}

std::u16string trueEncodingOfFile(const char* path) {
    if (!path) return std::u16string();
    std::ifstream in(path, std::ios::binary);
    unsigned char start[kDeclarationWindow];
    in.read(reinterpret_cast<char*>(start), sizeof start);
    return trueEncoding(start, static_cast<size_t>(in.gcount()));
}

std::string folderOf(const char* path) {
    if (!path) return std::string();
    std::string text(path);
    size_t cut = text.find_last_of("/\\");
    if (cut == std::string::npos) return std::string();
    return text.substr(0, cut == 0 ? 1 : cut);  // the root keeps its separator
}

}  // namespace xmltext
