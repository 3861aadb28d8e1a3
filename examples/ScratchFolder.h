#pragma once

// A fresh folder for the documents of one run, under $TMPDIR or /tmp; removed at the end
// with the files named through it.

#include <string>
#include <vector>

namespace sample {

class ScratchFolder {
public:
    explicit ScratchFolder(const char* prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when no folder could be made.
    const std::string& path() const { return path_; }
    // The path of a file in the folder; it is removed with the folder.
    std::string file(const std::string& name);

private:
    std::string path_;
    std::vector<std::string> files_;
};

// "12,345,678"
std::string grouped(long long n);

}  // namespace sample
