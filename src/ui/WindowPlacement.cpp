#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace sorabito {

namespace {
QRect g_workAreaOverride;
} // namespace

QRect workAreaOf(const QWidget* window) {
    if (!g_workAreaOverride.isNull())
        return g_workAreaOverride;
    QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void setWorkAreaOverride(const QRect& area) {
    g_workAreaOverride = area;
}

QSize outerSize(const QWidget* window) {
    if (window->isVisible() || !window->parentWidget())
        return window->frameGeometry().size();
    const QWidget* owner = window->parentWidget()->window();
    return window->size() + (owner->frameGeometry().size() - owner->size());
}

void moveInside(QWidget* window, QPoint topLeft, const QRect& area) {
    const QSize size = outerSize(window);
    // Right and bottom first, so that a window larger than the area keeps its title bar and left edge on it.
    const int x = std::max(std::min(topLeft.x(), area.left() + area.width() - size.width()), area.left());
    const int y = std::max(std::min(topLeft.y(), area.top() + area.height() - size.height()), area.top());
    window->move(x, y);
}

void centreInside(QWidget* window, const QRect& area) {
    const QSize size = outerSize(window);
    moveInside(
        window,
        QPoint(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2),
        area);
}

void centreOn(QWidget* window, const QWidget* owner) {
    if (!owner) {
        centreInside(window, workAreaOf(window));
        return;
    }
    const QSize size = outerSize(window);
    const QRect over = owner->frameGeometry();
    moveInside(
        window,
        QPoint(over.left() + (over.width() - size.width()) / 2, over.top() + (over.height() - size.height()) / 2),
        workAreaOf(owner));
}

void placeBeside(QWidget* newWindow, QWidget* other, const QWidget* mainWindow, const QRect& workArea) {
    if (!other || !other->isVisible()) {
        centreOn(newWindow, mainWindow);
        return;
    }
    const QSize n = outerSize(newWindow);
    const QRect o = other->frameGeometry();
    // Edges as exclusive bounds: right = left + width.
    const int workRight = workArea.left() + workArea.width();
    const int workBottom = workArea.top() + workArea.height();
    const int pairWidth = n.width() + o.width() + 8;
    if (workArea.width() < pairWidth) {
        const int x = std::max(std::min(workRight - n.width(), o.left() + 48), workArea.left());
        const int y = std::max(std::min(workBottom - n.height(), o.top() + 48), workArea.top());
        newWindow->move(x, y);
        return;
    }
    const int left = workArea.left() + (workArea.width() - pairWidth) / 2;
    other->move(left, o.top());
    const int y = workBottom >= o.top() + n.height() ? o.top() : std::max(workArea.top(), workBottom - n.height());
    newWindow->move(left + o.width() + 8, y);
}

} // namespace sorabito
