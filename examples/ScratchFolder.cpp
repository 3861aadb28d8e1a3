/*
 * Makes a uniquely named folder with mkdtemp, remembers the paths handed out by file and deletes
 * them with the folder; grouped formats numbers for printing.
 */
#include "examples/ScratchFolder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace sample {

ScratchFolder::ScratchFolder(const char* prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
    // mkdtemp overwrites the X characters in place, so it needs a writable, terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data())) path_ = name.data();
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    // Files go first, since rmdir removes only an empty folder.
    for (const std::string& file : files_) std::remove(file.c_str());
    rmdir(path_.c_str());
}

std::string ScratchFolder::file(const std::string& name) {
    std::string path = path_ + "/" + name;
    for (const std::string& known : files_)
        if (known == path) return path;
    files_.push_back(path);
    return path;
}

std::string grouped(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // With 5 digits the comma falls before index 2, where 3 digits remain.
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

}  // namespace sample
