#pragma once

#include "platform/gui/UpDownControl.h"
#include "ui/CDrawsPage.h"
#include "ui/CHistoryPage.h"
#include "ui/CPredictPage.h"
#include "ui/CStatsPage.h"
#include "ui/ControlIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

namespace sorabito::test {

// The widget with this control number under `window`, as a user's tool finds it; null when there is none.
template <typename T> T* child(const QWidget& window, const char* id) {
    return window.findChild<T*>(QString::fromLatin1(id));
}

// The main window's controls and pages, found by control number or by class.
inline QLineEdit* roundBoxOf(const QWidget& window) {
    return child<QLineEdit>(window, ids::kRoundBox);
}
inline UpDownControl* roundSpinOf(const QWidget& window) {
    return child<UpDownControl>(window, ids::kRoundSpin);
}
inline QLabel* statusTextOf(const QWidget& window) {
    return child<QLabel>(window, ids::kStatusText);
}
inline QTabWidget* tabsOf(const QWidget& window) {
    return child<QTabWidget>(window, ids::kTabs);
}
inline CPredictPage* predictPageOf(const QWidget& window) {
    return window.findChild<CPredictPage*>();
}
inline CStatsPage* statsPageOf(const QWidget& window) {
    return window.findChild<CStatsPage*>();
}
inline CDrawsPage* drawsPageOf(const QWidget& window) {
    return window.findChild<CDrawsPage*>();
}
inline CHistoryPage* historyPageOf(const QWidget& window) {
    return window.findChild<CHistoryPage*>();
}

} // namespace sorabito::test
