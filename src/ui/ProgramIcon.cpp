#include "ui/ProgramIcon.h"

#include "platform/gui/DialogUnits.h"
#include "platform/gui/QtText.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>

namespace sorabito {

namespace {

QPixmap paintBall(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QRectF ball(size * 0.03, size * 0.03, size * 0.94, size * 0.94);
    QRadialGradient shine(ball.left() + ball.width() * 0.35, ball.top() + ball.height() * 0.3, ball.width() * 0.75);
    shine.setColorAt(0.0, QColor(255, 249, 196));
    shine.setColorAt(0.45, QColor(255, 200, 20));
    shine.setColorAt(1.0, QColor(196, 128, 0));
    painter.setBrush(shine);
    painter.setPen(QPen(QColor(150, 96, 8), std::max(1.0, size / 32.0)));
    painter.drawEllipse(ball);

    // A white disc behind the text, as on a lottery ball.
    QRectF disc = ball.adjusted(ball.width() * 0.2, ball.height() * 0.2, -ball.width() * 0.2, -ball.height() * 0.2);
    if (size >= 24) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 235));
        painter.drawEllipse(disc);
    }

    QFont font = DialogUnits::templateFont(QStringLiteral("Yu Gothic UI"), 10);
    font.setBold(true);
    font.setPixelSize(std::max(6, static_cast<int>(size * (size >= 24 ? 0.32 : 0.46))));
    painter.setFont(font);
    painter.setPen(QColor(96, 54, 14));
    painter.drawText(size >= 24 ? disc : ball, Qt::AlignCenter, QStringLiteral("L6"));
    return pixmap;
}

} // namespace

QIcon builtInIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(paintBall(size));
    return icon;
}

QIcon loadWindowIcon(const std::filesystem::path& folder) {
    QString path = toQString((folder / "icon.ico").string());
    if (!QFile::exists(path))
        return builtInIcon();
    // Read every image of the file now: a broken file must fall back, not show an empty icon later.
    QImageReader reader(path);
    QIcon icon;
    do {
        QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    } while (reader.jumpToNextImage());
    return icon.isNull() ? builtInIcon() : icon;
}

} // namespace sorabito
