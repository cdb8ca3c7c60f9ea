/*
 * Takes an exclusive flock on a folder by trying again until a deadline. The descriptor is kept in
 * fd_ only once the lock is won, which is what held() reports.
 */
#include "base/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace sorabito {

FolderLock::FolderLock(const std::filesystem::path& folder, int waitMilliseconds) {
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        // Another holder or an interrupting signal is worth a further try; any other errno ends
        // the wait at once. The deadline is checked after an attempt, so a wait of 0 still tries
        // once.
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    close(fd);
}

FolderLock::~FolderLock() {
    if (fd_ >= 0)
        close(fd_); // closing the descriptor drops the lock
}

std::filesystem::path folderOfFile(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

} // namespace sorabito
