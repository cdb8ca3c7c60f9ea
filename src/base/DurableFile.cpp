#include "base/DurableFile.h"

#include "base/SystemErrorText.h"
#include "base/TemporaryFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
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

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes the rename itself durable; a failure here does not undo the (already atomic) replacement.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The mode the new file gets: that of the file it replaces, or one that follows the folder's openness.
mode_t modeFor(const std::string& path, const std::string& folder, bool& keep) {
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
    return {FileError::Kind::System, error, 0};
}

} // namespace

std::string fileErrorText(const FileError& error) {
    switch (error.kind) {
    case FileError::Kind::None:
        return {};
    case FileError::Kind::NotRegular:
        return "通常のファイルではありません (フォルダ・FIFO・デバイスなど)";
    case FileError::Kind::TooLarge:
        return "ファイルが大きすぎます (上限 " + megabytesText(error.limit) + " MB)";
    case FileError::Kind::System:
        break;
    }
    return systemErrorText(error.error);
}

std::string withReason(std::string message, const FileError& why) {
    if (!why.ok())
        message += "\n理由: " + fileErrorText(why);
    return message;
}

FileError writeFileDurably(const std::string& path, std::string_view bytes) {
    const std::string folder = folderOf(path);
    bool keepMode = false;
    const mode_t mode = modeFor(path, folder, keepMode);
    TemporaryFile temp = createTemporaryFile(folder, nameOf(path), mode);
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

bool moveFileReplacing(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool removeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool readWholeFile(const std::string& path, std::string& bytes, int64_t limit) {
    return readFileBytes(path, bytes, limit) == ReadStatus::Ok;
}

ReadStatus readFileBytes(const std::string& path, std::string& bytes, int64_t limit, FileError* why) {
    bytes.clear();
    auto fail = [&](FileError error) {
        bytes.clear();
        bytes.shrink_to_fit();
        if (why)
            *why = error;
        return ReadStatus::Failed;
    };
    if (why)
        *why = {};
    // Non-blocking: opening a FIFO with no writer, or a terminal, must not hang the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return ReadStatus::Missing;
        return fail(systemError(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return fail(systemError(errno));
    if (!S_ISREG(info.st_mode))
        return fail({FileError::Kind::NotRegular, 0, 0});
    if (info.st_size > limit)
        return fail({FileError::Kind::TooLarge, 0, limit});
    // One buffer of the file's size and one byte more, to notice a file that grew past the cap meanwhile.
    bytes.resize(static_cast<size_t>(info.st_size) + 1);
    size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (static_cast<int64_t>(done) > limit)
                return fail({FileError::Kind::TooLarge, 0, limit});
            bytes.resize(std::min<size_t>(bytes.size() * 2 + 4096, static_cast<size_t>(limit) + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(systemError(errno));
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    if (static_cast<int64_t>(done) > limit)
        return fail({FileError::Kind::TooLarge, 0, limit});
    bytes.resize(done);
    return ReadStatus::Ok;
}

} // namespace sorabito
