#pragma once

#include "platform/gui/DialogUnits.h"

#include <QColor>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

namespace sorabito {

// Builds a page's controls from its template: positions in dialog units, the control number as object name,
// and an accessible name taken from the label a user reads beside the control.
class PageControls {
public:
    PageControls(QWidget* page, const DialogUnits& units) : page_(page), units_(units) {}

    // A static text; textColour invalid keeps the platform's text colour.
    QLabel* label(const QString& text, int x, int y, int w, int h, const char* id = nullptr,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, const QColor& textColour = {});
    // A group box whose caption is drawn in the heading colour.
    QGroupBox* groupBox(const QString& caption, int x, int y, int w, int h, const char* id);
    // A horizontal 0..100 slider, a tick every 10, page step 10.
    QSlider* slider(int x, int y, int w, int h, const char* id, const QString& accessibleName);
    // A drop-down list; the template's height is that of the opened list, so only the width is taken.
    QComboBox* dropDown(const QStringList& items, int x, int y, int w, const char* id, const QString& accessibleName);
    QLineEdit* edit(int x, int y, int w, int h, const char* id, const QString& accessibleName);
    QPushButton* button(const QString& text, int x, int y, int w, int h, const char* id);

    const DialogUnits& units() const { return units_; }

private:
    QWidget* page_;
    DialogUnits units_;
};

// The text a label shows, without the mnemonic marker, as an accessible name.
QString accessibleText(const QString& labelText);

} // namespace sorabito
