#include "tests/support/FileTimes.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

enum class Shown { AsKept, InWholeSeconds, AnHourOlder };
Shown shown = Shown::AsKept;

void show(struct timespec& time) {
    if (shown == Shown::InWholeSeconds) time.tv_nsec = 0;
    if (shown == Shown::AnHourOlder) time.tv_sec -= 3600;
}

template <class Stat>
int shownStat(const char* name, const char* path, Stat* status) {
    using Real = int (*)(const char*, Stat*);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, name));
    const int result = real(path, status);
    if (result == 0) {
        show(status->st_mtim);
        show(status->st_ctim);
        show(status->st_atim);
    }
    return result;
}

}  // namespace

namespace testsupport {

FileTimes::FileTimes(Seen seen) { shown = seen == InWholeSeconds ? Shown::InWholeSeconds : Shown::AnHourOlder; }

FileTimes::~FileTimes() { shown = Shown::AsKept; }

}  // namespace testsupport

extern "C" {

__attribute__((visibility("default"))) int stat(const char* path, struct stat* status) noexcept {
    return shownStat("stat", path, status);
}

__attribute__((visibility("default"))) int stat64(const char* path, struct stat64* status) noexcept {
    return shownStat("stat64", path, status);
}

}  // extern "C"
