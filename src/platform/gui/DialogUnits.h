#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace sorabito {

// Converts dialog-template units to pixels: x pixels = units * baseX / 4, y pixels = units * baseY / 8 (rounded
// to nearest). The templates were drawn for a 9-point Japanese UI font, whose base units at 96 dpi are 6 by 12
// pixels; those fixed values are scaled by the screen's logical dpi, never measured from whichever font happens
// to be installed, so a window has the size its template means on every machine.
class DialogUnits {
public:
    static constexpr double kBaseX = 6.0;
    static constexpr double kBaseY = 12.0;
    static constexpr double kBaseDpi = 96.0;
    static constexpr int kTemplatePointSize = 9;

    // The base units at the primary screen's logical dpi.
    DialogUnits();
    // The base units of a template font: its point size scales them (the face is not measured).
    explicit DialogUnits(const QFont& templateFont);
    DialogUnits(double baseX, double baseY) : baseX_(baseX), baseY_(baseY) {}

    // The base units at a given logical dpi.
    static DialogUnits atDpi(double logicalDpi);

    int x(int units) const;
    int y(int units) const;
    QRect rect(int left, int top, int width, int height) const;
    QSize size(int width, int height) const;

    double baseX() const { return baseX_; }
    double baseY() const { return baseY_; }

    // The dialog font of a template: the named face when present, else IPA P Gothic, whose em box matches the
    // Windows Japanese UI fonts (a line is 1.0 em), then Noto Sans CJK.
    static QFont templateFont(const QString& face, int pointSize);

    // The screen's logical dpi, 96 when there is no screen.
    static double logicalDpi();

private:
    double baseX_;
    double baseY_;
};

} // namespace sorabito
