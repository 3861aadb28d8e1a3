#pragma once

// What the process opens while a test watches: every file it asks the C library to open,
// and every network connection it starts. A test program that links OpenedFiles.cpp stands
// in front of the C library's functions for this, in every library the program loads.

#include <string>
#include <vector>

namespace testsupport {

class OpenedFiles {
public:
    OpenedFiles();   // starts watching
    ~OpenedFiles();  // stops
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

    // The paths opened so far, in order; a connection shows as "connect".
    std::vector<std::string> seen() const;
};

}  // namespace testsupport
