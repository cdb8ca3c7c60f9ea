#pragma once

#include "data/DrawRecord.h"
#include "history/HistoryEntry.h"
#include "ui/ResultWindowSlots.h"

#include <QDialog>
#include <array>
#include <string>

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
    HistoryList& historyList() { return history_; }
    const HistoryList& historyList() const { return history_; }
    ResultWindowSlots& resultWindows() { return windows_; }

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
    void openEvidence();

    std::string folder_;
    DrawTable table_;
    HistoryList history_;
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
