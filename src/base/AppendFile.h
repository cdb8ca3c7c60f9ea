#pragma once

#include "base/DurableFile.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace sorabito {

// Adds the bytes at the end of a file and flushes them to disk before returning, never touching what the file
// already holds. A missing file is created with `modeLike`'s permission bits (0600 when that file does not
// exist either); a link, a folder or anything else that is not a regular file is refused. Callers writing one
// of the program's data files hold the folder's lock.
WriteResult appendFileDurably(const std::filesystem::path& path, std::string_view bytes,
                              const std::filesystem::path& modeLike);

// Lines of a file (LF count, plus one for a last line without LF), read a piece at a time; NotExist when there
// is no file.
ReadResult<int64_t> countFileLines(const std::filesystem::path& path);

} // namespace sorabito
