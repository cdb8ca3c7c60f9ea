#include "platform/gui/DesktopServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace sorabito {

namespace {

const char* const kApplicationTitle = "ソラビト L6";

class QtDesktopServices final : public DesktopServices {
public:
    MessageAnswer showMessage(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                              MessageButtons buttons) override {
        QMessageBox box(owner);
        box.setWindowTitle(caption.isEmpty() ? QString::fromUtf8(kApplicationTitle) : caption);
        box.setText(text);
        switch (icon) {
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageIcon::None:
            break;
        }
        if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoDefaultNo) {
            QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
            QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
            box.setDefaultButton(buttons == MessageButtons::YesNo ? yes : no);
            box.exec();
            return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MessageAnswer::Ok;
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

DesktopServices& desktopServices() {
    static QtDesktopServices qtServices;
    return g_installed ? *g_installed : qtServices;
}

void setDesktopServices(DesktopServices* services) {
    g_installed = services;
}

} // namespace sorabito
