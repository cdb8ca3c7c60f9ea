#include "ui/ResultPainting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QStringList>

namespace sorabito {

QColor ballColor(int number) {
    if (number <= 9)
        return QColor(66, 133, 244);
    if (number <= 19)
        return QColor(52, 168, 83);
    if (number <= 29)
        return QColor(245, 124, 0);
    if (number <= 39)
        return QColor(219, 68, 55);
    return QColor(142, 36, 170);
}

QFont resultFont(int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("Yu Gothic UI"), QStringLiteral("Noto Sans CJK JP"),
                                 QStringLiteral("Noto Sans JP")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

void drawTextLine(QPainter& painter, const QRect& box, Qt::Alignment alignment, const QString& text) {
    const QFont& font = painter.font();
    const QFontMetricsF metrics(font);
    const qreal em = font.pixelSize() > 0 ? font.pixelSize() : metrics.height();
    const qreal advance = metrics.horizontalAdvance(text);
    qreal x = box.left();
    if (alignment & Qt::AlignRight)
        x = box.left() + box.width() - advance;
    else if (alignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - advance) / 2;
    // An ideographic em box reaches 0.88 em above the baseline and 0.12 em below it.
    qreal baseline = box.top() + box.height() / 2.0 + 0.38 * em;
    if (alignment & Qt::AlignTop)
        baseline = box.top() + 0.88 * em;
    else if (alignment & Qt::AlignBottom)
        baseline = box.top() + box.height() - 0.12 * em;
    painter.drawText(QPointF(x, baseline), text);
}

void drawBall(QPainter& painter, const QRect& square, const QColor& fill, const QString& text, const QFont& font) {
    painter.save();
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(square).adjusted(1, 1, -1, -1));
    painter.setFont(font);
    drawTextLine(painter, square, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace sorabito
