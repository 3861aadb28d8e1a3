/*
 * Puts its own open, open64, openat, fopen, fopen64 and connect in front of the C library's, so
 * that a test can see which files the program tries to open. Each wrapper notes its call, then
 * passes it on to the real function and returns that result. Notes are kept only while watching is
 * set, from the construction of an OpenedFiles to its destruction.
 */
#include "tests/support/OpenedFiles.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>

#include <cstdarg>
#include <cstdio>

namespace {

// Fixed storage: an open can come from anywhere, also from inside the memory allocator.
constexpr int kMaxSeen = 256;
constexpr int kMaxPath = 1024;
char seenPaths[kMaxSeen][kMaxPath];
int seenCount = 0;
bool watching = false;

void note(const char* path) {
    // Once 256 entries are held, later ones are dropped; a path over 1023 characters is cut to fit
    // its row.
    if (!watching || seenCount >= kMaxSeen) return;
    std::snprintf(seenPaths[seenCount++], kMaxPath, "%s", path ? path : "(null)");
}

template <class F>
F next(const char* name) {
    // RTLD_NEXT searches behind the object holding this code; a plain lookup could find the
    // wrapper itself and recurse without end.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

mode_t modeOf(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

// The open functions: the mode argument is there only with O_CREAT or O_TMPFILE.
template <class Open, class... Before>
int watchedOpen(const char* name, const char* path, int flags, va_list args, Before... before) {
    // Noted before the call, so failed opens are listed too and the real function's errno stays
    // untouched.
    note(path);
    const mode_t mode = modeOf(flags, args);
    // For openat, before holds the directory, giving (dir, path, flags, mode); for open it is
    // empty.
    return next<Open>(name)(before..., path, flags, mode);
}

}  // namespace

namespace testsupport {

OpenedFiles::OpenedFiles() {
    seenCount = 0;
    watching = true;
}

OpenedFiles::~OpenedFiles() { watching = false; }

std::vector<std::string> OpenedFiles::seen() const {
    return std::vector<std::string>(seenPaths, seenPaths + seenCount);
}

}  // namespace testsupport

extern "C" {

__attribute__((visibility("default"))) int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    int fd = watchedOpen<int (*)(const char*, int, ...)>("open", path, flags, args);
    va_end(args);
    return fd;
}

__attribute__((visibility("default"))) int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    int fd = watchedOpen<int (*)(const char*, int, ...)>("open64", path, flags, args);
    va_end(args);
    return fd;
}

__attribute__((visibility("default"))) int openat(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    int fd = watchedOpen<int (*)(int, const char*, int, ...)>("openat", path, flags, args, dir);
    va_end(args);
    return fd;
}

__attribute__((visibility("default"))) FILE* fopen(const char* path, const char* mode) {
    note(path);
    static auto real = next<FILE* (*)(const char*, const char*)>("fopen");
    return real(path, mode);
}

__attribute__((visibility("default"))) FILE* fopen64(const char* path, const char* mode) {
    note(path);
    static auto real = next<FILE* (*)(const char*, const char*)>("fopen64");
    return real(path, mode);
}

__attribute__((visibility("default"))) int connect(int socket, const struct sockaddr* address, socklen_t length) {
    // Connections share the list with paths, as the bare word without the address.
    note("connect");
    static auto real = next<int (*)(int, const struct sockaddr*, socklen_t)>("connect");
    return real(socket, address, length);
}

}  // extern "C"
