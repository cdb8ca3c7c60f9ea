#pragma once

#include "data/DrawRecord.h"
#include "history/HistoryEntry.h"
#include "history/HistoryRecording.h"
#include "service/HistoryStore.h"
#include "ui/ResultWindowSlots.h"

#include <QDialog>
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTabWidget;

namespace sorabito {

class CDrawsPage;
class CHistoryPage;
class CPredictPage;
class CStatsPage;
class UpDownControl;

// The main window: target round, status text, the two command buttons and the four tab pages. It owns the
// draw table, the history and the slots of the two result windows for the whole run.
class CSampleThreadDlg : public QDialog {
    Q_OBJECT
public:
    // folder: the program folder (ending in "/") holding the database, the history, the settings and the icon.
    explicit CSampleThreadDlg(std::string folder, QWidget* parent = nullptr);
    ~CSampleThreadDlg() override;

    // The number at the start of the round box, 0 when it is empty.
    int targetRound() const;
    // Status text, round box and every page, after the draw table changed.
    void refreshAll();
    // (Re)opens the latest-result window.
    void openLatestResult();

    const std::string& folder() const { return folder_; }
    DrawTable& drawTable() { return table_; }
    const DrawTable& drawTable() const { return table_; }
    // Every stored ticket, as the history file held it after the last change.
    const HistoryList& historyList() const { return history_.entries(); }
    ResultWindowSlots& resultWindows() { return windows_; }

    // History operations. Each change is saved at once and refreshes the history page and "直前の予想".
    // Records one run for the target round (a failed save is reported; the run stays in memory).
    void recordPrediction(std::string_view mode, const TheoryWeights& weights, std::span<const Ticket> tickets);
    // False when the change was refused because the history file could not be read.
    bool deleteHistoryGroup(const std::string& groupId);
    bool clearHistory();
    // Scores a stored run against the current table and shows it in the result window.
    void showHistoryGroup(const std::string& groupId);
    // Opens (or replaces) the prediction result window with a run.
    void showPrediction(const PredictionBatch& batch);
    // The clock a run is stamped with; the local clock unless replaced.
    void setClock(std::function<LocalDateTime()> clock) { clock_ = std::move(clock); }

    QLineEdit* roundBox() const { return roundBox_; }
    UpDownControl* roundSpin() const { return roundSpin_; }
    QLabel* statusText() const { return statusText_; }
    QTabWidget* tabs() const { return tabs_; }
    CPredictPage* predictPage() const { return predictPage_; }
    CStatsPage* statsPage() const { return statsPage_; }
    CDrawsPage* drawsPage() const { return drawsPage_; }
    CHistoryPage* historyPage() const { return historyPage_; }

public slots:
    void done(int result) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createControls();
    void createMenu();
    void layOut();
    void loadData();
    void onRoundEdited();
    void onRoundSpinDelta(int position, int delta);
    void onLatestResultClicked();
    void importResults();
    void showAbout();
    bool applyHistoryChange(HistoryStore::Write result, bool reportSaveFailure);
    // Runs a history change again while another program holds the folder's lock and the user asks to retry.
    HistoryStore::Write retryWhileBusy(const std::function<HistoryStore::Write()>& change);
    void updatePreviousPredictionButton();
    void openEvidence();

    std::string folder_;
    DrawTable table_;
    HistoryStore history_;
    std::function<LocalDateTime()> clock_;
    ResultWindowSlots windows_;
    bool suppressRoundEdit_ = false;

    QMenuBar* menuBar_ = nullptr;
    QWidget* client_ = nullptr;
    QLineEdit* roundBox_ = nullptr;
    UpDownControl* roundSpin_ = nullptr;
    QLabel* statusText_ = nullptr;
    QPushButton* latestButton_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    CPredictPage* predictPage_ = nullptr;
    CDrawsPage* drawsPage_ = nullptr;
    CHistoryPage* historyPage_ = nullptr;
    CStatsPage* statsPage_ = nullptr;
};

} // namespace sorabito
