#include "ui/CAboutDlg.h"

#include "base/Version.h"
#include "data/GameSpec.h"
#include "platform/gui/DialogUnits.h"
#include "platform/gui/QtText.h"
#include "ui/ControlIds.h"
#include "ui/ProgramIcon.h"

#include <QLabel>
#include <QPushButton>

namespace sorabito {

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent), versionText_(new QLabel(this)), taglineText_(new QLabel(this)) {
    QFont font = DialogUnits::templateFont(QStringLiteral("MS UI Gothic"), 9);
    setFont(font);
    DialogUnits du(font);
    setWindowTitle(toQString(gameSpec().displayName));
    // The title is the main window's too; assistive technology hears which window this is.
    setAccessibleName(toQString(gameSpec().displayName) + QStringLiteral(" について"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(du.size(226, 118));

    auto* icon = new QLabel(this);
    QRect iconRect = du.rect(14, 14, 21, 20);
    int side = std::min(iconRect.width(), iconRect.height());
    icon->setGeometry(iconRect.left(), iconRect.top(), side, side);
    icon->setPixmap(builtInIcon().pixmap(side, side));

    versionText_->setObjectName(QString::fromLatin1(ids::kAboutVersion));
    versionText_->setText(toQString(gameSpec().displayName) + QStringLiteral("  バージョン ") +
                          toQString(kProgramVersion));
    versionText_->setGeometry(du.rect(44, 16, 170, 10));
    taglineText_->setObjectName(QString::fromLatin1(ids::kAboutTagline));
    taglineText_->setText(toQString(gameSpec().tagline));
    taglineText_->setGeometry(du.rect(44, 32, 170, 10));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(du.rect(169, 97, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace sorabito
