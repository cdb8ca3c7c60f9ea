#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace sorabito {

// Converts dialog-template units to pixels from the dialog font's metrics, as dialog templates are laid out:
// the horizontal base unit is the font's average width of the 52 Latin letters, the vertical one its height;
// x pixels = units * baseX / 4, y pixels = units * baseY / 8 (rounded to nearest).
class DialogUnits {
public:
    explicit DialogUnits(const QFont& dialogFont);
    DialogUnits(int baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}

    int x(int units) const;
    int y(int units) const;
    QRect rect(int left, int top, int width, int height) const;
    QSize size(int width, int height) const;

    int baseX() const { return baseX_; }
    int baseY() const { return baseY_; }

    // The dialog font of a template: the named face (Windows names fall back to Noto Sans CJK JP) at a point size.
    static QFont templateFont(const QString& face, int pointSize);

private:
    int baseX_;
    int baseY_;
};

} // namespace sorabito
