/*
 * Turns dialog-template units into pixels through two base units, which the constructors scale by
 * the screen's dpi and, when a font is given, by its point size. At 120 dpi the scale is 1.25 and
 * the base units are 7.5 by 15.
 */
#include "platform/gui/DialogUnits.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <cmath>

namespace sorabito {

double DialogUnits::logicalDpi() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : kBaseDpi;
    return dpi > 0 ? dpi : kBaseDpi;
}

DialogUnits DialogUnits::atDpi(double logicalDpi) {
    const double scale = logicalDpi / kBaseDpi;
    return DialogUnits(kBaseX * scale, kBaseY * scale);
}

DialogUnits::DialogUnits() : DialogUnits(atDpi(logicalDpi())) {}

DialogUnits::DialogUnits(const QFont& templateFont) : DialogUnits() {
    const double points = templateFont.pointSizeF();
    // A font sized in pixels reports -1 here and leaves the base units alone; a 12-point one
    // widens 6 to 6 * 12 / 9 = 8.
    if (points > 0) {
        baseX_ *= points / kTemplatePointSize;
        baseY_ *= points / kTemplatePointSize;
    }
}

// Half away from zero, as MulDiv rounds.
static int scale(int units, double base, int divisor) {
    return static_cast<int>(std::lround(units * base / divisor));
}

int DialogUnits::x(int units) const {
    return scale(units, baseX_, 4);
}
int DialogUnits::y(int units) const {
    return scale(units, baseY_, 8);
}

// Position and size are rounded separately, so neighbours may differ by a pixel from the sum: at
// base 6, x(1) + x(1) is 2 + 2 = 4, but x(2) is 3.
QRect DialogUnits::rect(int left, int top, int width, int height) const {
    return QRect(x(left), y(top), x(width), y(height));
}

QSize DialogUnits::size(int width, int height) const {
    return QSize(x(width), y(height));
}

QFont DialogUnits::templateFont(const QString& face, int pointSize) {
    QFont font(face, pointSize);
    // Noto Sans CJK's line is 1.45 em and would not fit controls sized for a 1.0 em font; it stays the fallback.
    font.setFamilies(QStringList{face, QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                                 QStringLiteral("Noto Sans JP")});
    font.setPointSize(pointSize);
    return font;
}

} // namespace sorabito
