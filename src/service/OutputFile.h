#pragma once

#include "base/DurableFile.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace sorabito {

// A file written for the user on request (the command line's --tickets-out): never one of the program's data
// files nor anything inside the data folder, whatever path leads there (".." or a symbolic link), and written
// whole through a temporary file under its folder's lock, so that a mistyped path can never replace the draws or
// the history.
WriteResult writeUserOutput(const std::filesystem::path& target, std::string_view bytes,
                            const std::filesystem::path& dataFolder,
                            const std::vector<std::filesystem::path>& dataFiles);

} // namespace sorabito
