#pragma once

// Small helpers shared by the writer and reader tests: temporary folders and document texts.

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "runtime/ImportInterface.h"

namespace xmitest {

// A reader that is finalized with its owner.
struct ReaderDeleter {
    void operator()(XMIParser* reader) const { finalizeImport(reader); }
};
using Reader = std::unique_ptr<XMIParser, ReaderDeleter>;

// A temporary folder of one test, removed with what it holds.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/quellan-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "/tmp";
    }
    ~TempDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(file(name), std::ios::binary) << text;
        return file(name);
    }

private:
    std::string path_;
};

inline const char* kDeclaration = "<?xml version = '1.0' encoding = 'ISO-8859-1'?>\n";

// A document of the given content and extension blocks, with a small header.
inline std::string document(const std::string& content, const std::string& extensions = "") {
    return std::string(kDeclaration) +
           "<!DOCTYPE XMI SYSTEM 'missing.dtd' >\n"
           "<XMI xmi.version = '1.0' timestamp = 'T' >\n"
           " <XMI.header>\n"
           "  <XMI.documentation>\n"
           "   <XMI.exporter>Tool</XMI.exporter>\n"
           "  </XMI.documentation>\n"
           " </XMI.header>\n"
           "<XMI.content>\n" +
           content + "</XMI.content>\n" + extensions + "</XMI>\n";
}

}  // namespace xmitest
