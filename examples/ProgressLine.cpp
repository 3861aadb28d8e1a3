/*
 * Rewrites one terminal line with a carriage return and the clear-line escape: start sets the
 * texts, update draws, done erases what was drawn.
 */
#include "examples/ProgressLine.h"

#include <unistd.h>

#include <cstdio>

namespace sample {

ProgressLine::ProgressLine() : enabled_(isatty(STDERR_FILENO) == 1) {}

void ProgressLine::start(const std::string& step, size_t total, const std::string& units) {
    step_ = step;
    total_ = total;
    units_ = units;
    lastDrawn_ = {};
    update(0);
}

void ProgressLine::update(size_t done) {
    if (!enabled_) return;
    auto now = std::chrono::steady_clock::now();
    // Reaching total_ bypasses the 100 ms limit, so the final count is drawn.
    if (now - lastDrawn_ < std::chrono::milliseconds(100) && done < total_) return;
    lastDrawn_ = now;
    // A total of 0 shows 0% instead of dividing by zero; 1 of 3 shows 33%.
    unsigned percent = total_ ? static_cast<unsigned>(done * 100 / total_) : 0;
    std::fprintf(stderr, "\r\033[K%s: %zu of %zu %s (%u%%)", step_.c_str(), done, total_, units_.c_str(), percent);
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressLine::done() {
    if (!drawn_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    drawn_ = false;
}

}  // namespace sample
