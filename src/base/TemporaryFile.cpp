/*
 * Creates files under freshly drawn names, opens scratch files that keep no name, and clears away
 * what earlier runs left. The named way marks each file with kTemporaryMarker, and the clean-up
 * finds its files by that prefix alone. The unnamed way falls back on the named one where the file
 * system cannot do without a name. Failures come back as an errno in the result, not as an
 * exception.
 */
#include "base/TemporaryFile.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace sorabito {

namespace {

// An empty folder is the working folder.
std::filesystem::path folderOrHere(const std::filesystem::path& folder) {
    return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string randomSuffix() {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 engine{std::random_device{}()};
    // sizeof counts the closing NUL as well: 62 characters make 63, so the last index drawn is 61,
    // the '9'.
    std::uniform_int_distribution<size_t> pick(0, sizeof kChars - 2);
    std::string suffix(6, 'x');
    for (char& c : suffix)
        c = kChars[pick(engine)];
    return suffix;
}

} // namespace

TemporaryFile createTemporaryFile(const std::filesystem::path& folder, const std::string& stem, mode_t mode) {
    return createTemporaryFile(folder, stem, mode, randomSuffix);
}

TemporaryFile createTemporaryFile(const std::filesystem::path& folder, const std::string& stem, mode_t mode,
                                  const std::function<std::string()>& suffix) {
    TemporaryFile file;
    const std::string base = kTemporaryMarker + stem + ".";
    // A name already taken is the one failure worth another draw. After 100 of them the loop gives
    // up with EEXIST, so a `suffix` that keeps returning the same name cannot hang the caller.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path path = folderOrHere(folder) / (base + suffix());
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            file.fd = fd;
            file.path = std::move(path);
            return file;
        }
        if (errno != EEXIST) {
            file.error = errno;
            return file;
        }
    }
    file.error = EEXIST;
    return file;
}

TemporaryFile openAnonymousFile(const std::filesystem::path& folder, const std::string& stem) {
    TemporaryFile file;
#ifdef O_TMPFILE
    const int fd = ::open(folderOrHere(folder).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
        file.fd = fd;
        return file;
    }
    // Only a file system without unnamed files gets the named way; any other error is the real answer.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        file.error = errno;
        return file;
    }
#endif
    file = createTemporaryFile(folder, stem, 0600);
    if (file.fd >= 0) {
        ::unlink(file.path.c_str());
        // The descriptor keeps the unlinked file usable until it is closed. The path is emptied so
        // that both ways return the same thing, a file without a name.
        file.path.clear();
    }
    return file;
}

int removeTemporaryLeftovers(const std::filesystem::path& folder) {
    DIR* dir = ::opendir(folderOrHere(folder).c_str());
    if (!dir)
        return 0;
    const size_t markerLength = std::strlen(kTemporaryMarker);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, kTemporaryMarker, markerLength) != 0)
            continue;
        // Only plain files and symlinks of ours; unlinking a symlink never touches what it points at.
        struct stat info {};
        // The entry itself is examined, not a link's target, so a folder or a socket carrying the
        // prefix stays where it is.
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !(S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)))
            continue;
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace sorabito
