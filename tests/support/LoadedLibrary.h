#pragma once

// A shared library opened at run time, by a test that closes it again as a client would.

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace testsupport {

class LoadedLibrary {
public:
    explicit LoadedLibrary(const char* path) : path_(path), handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
        EXPECT_NE(handle_, nullptr) << dlerror();
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    // The library's function of that name as F; null, and a failure, when there is none.
    template <class F>
    F function(const char* name) {
        void* f = handle_ ? dlsym(handle_, name) : nullptr;
        EXPECT_NE(f, nullptr) << name;
        return reinterpret_cast<F>(f);
    }

    // Closes the library: true when it is gone from the process afterwards.
    bool unload() {
        EXPECT_EQ(dlclose(handle_), 0);
        handle_ = nullptr;
        return dlopen(path_, RTLD_NOW | RTLD_NOLOAD) == nullptr;
    }

private:
    const char* path_;
    void* handle_;
};

}  // namespace testsupport
