#pragma once

#include <QIcon>
#include <filesystem>
#include <string>

namespace sorabito {

// The program's own icon, painted at start: a golden ball with "L6".
QIcon builtInIcon();

// "icon.ico" of the folder (ending in "/") when it holds a readable image, otherwise the built-in icon.
QIcon loadWindowIcon(const std::filesystem::path& folder);

} // namespace sorabito
