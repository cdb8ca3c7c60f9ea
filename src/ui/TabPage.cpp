#include "ui/TabPage.h"

#include "platform/gui/DialogUnits.h"
#include "ui/Palette.h"

#include <QPalette>

namespace sorabito {

TabPage::TabPage(QWidget* parent) : QWidget(parent) {
    QFont font = DialogUnits::templateFont(QStringLiteral("MS Shell Dlg"), 9);
    setFont(font);
    templateSize_ = DialogUnits(font).size(kTemplateWidth, kTemplateHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, palette::kCardFill);
    setPalette(pal);
    setAutoFillBackground(true);
}

QSize TabPage::sizeHint() const {
    return templateSize_;
}

} // namespace sorabito
