#pragma once

// One progress line on stderr for long work, redrawn in place. It is drawn only while stderr
// is a terminal, so that stdout and redirected output stay clean.

#include <chrono>
#include <cstddef>
#include <string>

namespace sample {

class ProgressLine {
public:
    ProgressLine();
    ~ProgressLine() { done(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // "step: done of total units (percent)".
    void start(const std::string& step, size_t total, const std::string& units);
    // Redraws at most ten times a second.
    void update(size_t done);
    // Clears the line.
    void done();

private:
    bool enabled_;
    bool drawn_ = false;
    std::string step_;
    size_t total_ = 0;
    std::string units_;
    std::chrono::steady_clock::time_point lastDrawn_;
};

}  // namespace sample
