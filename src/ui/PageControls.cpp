#include "ui/PageControls.h"

#include "ui/Palette.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <algorithm>

namespace sorabito {

namespace {

void name(QWidget* widget, const char* id) {
    if (id)
        widget->setObjectName(QString::fromLatin1(id));
}

} // namespace

QString accessibleText(const QString& labelText) {
    QString text = labelText;
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

QLabel* PageControls::label(const QString& text, int x, int y, int w, int h, const char* id, Qt::Alignment alignment,
                            const QColor& textColour) {
    auto* label = new QLabel(text, page_);
    name(label, id);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setGeometry(units_.rect(x, y, w, h));
    if (textColour.isValid()) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, textColour);
        label->setPalette(pal);
    }
    return label;
}

QGroupBox* PageControls::groupBox(const QString& caption, int x, int y, int w, int h, const char* id) {
    auto* box = new QGroupBox(caption, page_);
    name(box, id);
    box->setGeometry(units_.rect(x, y, w, h));
    QPalette pal = box->palette();
    pal.setColor(QPalette::WindowText, palette::kHeading);
    pal.setColor(QPalette::Text, palette::kHeading);
    box->setPalette(pal);
    box->lower(); // the controls it frames are its siblings and must stay on top of it
    return box;
}

QSlider* PageControls::slider(int x, int y, int w, int h, const char* id, const QString& accessibleName) {
    auto* slider = new QSlider(Qt::Horizontal, page_);
    name(slider, id);
    slider->setGeometry(units_.rect(x, y, w, h));
    slider->setRange(0, 100);
    slider->setTickInterval(10);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setPageStep(10);
    slider->setAccessibleName(accessibleName);
    return slider;
}

QComboBox* PageControls::dropDown(const QStringList& items, int x, int y, int w, const char* id,
                                  const QString& accessibleName) {
    auto* box = new QComboBox(page_);
    name(box, id);
    box->addItems(items);
    const QRect r = units_.rect(x, y, w, 12);
    box->setGeometry(r.x(), r.y(), r.width(), std::max(r.height(), box->sizeHint().height()));
    box->setAccessibleName(accessibleName);
    return box;
}

QLineEdit* PageControls::edit(int x, int y, int w, int h, const char* id, const QString& accessibleName) {
    auto* edit = new QLineEdit(page_);
    name(edit, id);
    edit->setGeometry(units_.rect(x, y, w, h));
    edit->setAccessibleName(accessibleName);
    return edit;
}

QPushButton* PageControls::button(const QString& text, int x, int y, int w, int h, const char* id) {
    auto* button = new QPushButton(text, page_);
    name(button, id);
    button->setGeometry(units_.rect(x, y, w, h));
    return button;
}

} // namespace sorabito
