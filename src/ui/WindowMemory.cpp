#include "ui/WindowMemory.h"

#include "base/IniFile.h"
#include "ui/WindowPlacement.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace sorabito {

namespace {

// Room kept for the frame and a title bar, which a window not shown yet cannot measure.
constexpr int kFrameAllowance = 16;
constexpr int kTitleAllowance = 48;

} // namespace

void restoreWindowSize(QWidget* window, const std::string& settingsFile, const char* section, QSize preferred) {
    const QWidget* owner = window->parentWidget();
    const QRect area = workAreaOf(owner ? owner : window);
    const int width = readIniInt(settingsFile, section, "Width", preferred.width());
    const int height = readIniInt(settingsFile, section, "Height", preferred.height());
    const QSize least = window->minimumSize();
    const QSize room(std::max(least.width(), area.width() - kFrameAllowance),
                     std::max(least.height(), area.height() - kTitleAllowance));
    window->resize(std::clamp(width, least.width(), room.width()), std::clamp(height, least.height(), room.height()));
    if (owner)
        centreOn(window, owner);
    else
        centreInside(window, area);
    if (readIniInt(settingsFile, section, "Maximized", 0) != 0)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void saveWindowSize(const QWidget* window, const std::string& settingsFile, const char* section) {
    const bool maximised = window->isMaximized();
    const QSize size = maximised ? window->normalGeometry().size() : window->size();
    // One change, so a folder another program holds delays the close by one wait, not one per key; a size
    // that could not be saved is simply not remembered.
    std::vector<IniEntry> entries;
    if (size.isValid()) {
        entries.push_back({section, "Width", std::to_string(size.width())});
        entries.push_back({section, "Height", std::to_string(size.height())});
    }
    entries.push_back({section, "Maximized", maximised ? "1" : "0"});
    writeIniValues(settingsFile, entries);
}

} // namespace sorabito
