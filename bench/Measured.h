#pragma once

// One measured step, run in a child process of its own so that its peak of resident memory
// is its own: the child does the work, times the part that counts and sends the result back.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace bench {

struct Measured {
    bool ok = false;
    double seconds = 0;      // the timed part
    int64_t peakKb = 0;      // the child's peak resident memory (0: not its own)
    int64_t heldBytes = -1;  // heap in use after the step, less before it (-1: not measured)
    int64_t objects = 0;     // objects the step wrote or read
    int64_t bytes = 0;       // bytes the step wrote or read
};

// Heap bytes in use now (malloc's count, mapped blocks included).
int64_t heapInUse();
// This process's peak resident memory so far.
int64_t peakResidentKb();

// Runs work to its end on a thread of its own. A step's warm-up runs so: the code it needs
// is paged in and what a process makes once is made, while the memory it uses comes from
// the thread's own malloc arena, so that the timed run on the main thread finds its heap no
// more grown than without it.
void warmUp(const std::function<void()>& work);

// Runs work in a forked child; work fills the size bytes at result, which are sent back.
// False when the child crashed or exited early.
bool runInChild(const std::function<void()>& work, void* result, size_t size);

// The step in a child of its own; peak receives the child's peak. A child that failed
// answers a default Result, whose ok flags are false.
template <class Result>
Result inChild(const std::function<Result()>& step, int64_t Result::*peak = nullptr) {
    static_assert(std::is_trivially_copyable_v<Result>);
    Result result{};
    bool ran = runInChild(
        [&] {
            result = step();
            if (peak) result.*peak = peakResidentKb();
        },
        &result, sizeof result);
    return ran ? result : Result{};
}

inline Measured inChild(const std::function<Measured()>& step) { return inChild<Measured>(step, &Measured::peakKb); }

}  // namespace bench
