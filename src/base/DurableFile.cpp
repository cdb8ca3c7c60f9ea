#include "base/DurableFile.h"

#include "base/SystemErrorText.h"
#include "base/TemporaryFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorabito {

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

namespace {

// Makes the rename itself durable; a failure here does not undo the (already atomic) replacement.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The mode the new file gets: that of the file it replaces, or one that follows the folder's openness.
mode_t modeFor(const std::filesystem::path& path, const std::filesystem::path& folder, bool& keep) {
    struct stat info {};
    keep = ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    if (keep)
        return info.st_mode & 07777;
    if (::stat(folder.c_str(), &info) == 0 && (info.st_mode & 0077) == 0)
        return 0600;
    return 0644;
}

// Decimal megabytes to one place, as the README states the caps: 25,600,000 bytes are "25.6", 128,000,000 "128".
std::string megabytesText(int64_t bytes) {
    const int64_t tenths = (bytes + 50000) / 100000;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += "." + std::to_string(tenths % 10);
    return text;
}

FileError systemError(int error) {
    return {FileFault::Failed, error, systemErrorText(error)};
}

// A folder, a FIFO or a device where a file should be; `error` when the system named it (EISDIR).
FileError notRegularFile(int error = 0) {
    return {FileFault::NotRegular, error, "通常のファイルではありません (フォルダ・FIFO・デバイスなど)"};
}

// Where a write to `path` lands: the path itself, or the file a symbolic link there finally points to.
Expected<std::filesystem::path, FileError> writeTarget(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        const int error = errno;
        if (error == ENOENT)
            return FileError{FileFault::Failed, error, "リンク先のファイルがありません (壊れたシンボリックリンク)"};
        return systemError(error);
    }
    std::filesystem::path target(resolved);
    ::free(resolved);
    return target;
}

FileError tooLarge(int64_t limit) {
    return {FileFault::ExceedSize, 0, "ファイルが大きすぎます (上限 " + megabytesText(limit) + " MB)"};
}

} // namespace

std::string withReason(std::string message, const FileError& why) {
    if (!why.text.empty())
        message += "\n理由: " + why.text;
    return message;
}

WriteResult writeFileDurably(const std::filesystem::path& linkOrPath, std::string_view bytes) {
    const auto target = writeTarget(linkOrPath);
    if (!target)
        return target.error();
    const std::filesystem::path& path = *target;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    bool keepMode = false;
    const mode_t mode = modeFor(path, folder, keepMode);
    TemporaryFile temp = createTemporaryFile(folder, path.filename().string(), mode);
    if (temp.fd < 0)
        return systemError(temp.error);
    int error = 0;
    // The umask narrowed the mode given to open(); the file it replaces had exactly this one.
    if (keepMode && ::fchmod(temp.fd, mode) != 0)
        error = errno;
    if (error == 0)
        error = writeAll(temp.fd, bytes);
    if (error == 0 && ::fsync(temp.fd) != 0)
        error = errno;
    if (::close(temp.fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temp.path.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.path.c_str());
        return systemError(error);
    }
    syncFolder(folder);
    return {};
}

WriteResult appendFileDurably(const std::filesystem::path& linkOrPath, std::string_view bytes,
                              std::optional<mode_t> newFileMode) {
    const auto target = writeTarget(linkOrPath);
    if (!target)
        return target.error();
    const std::filesystem::path& path = *target;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    constexpr int kFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    bool created = false;
    int fd = ::open(path.c_str(), kFlags);
    mode_t mode = 0;
    if (fd < 0 && errno == ENOENT) {
        bool unused = false;
        mode = newFileMode ? *newFileMode : modeFor(path, folder, unused);
        fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, mode);
        created = fd >= 0;
    }
    if (fd < 0 && errno == EISDIR)
        return notRegularFile(EISDIR);
    if (fd < 0)
        return systemError(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return systemError(error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return notRegularFile();
    }
    int error = 0;
    // The umask narrowed the mode given to open(); a new file gets exactly the one asked for.
    if (created && newFileMode && ::fchmod(fd, mode) != 0)
        error = errno;
    if (error == 0)
        error = writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (error != 0 && ::ftruncate(fd, info.st_size) == 0)
        ::fsync(fd);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        if (created)
            ::unlink(path.c_str());
        return systemError(error);
    }
    if (created)
        syncFolder(folder);
    return {};
}

ReadResult<std::string> readFileBytes(const std::filesystem::path& path, int64_t limit) {
    // Non-blocking: opening a FIFO with no writer, or a terminal, must not hang the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        FileError error = systemError(errno);
        if (error.systemError == ENOENT) {
            // A link whose target is gone is not a first start: a save would replace the link by a file.
            std::error_code ignored;
            if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ignored)))
                return FileError{FileFault::Failed, ENOENT,
                                 "シンボリックリンクのリンク先がありません (" +
                                     std::filesystem::read_symlink(path, ignored).string() + ")"};
            error.reason = FileFault::NotExist;
        }
        return error;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return systemError(errno);
    if (!S_ISREG(info.st_mode))
        return notRegularFile();
    if (info.st_size > limit)
        return tooLarge(limit);
    // One buffer of the file's size and one byte more, to notice a file that grew past the cap meanwhile.
    std::string bytes(static_cast<size_t>(info.st_size) + 1, '\0');
    size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (static_cast<int64_t>(done) > limit)
                return tooLarge(limit);
            bytes.resize(std::min<size_t>(bytes.size() * 2 + 4096, static_cast<size_t>(limit) + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return systemError(errno);
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    if (static_cast<int64_t>(done) > limit)
        return tooLarge(limit);
    bytes.resize(done);
    return bytes;
}

std::optional<mode_t> permissionBitsOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return static_cast<mode_t>(info.st_mode & 0777);
}

ReadResult<int64_t> countFileLines(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        FileError error = systemError(errno);
        if (error.systemError == ENOENT)
            error.reason = FileFault::NotExist;
        return error;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return systemError(errno);
    if (!S_ISREG(info.st_mode))
        return notRegularFile();
    std::array<char, 65536> buffer{};
    int64_t lines = 0;
    char last = '\n';
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return systemError(errno);
        if (n == 0)
            break;
        lines += std::count(buffer.begin(), buffer.begin() + n, '\n');
        last = buffer[static_cast<size_t>(n - 1)];
    }
    return lines + (last != '\n' ? 1 : 0);
}

} // namespace sorabito
