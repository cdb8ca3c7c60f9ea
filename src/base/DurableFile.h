#pragma once

#include <string>
#include <string_view>

namespace sorabito {

// Writes the bytes to `path` + ".tmp", flushes them to disk and moves that file onto `path` in one atomic
// rename, so a crash or a power cut leaves either the old file or the new one, never a half-written file.
// On failure the old file is unchanged and no ".tmp" file remains.
bool writeFileDurably(const std::string& path, std::string_view bytes);

// Moves `from` onto `to`, replacing an existing file in one step (rename).
bool moveFileReplacing(const std::string& from, const std::string& to);

bool fileExists(const std::string& path);
bool removeFile(const std::string& path);

// Whole file as bytes; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& bytes);

// How reading a whole file went: no file at all is not the same as a file that exists but could not be read
// (no permission, an I/O error, a folder standing in its place). A caller must never write over the latter.
enum class ReadStatus { Ok, Missing, Failed };
ReadStatus readFileBytes(const std::string& path, std::string& bytes);

} // namespace sorabito
