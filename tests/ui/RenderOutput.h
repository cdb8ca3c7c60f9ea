#pragma once

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <cmath>

namespace sorabito::test {

// Renders go to SORABITO_RENDER_DIR when set (to refresh the pictures in docs/), otherwise to a temporary folder.
// At a device pixel ratio other than 1 (QT_SCALE_FACTOR=1.5) the name gets "-150" before ".png".
inline QImage render(QWidget& widget, const QString& name) {
    const QImage image = widget.grab().toImage();
    QString dir = qEnvironmentVariable("SORABITO_RENDER_DIR");
    if (dir.isEmpty())
        dir = QDir::temp().filePath(QStringLiteral("sorabito-renders"));
    QDir().mkpath(dir);
    QString file = name;
    const int percent = static_cast<int>(std::lround(image.devicePixelRatio() * 100));
    if (percent != 100)
        file.replace(QStringLiteral(".png"), QStringLiteral("-%1.png").arg(percent));
    image.save(QDir(dir).filePath(file));
    return image;
}

// The work area of the common screen of this scale, in device-independent pixels, a taskbar of 40 screen pixels
// taken off: a 1366 x 768 laptop at 100 %, 1920 x 1080 at 150 % (QT_SCALE_FACTOR=1.5). The offscreen platform's
// own screen is smaller than either.
inline QRect commonWorkArea() {
    const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QSize screen = ratio > 1.0 ? QSize(1920, 1080) : QSize(1366, 768);
    return {0, 0, static_cast<int>(screen.width() / ratio), static_cast<int>((screen.height() - 40) / ratio)};
}

// The colour at a point given in the widget's own (device-independent) pixels.
inline QColor colourAt(const QImage& image, int x, int y) {
    const double ratio = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(std::lround((x + 0.5) * ratio - 0.5)),
                            static_cast<int>(std::lround((y + 0.5) * ratio - 0.5)));
}
inline QColor colourAt(const QImage& image, QPoint point) {
    return colourAt(image, point.x(), point.y());
}

// The rendered size in device-independent pixels.
inline QSize logicalSize(const QImage& image) {
    return (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
}

} // namespace sorabito::test
