#include "platform/gui/DialogUnits.h"

#include <QFontMetrics>
#include <QStringList>

namespace sorabito {

DialogUnits::DialogUnits(const QFont& dialogFont) {
    QFontMetrics metrics(dialogFont);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    baseX_ = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    baseY_ = metrics.height();
    if (baseX_ <= 0)
        baseX_ = 1;
    if (baseY_ <= 0)
        baseY_ = 1;
}

// MulDiv-style rounding: half away from zero.
static int scale(int units, int base, int divisor) {
    long long product = static_cast<long long>(units) * base;
    long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

int DialogUnits::x(int units) const {
    return scale(units, baseX_, 4);
}
int DialogUnits::y(int units) const {
    return scale(units, baseY_, 8);
}

QRect DialogUnits::rect(int left, int top, int width, int height) const {
    return QRect(x(left), y(top), x(width), y(height));
}

QSize DialogUnits::size(int width, int height) const {
    return QSize(x(width), y(height));
}

QFont DialogUnits::templateFont(const QString& face, int pointSize) {
    QFont font(face, pointSize);
    // The Windows dialog faces are not on this system; the Japanese fallback keeps the metrics plausible.
    font.setFamilies(QStringList{face, QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP")});
    font.setPointSize(pointSize);
    return font;
}

} // namespace sorabito
