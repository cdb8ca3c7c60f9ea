#include "ui/PagePrediction.h"

#include "app/CSampleThreadDlg.h"
#include "platform/gui/DesktopServices.h"
#include "ui/CPredictPage.h"
#include "ui/CPredictionResultDialog.h"
#include "ui/FirstPaint.h"

namespace sorabito {

namespace {

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

bool PagePredictionFrontEnd::acceptIgnoredInput(const NumberListCheck& check) {
    return desktopServices().showMessage(page_, utf8(ignoredInputQuestion(check)), utf8(predictionCaption(kind_)),
                                         MessageIcon::Warning, MessageButtons::YesNo) == MessageAnswer::Yes;
}

void PagePredictionFrontEnd::busy(bool on) {
    if (on)
        desktopServices().beginWaitCursor();
    else
        desktopServices().endWaitCursor();
}

void PagePredictionFrontEnd::weightsChosen(const TheoryWeights& weights) {
    if (onWeights_)
        onWeights_(weights);
}

void runPagePrediction(CSampleThreadDlg& mainWindow, QWidget* page, const PredictionRequest& request,
                       const std::function<void()>& saveSettings, std::function<void(const TheoryWeights&)> onWeights) {
    PagePredictionFrontEnd frontEnd(page, request.kind, std::move(onWeights));
    PredictionOutcome outcome = runPrediction(mainWindow.drawTable(), request, frontEnd);
    if (outcome.refusal) {
        const PredictionRefusal& refusal = *outcome.refusal;
        if (!refusal.message.empty())
            desktopServices().showMessage(page, utf8(refusal.message), utf8(predictionCaption(request.kind)),
                                          refusal.icon == NoticeIcon::Error ? MessageIcon::Error : MessageIcon::Warning,
                                          MessageButtons::Ok);
        if (refusal.listField != 0)
            mainWindow.predictPage()->focusListBox(refusal.listField);
        return;
    }
    if (!outcome.batch)
        return;
    const PredictionBatch& batch = *outcome.batch;
    saveSettings();
    // The window answers the click first; the run is recorded (a durable write) once it is on the screen, before
    // the user can do anything else.
    mainWindow.showPrediction(batch);
    waitForFirstPaint(mainWindow.resultWindows().result.data());
    mainWindow.recordPrediction(batch.mode, batch.weights, batch.tickets);
}

} // namespace sorabito
