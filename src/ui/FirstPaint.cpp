#include "ui/FirstPaint.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace sorabito {

namespace {

// Ends the wait once the window's paint event has run; the picture goes to the screen in the same pass.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, &loop_, &QEventLoop::quit);
        return false;
    }

private:
    QEventLoop& loop_;
};

} // namespace

void waitForFirstPaint(QWidget* window, int limitMs) {
    if (!window || !window->isVisible())
        return;
    QEventLoop loop;
    PaintWatch watch(loop);
    window->installEventFilter(&watch);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    window->removeEventFilter(&watch);
}

} // namespace sorabito
