#pragma once

#include <filesystem>
#include <string>

namespace sorabito {

// The user's private runtime folder: $XDG_RUNTIME_DIR when set, otherwise /tmp/<uid>-private, created with
// mode 0700 and accepted only when it is a real directory owned by this user that no one else can enter.
// Empty when no such folder can be had.
std::filesystem::path runtimeFolder();

// A per-user "one running copy" lock: an flock() on a file named after the product in the runtime folder.
// The kernel drops the lock when the process ends however it ends, so a crash never blocks the next start.
class SingleInstanceLock {
public:
    enum class Result { Acquired, HeldElsewhere, Unavailable };

    SingleInstanceLock() = default;
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Takes the lock file `name` in `folder`. Unavailable when the file cannot be opened or locked for another
    // reason than a running holder.
    Result acquire(const std::filesystem::path& folder, const std::string& name);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace sorabito
