#include "ui/ResultWindowSlots.h"

#include "ui/CLatestResultDialog.h"
#include "ui/CPredictionResultDialog.h"
#include "ui/WindowPlacement.h"

namespace sorabito {

namespace {

// The latest-result window gives way to the prediction result window, whichever of the two opens.
void narrowLatestBeside(CLatestResultDialog& latest, const CPredictionResultDialog& result, const QRect& workArea) {
    latest.narrowToWidth(workArea.width() - outerSize(&result).width() - 8);
}

} // namespace

void openResultWindow(ResultWindowSlots& windows, QWidget* mainWindow, const PredictionReport& report) {
    delete windows.result.data();
    const QRect workArea = workAreaOf(mainWindow);
    auto* window = new CPredictionResultDialog(report, workArea, mainWindow);
    windows.result = window;
    // A latest-result window narrowed beside this one gets its width back when this one goes.
    QObject::connect(window, &QObject::destroyed, mainWindow, [&windows] {
        if (windows.latest)
            windows.latest->restoreWidth();
    });
    if (windows.latest)
        narrowLatestBeside(*windows.latest, *window, workArea);
    placeBeside(window, windows.latest.data(), mainWindow, workArea);
    window->show();
}

void openLatestResultWindow(ResultWindowSlots& windows, QWidget* mainWindow, const DrawTable& table,
                            const QString& officialPageUrl) {
    delete windows.latest.data();
    const QRect workArea = workAreaOf(mainWindow);
    auto* window = new CLatestResultDialog(table, officialPageUrl, mainWindow);
    windows.latest = window;
    if (windows.result && windows.result->isVisible()) {
        narrowLatestBeside(*window, *windows.result, workArea);
        placeBeside(window, windows.result.data(), mainWindow, workArea);
    } else {
        centreOn(window, mainWindow);
    }
    window->show();
}

void closeResultWindows(ResultWindowSlots& windows) {
    delete windows.result.data();
    delete windows.latest.data();
}

} // namespace sorabito
