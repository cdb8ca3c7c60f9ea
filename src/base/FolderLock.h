#pragma once

#include <string>

namespace sorabito {

// An exclusive flock() on a folder, held for the short read-modify-save of one of its files, so that the
// desktop program and the command-line tool working on the same folder never write over each other's
// changes. Both sides re-read the file under the lock before they change it.
//
// Waits up to `waitMilliseconds` for another holder; when the folder cannot be opened or the wait runs out,
// the lock is simply not held and the caller goes on as a single writer would.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder, int waitMilliseconds = 5000);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Folder part of a file path ("." when it has none), for locking the folder a file lives in.
std::string folderOfFile(const std::string& path);

} // namespace sorabito
