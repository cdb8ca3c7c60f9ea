/*
 * Counts a file's lines by reading it piece by piece through one fixed buffer, once the open
 * descriptor has proved to be a regular file. A system call that fails ends the count with its
 * errno turned into a FileError.
 */
#include "base/FileLines.h"

#include "base/SystemErrorText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorabito {

namespace {

FileError systemFault(int error) {
    return {error == ENOENT ? FileFault::NotExist : FileFault::Failed, error, systemErrorText(error)};
}

FileError notRegular() {
    return {FileFault::NotRegular, 0, "通常のファイルではありません (フォルダ・FIFO・デバイスなど)"};
}

struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

ReadResult<int64_t> countFileLines(const std::filesystem::path& path) {
    Descriptor file;
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; the S_ISREG check below
    // then turns it away.
    file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd < 0)
        return systemFault(errno);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return systemFault(errno);
    if (!S_ISREG(info.st_mode))
        return notRegular();
    std::array<char, 65536> buffer{};
    int64_t lines = 0;
    // Starting from a line feed makes an empty file count 0. "a\nb" has one LF and ends on 'b',
    // which gives 1 + 1 = 2.
    char last = '\n';
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return systemFault(errno);
        if (n == 0)
            break;
        lines += std::count(buffer.begin(), buffer.begin() + n, '\n');
        last = buffer[static_cast<size_t>(n - 1)];
    }
    return lines + (last != '\n' ? 1 : 0);
}

} // namespace sorabito
