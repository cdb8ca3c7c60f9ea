#pragma once

#include "data/DrawRecord.h"

#include <QPointer>
#include <QString>
#include <vector>

class QWidget;

namespace sorabito {

class CPredictionResultDialog;
class CLatestResultDialog;
struct PredictionReport;

// The main window's two slots for the modeless result windows, at most one of each. Both windows are Qt
// children of the main window, so they die with it; a slot empties itself when its window is destroyed.
struct ResultWindowSlots {
    QPointer<CPredictionResultDialog> result;
    QPointer<CLatestResultDialog> latest;
};

// Replaces an open prediction result window with one showing this run (with each ticket's popularity and
// expected payout when it was valued); when the latest-result window is open, narrows it and puts the two
// side by side, otherwise centres the new window on the main window.
void openResultWindow(ResultWindowSlots& windows, QWidget* mainWindow, const PredictionReport& report);

// Replaces an open latest-result window with one showing the newest draws of the table, beside an open
// prediction result window or centred on the main window. The caller refuses an empty table itself.
void openLatestResultWindow(ResultWindowSlots& windows, QWidget* mainWindow, const DrawTable& table,
                            const QString& officialPageUrl);

// Destroys both windows, if open, and clears the slots.
void closeResultWindows(ResultWindowSlots& windows);

} // namespace sorabito
