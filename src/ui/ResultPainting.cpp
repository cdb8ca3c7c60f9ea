#include "ui/ResultPainting.h"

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

void drawBall(QPainter& painter, const QRect& square, const QColor& fill, const QString& text, const QFont& font) {
    painter.save();
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(square).adjusted(1, 1, -1, -1));
    painter.setFont(font);
    painter.drawText(square, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

} // namespace sorabito
