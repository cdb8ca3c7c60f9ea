#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;

namespace sorabito {

// A transparent widget laid over a painted area that tells assistive technology what the painting shows: a
// static text whose name is the given title and whose text (and description) is the painted content, one line
// per item. It draws nothing and lets the mouse through to the window below.
class PaintedContentText : public QWidget {
    Q_OBJECT
public:
    explicit PaintedContentText(QWidget* parent);

    void setContent(const QString& title, const QStringList& lines);
    const QString& title() const { return title_; }
    QString text() const { return lines_.join(QLatin1Char('\n')); }

private:
    QString title_;
    QStringList lines_;
};

// Makes assistive technology announce an edit box as a spin box (role, value, range and step) while it stays
// a readable and editable text. The range is read from the properties "spinMinimum" and "spinMaximum" of the
// box.
void announceAsSpinBox(QLineEdit* box, int minimum, int maximum);

} // namespace sorabito
