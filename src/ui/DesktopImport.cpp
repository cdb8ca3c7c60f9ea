#include "ui/DesktopImport.h"

#include "platform/Download.h"
#include "platform/gui/DesktopServices.h"
#include "platform/gui/QtText.h"
#include "service/ImportService.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <memory>

namespace sorabito {

namespace {

class DesktopImportHost final : public ImportHost {
public:
    DesktopImportHost(QWidget* owner, const std::function<void()>& tableChanged)
        : owner_(owner), tableChanged_(tableChanged) {}

    bool confirm(const std::string& question) override {
        return desktopServices().showMessage(owner_, toQString(question), QStringLiteral("データ取り込み"),
                                             MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes;
    }

    void showMessage(const std::string& text, ImportIcon icon) override {
        desktopServices().showMessage(owner_, toQString(text), QString(),
                                      icon == ImportIcon::Warning ? MessageIcon::Warning : MessageIcon::Information,
                                      MessageButtons::Ok);
    }

    void beginIndexDownload() override { desktopServices().beginWaitCursor(); }
    void endIndexDownload() override { desktopServices().endWaitCursor(); }

    void beginRounds(int count) override {
        progress_ = std::make_unique<QProgressDialog>(owner_);
        progress_->setObjectName(QStringLiteral("importProgress"));
        progress_->setWindowTitle(QStringLiteral("データ取り込み"));
        progress_->setCancelButtonText(QStringLiteral("キャンセル"));
        progress_->setRange(0, count);
        progress_->setMinimumDuration(0);
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
        progress_->setWindowModality(Qt::ApplicationModal);
        progress_->setMinimumWidth(360);
        progress_->show();
    }

    // Setting the value of a modal progress dialog lets it handle its events, the cancel button among them.
    bool roundStarting(int32_t round, int done, int count) override {
        if (progress_->wasCanceled())
            return false;
        progress_->setLabelText(toQString(importProgressText(round, done, count)));
        progress_->setValue(done);
        return !progress_->wasCanceled();
    }

    // Keeps the windows painting during a slow download. Before the progress dialog is up, clicks and keys wait
    // until the import is done, as they would behind the wait cursor.
    void whileWaiting() override {
        QCoreApplication::processEvents(progress_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }

    // The events handled in whileWaiting() update the cancel button's state while a download runs.
    bool cancelRequested() override { return progress_ && progress_->wasCanceled(); }

    void endRounds() override { progress_.reset(); }

    bool retryWhenBusy(const std::string& question) override {
        return desktopServices().showMessage(owner_, toQString(question), QStringLiteral("データ取り込み"),
                                             MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes;
    }

    void tableChanged() override { tableChanged_(); }

private:
    QWidget* owner_;
    const std::function<void()>& tableChanged_;
    std::unique_ptr<QProgressDialog> progress_;
};

} // namespace

bool runDesktopImport(QWidget* owner, Session& session, const std::function<void()>& tableChanged) {
    DesktopImportHost host(owner, tableChanged);
    return importIntoSession(session, host, downloaderFetch()).status == ImportStatus::Imported;
}

} // namespace sorabito
