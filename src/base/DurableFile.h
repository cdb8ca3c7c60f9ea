#pragma once

#include "base/Expected.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace sorabito {

// Why a file could not be read or written.
enum class FileFault {
    NotExist,   // nothing at the path: for a reader, an empty start rather than a fault
    NotRegular, // a folder, a FIFO or a device stands where the file should be
    ExceedSize, // larger than the reader's cap
    Failed,     // the system refused: no permission, an I/O error, a full disk...
};

// What went wrong with a file, carried from the call that failed to the message the user reads.
struct FileError {
    FileFault reason = FileFault::Failed;
    int systemError = 0; // errno behind NotExist and Failed
    std::string text; // the cause in the user's words ("ディスクの空き容量が足りません"); empty for none
};

template <typename T> using ReadResult = Expected<T, FileError>;
using WriteResult = Expected<void, FileError>;

// Why a change of one of the program's data files, read again and saved under its folder's lock, left the file
// as it was.
struct SaveError {
    enum class Kind {
        Busy,       // another program held the folder's lock for the whole wait: nothing was read or written
        Unreadable, // the file exists but could not be read: never written over
        SaveFailed, // the file could not be saved; it is unchanged
        Full,       // the change would take the file past its cap: refused before anything was written
    };
    Kind kind = Kind::SaveFailed;
    FileError file; // the cause, for Unreadable and SaveFailed
};
using SaveResult = Expected<void, SaveError>;

// The message with the cause on a line of its own ("\n理由: …"); the message alone when there is no cause.
std::string withReason(std::string message, const FileError& why);

// Caps of the program's own small files (settings, one round's file): a larger one is not theirs.
inline constexpr int64_t kSmallFileLimit = 1024 * 1024;

// Writes the bytes to a new temporary file of a unique name in the same folder (created with
// O_EXCL|O_NOFOLLOW, so nothing planted there is followed), flushes them to disk and moves that file onto
// `path` in one atomic rename: a crash or a power cut leaves either the old file or the new one, never a
// half-written file. The file keeps the mode of the one it replaces; a new one is 0600 in a folder closed to
// others (0644 otherwise, less the umask). On failure the old file is unchanged and no temporary file remains.
// Callers writing one of the program's data files hold the folder's lock.
// A symbolic link at `path` is written through: the link stays, and the file it finally points to is
// replaced the same way, by a temporary file in that file's own folder. A link to nothing is refused (the
// write would otherwise create a file somewhere the user never chose).
WriteResult writeFileDurably(const std::filesystem::path& path, std::string_view bytes);

// Appends the bytes at the end of the file and flushes them to disk; a file that is not there is created
// with `newFileMode`, or, without one, the mode writeFileDurably gives a new file. A symbolic link is followed
// as above. On failure the file is cut back to its old length, so no partial record stays behind. Callers
// appending to one of the program's data files hold the folder's lock.
WriteResult appendFileDurably(const std::filesystem::path& path, std::string_view bytes,
                              std::optional<mode_t> newFileMode = std::nullopt);

// The permission bits of the file at the path (after links), nothing when it cannot be looked at: a side file
// is created no more open than the file it belongs to.
std::optional<mode_t> permissionBitsOf(const std::filesystem::path& path);

// Lines of a file (LF count, plus one for a last line without LF), read a piece at a time, so that a large side
// file costs no memory; NotExist when there is no file.
ReadResult<int64_t> countFileLines(const std::filesystem::path& path);

// Writes every byte to the descriptor, through short and interrupted writes; 0, or the errno of the write that
// failed.
int writeAll(int fd, std::string_view bytes);

// Reads a whole file. It is opened without blocking and must be a regular file (a FIFO, a device such as
// /dev/zero or a folder is refused at once) of at most `limit` bytes, checked before anything is read and
// again while reading, so memory stays bounded whatever stands at the path. No file at all (NotExist) is not
// the same as a file that exists but could not be read (any other reason): a caller must never write over
// the latter.
ReadResult<std::string> readFileBytes(const std::filesystem::path& path, int64_t limit = kSmallFileLimit);

} // namespace sorabito
