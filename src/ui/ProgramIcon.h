#pragma once

#include <QIcon>
#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

namespace sorabito {

// The program's own icon, painted at start: a golden ball with "L6".
QIcon builtInIcon();

// "icon.ico" of the folder (ending in "/") when it holds a readable image, otherwise the built-in icon.
QIcon loadWindowIcon(const std::filesystem::path& folder);

// The same icon's images, read or painted on any thread (the start paints them on a worker), and the icon
// made of them, on the user-interface thread.
std::vector<QImage> readWindowIconImages(const std::filesystem::path& folder);
QIcon iconOfImages(const std::vector<QImage>& images);

} // namespace sorabito
