#pragma once

#include <QSize>
#include <string>

class QWidget;

namespace sorabito {

// Gives a resizable window the size remembered in a section of the settings file (keys Width, Height and
// Maximized), or `preferred` the first time; never larger than the work area less a title bar and frame, nor
// smaller than its minimum. Centres it on its owner (or in the work area) and maximises it when it was.
void restoreWindowSize(QWidget* window, const std::string& settingsFile, const char* section, QSize preferred);

// Remembers the window's normal size and whether it is maximised.
void saveWindowSize(const QWidget* window, const std::string& settingsFile, const char* section);

} // namespace sorabito
