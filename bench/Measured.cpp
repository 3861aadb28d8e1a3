/*
 * Reads the process's memory counters and runs a step in a forked child, which sends its result
 * back as raw bytes. The child changes only its own copy of memory, so the pipe is the one way
 * back. A result counts only when all its bytes arrive and the child exits with 0.
 */
#include "bench/Measured.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

namespace bench {

int64_t heapInUse() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

int64_t peakResidentKb() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void warmUp(const std::function<void()>& work) {
    std::thread thread(work);
    thread.join();
}

bool runInChild(const std::function<void()>& work, void* result, size_t size) {
    int channel[2];
    if (pipe(channel) != 0) return false;
    std::fflush(nullptr);  // nothing buffered is written twice
    pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return false;
    }
    if (child == 0) {
        close(channel[0]);
        work();
        ssize_t sent = write(channel[1], result, size);
        // Straight out: tearing a model of a million objects down would only cost time.
        _exit(sent == static_cast<ssize_t>(size) ? 0 : 1);
    }
    // While the parent held this end open, read would wait forever after a child that died without
    // writing.
    close(channel[1]);
    size_t got = 0;
    while (got < size) {
        ssize_t n = read(channel[0], static_cast<char*>(result) + got, size - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got == size && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace bench
