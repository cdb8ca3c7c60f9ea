#include "platform/gui/DesktopServices.h"

#include "data/GameSpec.h"
#include "platform/gui/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <memory>

namespace sorabito {

namespace {


QString messageKind(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QStringLiteral("お知らせ");
    case MessageIcon::Warning:
        return QStringLiteral("警告");
    case MessageIcon::Error:
        return QStringLiteral("エラー");
    case MessageIcon::Question:
        return QStringLiteral("確認");
    case MessageIcon::None:
        break;
    }
    return QStringLiteral("メッセージ");
}

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

class QtDesktopServices final : public DesktopServices {
public:
    MessageAnswer presentMessage(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                                 MessageButtons buttons) override {
        std::unique_ptr<QMessageBox> box(createMessageBox(owner, text, caption, icon, buttons));
        box->exec();
        if (buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        return box->buttonRole(box->clickedButton()) == QMessageBox::YesRole ? MessageAnswer::Yes : MessageAnswer::No;
    }

    bool setClipboardText(const QString& text) override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return false;
        clipboard->setText(text);
        return true;
    }

    bool openInBrowser(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }

    void beginWaitCursor() override { QApplication::setOverrideCursor(Qt::WaitCursor); }
    void endWaitCursor() override { QApplication::restoreOverrideCursor(); }
};

DesktopServices* g_installed = nullptr;

} // namespace

QString messageCaption(const QString& caption) {
    return caption.isEmpty() ? toQString(gameSpec().displayName) : caption;
}

QMessageBox* createMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                              MessageButtons buttons) {
    auto* box = new QMessageBox(owner);
    const QString title = messageCaption(caption);
    box->setWindowTitle(title);
    box->setAccessibleName(title + QStringLiteral(" - ") + messageKind(icon));
    box->setText(text);
    box->setIcon(boxIcon(icon));
    if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoDefaultNo) {
        QPushButton* yes = box->addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        QPushButton* no = box->addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        box->setDefaultButton(buttons == MessageButtons::YesNo ? yes : no);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    return box;
}

DesktopServices& desktopServices() {
    static QtDesktopServices qtServices;
    return g_installed ? *g_installed : qtServices;
}

void setDesktopServices(DesktopServices* services) {
    g_installed = services;
}

} // namespace sorabito
