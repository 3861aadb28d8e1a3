#pragma once

// The times of files as the process sees them while a test holds a FileTimes: as a file
// system that keeps whole seconds keeps them, or an hour older (files long unchanged). A test
// program that links FileTimes.cpp stands in front of the C library's stat for this, in every
// library the program loads.

namespace testsupport {

class FileTimes {
public:
    enum Seen { InWholeSeconds, AnHourOlder };
    explicit FileTimes(Seen seen);
    ~FileTimes();
    FileTimes(const FileTimes&) = delete;
    FileTimes& operator=(const FileTimes&) = delete;
};

}  // namespace testsupport
