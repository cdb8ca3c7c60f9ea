#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>

namespace sorabito {

// A file opened for reading and writing that no other process can have opened or planted in advance.
struct TemporaryFile {
    int fd = -1;
    int error = 0;              // errno of the step that failed, when fd < 0
    std::filesystem::path path; // its name while it has one; empty for an unnamed file
};

// The prefix every temporary name of the program starts with, in the folder of the file it belongs to, so
// that leftovers of a killed run can be recognised and removed at the next start.
inline constexpr const char* kTemporaryMarker = ".sorabito-tmp-";

// A new file in `folder` named `<kTemporaryMarker><stem>.<six random characters>`, created with
// O_EXCL|O_NOFOLLOW: a name that exists (a symlink set there among others) is never followed nor reused, a
// fresh one is drawn instead.
TemporaryFile createTemporaryFile(const std::filesystem::path& folder, const std::string& stem, mode_t mode);
// The same with the six characters drawn by `suffix` (a stand-in for the random draw).
TemporaryFile createTemporaryFile(const std::filesystem::path& folder, const std::string& stem, mode_t mode,
                                  const std::function<std::string()>& suffix);

// A file with no name at all where the file system allows it (O_TMPFILE), otherwise one from
// createTemporaryFile whose name is removed at once. Nothing is left behind whatever happens to the process.
TemporaryFile openAnonymousFile(const std::filesystem::path& folder, const std::string& stem);

// Removes the program's temporary files left in `folder` by a run that was killed; returns how many. Call it
// holding the folder's lock: a save in progress holds it while its temporary file exists.
int removeTemporaryLeftovers(const std::filesystem::path& folder);

} // namespace sorabito
