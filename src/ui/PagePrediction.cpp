#include "ui/PagePrediction.h"

#include "platform/gui/DesktopServices.h"
#include "platform/gui/QtText.h"
#include "ui/ShellActions.h"

namespace sorabito {

bool PagePredictionFrontEnd::acceptIgnoredInput(const NumberListCheck& check) {
    return desktopServices().showMessage(page_, toQString(ignoredInputQuestion(check)),
                                         toQString(predictionCaption(kind_)), MessageIcon::Warning,
                                         MessageButtons::YesNo) == MessageAnswer::Yes;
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

std::optional<PredictionBatch> runPagePrediction(ShellActions& shell, QWidget* page, const PredictionRequest& request,
                                                 const std::function<void()>& saveSettings,
                                                 std::function<void(const TheoryWeights&)> onWeights) {
    PagePredictionFrontEnd frontEnd(page, request.kind, std::move(onWeights));
    PredictionOutcome outcome = runPrediction(shell.drawTable(), request, frontEnd);
    if (outcome.refusal) {
        const PredictionRefusal& refusal = *outcome.refusal;
        if (!refusal.message.empty())
            desktopServices().showMessage(page, toQString(refusal.message), toQString(predictionCaption(request.kind)),
                                          refusal.icon == NoticeIcon::Error ? MessageIcon::Error : MessageIcon::Warning,
                                          MessageButtons::Ok);
        if (refusal.listField != 0)
            shell.focusListBox(static_cast<NumberListBox>(refusal.listField));
        return std::nullopt;
    }
    if (!outcome.batch)
        return std::nullopt;
    const PredictionBatch& batch = *outcome.batch;
    saveSettings();
    // Recorded before the window opens, so a run the user sees is always in the history.
    shell.recordPrediction(predictionCode(batch.kind), batch.weights, batch.tickets);
    shell.showPrediction(batch);
    return outcome.batch;
}

} // namespace sorabito
