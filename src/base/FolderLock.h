#pragma once

#include <chrono>
#include <filesystem>

namespace sorabito {

// An exclusive flock() on a folder, held for the short read-modify-save of one of its files, so that the
// desktop program and the command-line tool working on the same folder never write over each other's
// changes. Both sides re-read the file under the lock before they change it.
//
// Waits up to `waitMilliseconds` for another holder. When the folder cannot be opened or the wait runs out the
// lock is not held, and the caller must not write: it refuses the change and says that another program is
// writing (nothing is lost, the change can be tried again).
// How long a change waits for another program's save before it is refused.
inline constexpr std::chrono::milliseconds kFolderLockWait{5000};

class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder,
                        int waitMilliseconds = static_cast<int>(kFolderLockWait.count()));
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The folder a file lives in ("." when the path names none), for locking it.
std::filesystem::path folderOfFile(const std::filesystem::path& path);

} // namespace sorabito
