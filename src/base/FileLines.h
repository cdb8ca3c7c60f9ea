#pragma once

#include "base/DurableFile.h"

#include <cstdint>
#include <filesystem>

namespace sorabito {

// Lines of a file (LF count, plus one for a last line without LF), read a piece at a time, so that a large side
// file costs no memory; NotExist when there is no file.
ReadResult<int64_t> countFileLines(const std::filesystem::path& path);

} // namespace sorabito
