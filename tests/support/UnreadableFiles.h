#pragma once

#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorabito::test {

// What can stand at a data file's place and still not be readable, and the cause the user must be told.
enum class Unreadable { Fifo, Oversized, NoPermission };

struct UnreadableCase {
    const char* what;
    Unreadable kind;
};

inline const std::vector<UnreadableCase>& unreadableCases() {
    static const std::vector<UnreadableCase> cases = {
        {"FIFO", Unreadable::Fifo},
        {"sparse file one byte over the cap", Unreadable::Oversized},
        {"file without read permission", Unreadable::NoPermission},
    };
    return cases;
}

// Root reads a file whatever its permission bits say, so that case cannot be shown when running as root.
inline bool canShow(Unreadable kind) {
    return kind != Unreadable::NoPermission || ::geteuid() != 0;
}

// Puts the fault at `path`; `limit` is the cap of the file's kind, in bytes.
inline bool plantUnreadable(Unreadable kind, const std::string& path, long long limit) {
    ::unlink(path.c_str());
    switch (kind) {
    case Unreadable::Fifo:
        return ::mkfifo(path.c_str(), 0600) == 0;
    case Unreadable::Oversized: {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const bool ok = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(limit + 1)) == 0; // holes, no disk used
        if (fd >= 0)
            ::close(fd);
        return ok;
    }
    case Unreadable::NoPermission: {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0000);
        if (fd < 0)
            return false;
        ::close(fd);
        return ::chmod(path.c_str(), 0000) == 0;
    }
    }
    return false;
}

} // namespace sorabito::test
