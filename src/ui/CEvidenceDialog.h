#pragma once

#include "data/DrawRecord.h"
#include "evidence/Backtest.h"
#include "history/HistoryEntry.h"

#include <QDialog>
#include <memory>
#include <string>
#include <thread>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace sorabito {

// "予想方法の検証": replays the three methods on past rounds beside random tickets (first tab), and values the
// user's recorded predictions with the real payouts (second tab). Works on copies of the draw table and the
// history taken when it opens; the back-test runs on a worker thread and posts its progress to the window.
class CEvidenceDialog final : public QDialog {
    Q_OBJECT

public:
    // `defaults` gives the weights, hot window and pair window the methods are replayed with.
    CEvidenceDialog(DrawTable table, const HistoryList& history, const BacktestRequest& defaults,
                    QWidget* parent = nullptr);
    ~CEvidenceDialog() override;

    // The weights of the settings file, as the pages would start with them.
    static BacktestRequest requestFromSettings(const std::string& settingsPath);

    bool running() const { return worker_.joinable() && !finished_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* createBacktestTab();
    QWidget* createHistoryTab(const HistoryList& history);
    void start();
    void cancel();
    void onProgress(int done, int total);
    void onFinished(std::shared_ptr<const BacktestResult> result);
    void showResult(const BacktestResult& result);
    void setRunning(bool running);

    const DrawTable table_;
    BacktestRequest defaults_;
    std::jthread worker_;
    bool finished_ = true;

    QTabWidget* tabs_ = nullptr;
    QSpinBox* roundsBox_ = nullptr;
    QSpinBox* ticketsBox_ = nullptr;
    QLineEdit* seedBox_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QTableWidget* methodTable_ = nullptr;
    QLabel* verdicts_ = nullptr;
    QWidget* returnView_ = nullptr; // chart views from the charts library
    QWidget* matchesView_ = nullptr;
    QTableWidget* historyTable_ = nullptr;
    QLabel* historyNote_ = nullptr;
};

} // namespace sorabito
