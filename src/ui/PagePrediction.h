#pragma once

#include "service/PredictionService.h"

#include <functional>
#include <optional>

class QWidget;

namespace sorabito {

class ShellActions;

// What the desktop does while a page's prediction runs: the question about ignored input in a Yes/No box
// owned by the page, the wait cursor, and the sliders following automatically chosen weights.
class PagePredictionFrontEnd final : public PredictionFrontEnd {
public:
    PagePredictionFrontEnd(QWidget* page, PredictionKind kind, std::function<void(const TheoryWeights&)> onWeights)
        : page_(page), kind_(kind), onWeights_(std::move(onWeights)) {}

    bool acceptIgnoredInput(const NumberListCheck& check) override;
    void busy(bool on) override;
    void weightsChosen(const TheoryWeights& weights) override;

private:
    QWidget* page_;
    PredictionKind kind_;
    std::function<void(const TheoryWeights&)> onWeights_;
};

// One prediction started from a page, to its end: a refusal is shown in a box owned by the page (and sends
// the user back to the list box at fault); a run that came out has the page's settings saved, is recorded in
// the history and is shown in the result window, in that order.
// Returns the run when one came out.
std::optional<PredictionBatch> runPagePrediction(ShellActions& shell, QWidget* page, const PredictionRequest& request,
                                                 const std::function<void()>& saveSettings,
                                                 std::function<void(const TheoryWeights&)> onWeights = {});

} // namespace sorabito
