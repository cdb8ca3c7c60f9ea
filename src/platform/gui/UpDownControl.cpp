/*
 * Steps the number in an edit box by arrow buttons or by the Up and Down keys, which an event
 * filter on the box catches. Both ways lead to step, which reads the box, signals the owner and
 * then writes the new position back through setPosition. The range limits the position throughout.
 */
#include "platform/gui/UpDownControl.h"

#include "platform/gui/AccessibleText.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace sorabito {

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    for (QToolButton* button : {up_, down_}) {
        button->setAutoRepeat(true);
        // Clicking an arrow leaves the keyboard focus where it was, so typing in the buddy can go
        // on.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(false);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setAccessibleName(QStringLiteral("増やす"));
    down_->setAccessibleName(QStringLiteral("減らす"));
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDownControl::setBuddy(QLineEdit* buddy) {
    if (buddy_)
        buddy_->removeEventFilter(this);
    buddy_ = buddy;
    if (!buddy_)
        return;
    buddy_->installEventFilter(this);
    // The box and its arrows are one spin box to assistive technology.
    announceAsSpinBox(buddy_, minimum_, maximum_);
    QRect box = buddy_->geometry();
    int width = std::max(12, box.height() * 3 / 4);
    // The buddy's geometry is relative to its parent, so both widgets need the same parent, and
    // the buddy must already have its final place, as it is not followed later. A box at 10, 60
    // wide and 20 high, has right() = 69, so the control is 15 wide and starts at 55.
    setGeometry(box.right() + 1 - width, box.top(), width, box.height());
    buddy_->setTextMargins(0, 0, width, 0);
    raise();
}

void UpDownControl::setRange(int minimum, int maximum) {
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    // The buddy's text is not rewritten here; if its number now lies outside the range,
    // buddyPosition ignores it.
    position_ = std::clamp(position_, minimum_, maximum_);
    if (buddy_)
        announceAsSpinBox(buddy_, minimum_, maximum_);
}

void UpDownControl::setPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
    if (buddy_)
        buddy_->setText(QString::number(position_));
}

// A buddy holding no number within the range leaves the last position in effect.
int UpDownControl::buddyPosition() const {
    if (!buddy_)
        return position_;
    bool ok = false;
    int value = buddy_->text().toInt(&ok);
    return ok && value >= minimum_ && value <= maximum_ ? value : position_;
}

void UpDownControl::step(int delta) {
    // Read before the signal, so a position that a handler sets is overwritten below. At a maximum
    // of 100, a step up still signals (100, 1), and setPosition then holds 101 to 100.
    int from = buddyPosition();
    emit deltaRequested(from, delta);
    setPosition(from + delta);
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            // Consumes the key, so the edit box does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 21 splits into 10 and 11.
    down_->setGeometry(0, half, width(), height() - half);
}

} // namespace sorabito
