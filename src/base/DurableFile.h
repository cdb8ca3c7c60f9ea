#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sorabito {

// What went wrong with a file, carried from the call that failed to the message the user reads.
struct FileError {
    enum class Kind { None, System, NotRegular, TooLarge };
    Kind kind = Kind::None;
    int error = 0;     // errno, for System
    int64_t limit = 0; // the cap in bytes, for TooLarge
    bool ok() const { return kind == Kind::None; }
};

// The cause in the user's words ("ディスクの空き容量が足りません", "通常のファイルではありません…").
std::string fileErrorText(const FileError& error);
// The message with the cause on a line of its own ("\n理由: …"); the message alone when there is no cause.
std::string withReason(std::string message, const FileError& why);

// Caps of the program's own small files (settings, one round's file): a larger one is not theirs.
inline constexpr int64_t kSmallFileLimit = 1024 * 1024;

// Writes the bytes to a new temporary file of a unique name in the same folder (created with
// O_EXCL|O_NOFOLLOW, so nothing planted there is followed), flushes them to disk and moves that file onto
// `path` in one atomic rename: a crash or a power cut leaves either the old file or the new one, never a
// half-written file. The file keeps the mode of the one it replaces; a new one is 0600 in a folder closed to
// others (0644 otherwise, less the umask). On failure the old file is unchanged and no temporary file remains.
FileError writeFileDurably(const std::string& path, std::string_view bytes);

// Writes every byte to the descriptor, through short and interrupted writes; 0, or the errno of the write that
// failed.
int writeAll(int fd, std::string_view bytes);

// Moves `from` onto `to`, replacing an existing file in one step (rename).
bool moveFileReplacing(const std::string& from, const std::string& to);

bool fileExists(const std::string& path);
bool removeFile(const std::string& path);

// Whole file as bytes; false when it cannot be opened or read, or is not a regular file of at most `limit`.
bool readWholeFile(const std::string& path, std::string& bytes, int64_t limit = kSmallFileLimit);

// How reading a whole file went: no file at all is not the same as a file that exists but could not be read
// (no permission, an I/O error, a folder standing in its place). A caller must never write over the latter.
enum class ReadStatus { Ok, Missing, Failed };

// Reads a whole file. It is opened without blocking and must be a regular file (a FIFO, a device such as
// /dev/zero or a folder is refused at once) of at most `limit` bytes, checked before anything is read and
// again while reading, so memory stays bounded whatever stands at the path. `why` receives the cause.
ReadStatus readFileBytes(const std::string& path, std::string& bytes, int64_t limit = kSmallFileLimit,
                         FileError* why = nullptr);

} // namespace sorabito
