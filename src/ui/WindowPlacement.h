#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace sorabito {

// The work area (the screen less task bars) of the screen showing the window, or the area a test set.
QRect workAreaOf(const QWidget* window);

// Makes workAreaOf return this area for every window; a null rectangle goes back to the real screens.
void setWorkAreaOverride(const QRect& area);

// A top-level window's size with its frame. A window not shown yet has no known frame, so it borrows the
// decoration of the window that owns it.
QSize outerSize(const QWidget* window);

// Centres a top-level window over another one (its whole frame over the other's frame), then keeps it inside
// the work area: a window near a screen edge must not push its buttons off the screen.
void centreOn(QWidget* window, const QWidget* owner);

// Centres a top-level window in an area; a window larger than the area keeps its top left corner inside.
void centreInside(QWidget* window, const QRect& area);

// Moves a top-level window (its frame's top left corner to topLeft) as far as needed to lie inside the area.
void moveInside(QWidget* window, QPoint topLeft, const QRect& area);

// Places a newly created result-type window beside the other one: both side by side and centred as a pair
// when the work area is wide enough (the other moves horizontally only), otherwise the new one 48 pixels
// right and below the other's corner, kept inside the work area. Centres it on the main window when the
// other is missing or hidden. Sizes and stacking order are never changed.
void placeBeside(QWidget* newWindow, QWidget* other, const QWidget* mainWindow, const QRect& workArea);

} // namespace sorabito
