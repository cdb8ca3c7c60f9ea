#pragma once

#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sorabito::test {

// Address-space caps mean nothing under AddressSanitizer, which reserves terabytes of shadow memory.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSpaceTestable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kAddressSpaceTestable = false;
#else
inline constexpr bool kAddressSpaceTestable = true;
#endif
#else
inline constexpr bool kAddressSpaceTestable = true;
#endif

// The memory the readers may take for the largest file they accept.
inline constexpr rlim_t kHostileAddressLimit = rlim_t{1} << 30;

// Sets this process's address-space cap (RLIMIT_AS); for a child that is about to run the work.
inline void limitAddressSpace(rlim_t bytes) {
    rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_AS, &limit);
}

// Runs `work` in a forked child under the cap: true when it returned true, false when it returned false, ran out
// of memory (std::bad_alloc ends it) or died.
inline bool succeedsUnderAddressLimit(const std::function<bool()>& work, rlim_t bytes = kHostileAddressLimit) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        limitAddressSpace(bytes);
        bool ok = false;
        try {
            ok = work();
        } catch (...) {
            ok = false;
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace sorabito::test
