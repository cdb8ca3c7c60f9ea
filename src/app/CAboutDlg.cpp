#include "app/CAboutDlg.h"

#include "app/ProgramIcon.h"
#include "base/Version.h"
#include "data/GameSpec.h"
#include "platform/gui/DialogUnits.h"

#include <QLabel>
#include <QPushButton>

namespace sorabito {

namespace {

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent), versionText_(new QLabel(this)), taglineText_(new QLabel(this)) {
    QFont font = DialogUnits::templateFont(QStringLiteral("MS UI Gothic"), 9);
    setFont(font);
    DialogUnits du(font);
    setWindowTitle(fromView(gameSpec().displayName));
    // The title is the main window's too; assistive technology hears which window this is.
    setAccessibleName(fromView(gameSpec().displayName) + QStringLiteral(" について"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(du.size(226, 118));

    auto* icon = new QLabel(this);
    QRect iconRect = du.rect(14, 14, 21, 20);
    int side = std::min(iconRect.width(), iconRect.height());
    icon->setGeometry(iconRect.left(), iconRect.top(), side, side);
    icon->setPixmap(builtInIcon().pixmap(side, side));

    versionText_->setObjectName(QStringLiteral("1090"));
    versionText_->setText(fromView(gameSpec().displayName) + QStringLiteral("  バージョン ") +
                          fromView(kProgramVersion));
    versionText_->setGeometry(du.rect(44, 16, 170, 10));
    taglineText_->setObjectName(QStringLiteral("1091"));
    taglineText_->setText(fromView(gameSpec().tagline));
    taglineText_->setGeometry(du.rect(44, 32, 170, 10));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(du.rect(169, 97, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace sorabito
