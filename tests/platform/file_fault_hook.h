// A fault layer for plain-file writes in tests, like sqlite_fault_vfs.h for SQLite: the test program's own
// definitions of the system calls a write goes through (mkostemp, write, fsync, close, rename) stand in front
// of the C library's and hand every call on, except that files whose path holds the hook's marker see the
// fault it is told to show. Because it works below the code under test, it binds root as much as anyone (file
// permissions do not). Include it in one test file of a program only; one hook at a time.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace lullen::test_support {

/// The fault a FileFaultHook shows.
enum class FileFault {
    none,
    openFails,     ///< the temporary file cannot be created (EACCES)
    slowWrite,     ///< every write takes one byte: short writes that do get everything through
    stalledWrite,  ///< every write returns 0: a short write that makes no progress
    diskFull,      ///< the first write takes half the bytes, every later one fails with ENOSPC
    fsyncFails,    ///< fsync fails with EIO
    closeFails,    ///< close fails with EIO (the file is closed all the same, as the system does)
    renameFails,   ///< the rename over the old file fails with EIO
};

/// While it lives, files whose path contains `marker` show `fault`; `calls()` counts the calls it faulted.
class FileFaultHook {
public:
    FileFaultHook(FileFault fault, std::string marker) {
        state().fault = fault;
        state().marker = std::move(marker);
        state().fds.clear();
        state().calls = 0;
        state().writes = 0;
    }
    ~FileFaultHook() { state().fault = FileFault::none; }
    FileFaultHook(const FileFaultHook&) = delete;
    FileFaultHook& operator=(const FileFaultHook&) = delete;

    /// How many calls on the marked files the hook answered with its fault.
    int calls() const { return state().calls; }
    /// How many write calls reached the marked files.
    int writes() const { return state().writes; }

    struct State {
        FileFault fault = FileFault::none;
        std::string marker;
        std::set<int> fds;
        int calls = 0;
        int writes = 0;
        bool wroteOnce = false;
    };
    static State& state() {
        static State s;
        return s;
    }
    static bool marked(const char* path) {
        return state().fault != FileFault::none && path && std::strstr(path, state().marker.c_str()) != nullptr;
    }
    static bool marked(int fd) { return state().fault != FileFault::none && state().fds.count(fd) > 0; }
    template <typename F>
    static F real(const char* name) {
        return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
    }
};

}  // namespace lullen::test_support

extern "C" {

int mkostemp(char* pattern, int flags) {
    using lullen::test_support::FileFault;
    using Hook = lullen::test_support::FileFaultHook;
    static auto real = Hook::real<int (*)(char*, int)>("mkostemp");
    if (Hook::marked(pattern) && Hook::state().fault == FileFault::openFails) {
        ++Hook::state().calls;
        errno = EACCES;
        return -1;
    }
    int fd = real(pattern, flags);
    if (fd >= 0 && Hook::marked(pattern)) {
        Hook::state().fds.insert(fd);
        Hook::state().wroteOnce = false;
    }
    return fd;
}

ssize_t write(int fd, const void* data, size_t size) {
    using lullen::test_support::FileFault;
    using Hook = lullen::test_support::FileFaultHook;
    static auto real = Hook::real<ssize_t (*)(int, const void*, size_t)>("write");
    if (!Hook::marked(fd)) return real(fd, data, size);
    auto& s = Hook::state();
    ++s.writes;
    switch (s.fault) {
        case FileFault::slowWrite:
            return real(fd, data, size > 0 ? 1 : 0);
        case FileFault::stalledWrite:
            ++s.calls;
            // Bounded, so that a loop that never gives up still ends and the test can say so.
            if (s.writes > 1000) {
                errno = EIO;
                return -1;
            }
            return 0;
        case FileFault::diskFull:
            ++s.calls;
            if (!s.wroteOnce && size > 1) {
                s.wroteOnce = true;
                return real(fd, data, size / 2);
            }
            errno = ENOSPC;
            return -1;
        default:
            return real(fd, data, size);
    }
}

int fsync(int fd) {
    using lullen::test_support::FileFault;
    using Hook = lullen::test_support::FileFaultHook;
    static auto real = Hook::real<int (*)(int)>("fsync");
    if (Hook::marked(fd) && Hook::state().fault == FileFault::fsyncFails) {
        ++Hook::state().calls;
        errno = EIO;
        return -1;
    }
    return real(fd);
}

int close(int fd) {
    using lullen::test_support::FileFault;
    using Hook = lullen::test_support::FileFaultHook;
    static auto real = Hook::real<int (*)(int)>("close");
    const bool fail = Hook::marked(fd) && Hook::state().fault == FileFault::closeFails;
    Hook::state().fds.erase(fd);
    int result = real(fd);
    if (fail) {
        ++Hook::state().calls;
        errno = EIO;
        return -1;
    }
    return result;
}

int rename(const char* from, const char* to) {
    using lullen::test_support::FileFault;
    using Hook = lullen::test_support::FileFaultHook;
    static auto real = Hook::real<int (*)(const char*, const char*)>("rename");
    if (Hook::marked(to) && Hook::state().fault == FileFault::renameFails) {
        ++Hook::state().calls;
        errno = EIO;
        return -1;
    }
    return real(from, to);
}

}  // extern "C"
