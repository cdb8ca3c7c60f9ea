#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace sorabito {

// Two stacked arrow buttons attached to a buddy edit box, as an up-down control: the arrows (and the Up and
// Down keys in the buddy) take the buddy's number as the current position, ask the owner through
// deltaRequested, then move the position within the range and write it to the buddy as decimal text.
class UpDownControl : public QWidget {
    Q_OBJECT
public:
    explicit UpDownControl(QWidget* parent = nullptr);

    // Puts the control inside the buddy's right edge and takes the buddy's arrow keys.
    void setBuddy(QLineEdit* buddy);
    void setRange(int minimum, int maximum);
    // Moves the position (held to the range) and writes it to the buddy.
    void setPosition(int position);
    int position() const { return position_; }

    // Steps as an arrow press does; also the entry point for tests.
    void step(int delta);

signals:
    // Sent before the position moves: the position the step starts from and the step.
    void deltaRequested(int position, int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* buddy_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;

    int buddyPosition() const;
};

} // namespace sorabito
