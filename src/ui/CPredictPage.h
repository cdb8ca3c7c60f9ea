#pragma once

#include "theory/Ticket.h"
#include "ui/TabPage.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;

namespace sorabito {

class CSampleThreadDlg;
enum class PredictionKind;

// The "予想" tab page: the five theory weights, the hot window, the include and exclude lists, the ticket
// count, the four commands and the trend report of the draw table.
class CPredictPage : public TabPage {
    Q_OBJECT
public:
    // The main window (not owned) holds the draw table and the history the page reads.
    CPredictPage(CSampleThreadDlg& mainWindow, QWidget* parent);

    // Brings the page up to date with the main window's draw table (the trend report).
    void refresh();
    void refreshTrendReport();

    // The weights and hot window the controls show now.
    TheoryWeights currentWeights() const;
    // "直前の予想" is usable only while the history holds a run.
    void setPreviousPredictionEnabled(bool enabled);
    // Brings this page forward and selects the text of the include (1) or exclude (2) box for retyping.
    void focusListBox(int field);

    QLineEdit* includeBox() const { return includeBox_; }
    QLineEdit* excludeBox() const { return excludeBox_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void loadSettings();
    void saveSettings() const;
    void showWeights(const TheoryWeights& weights);
    void updateValueLabels();
    void predict(PredictionKind kind);
    void showPreviousPrediction();
    void explainTheories();
    int ticketCount() const;

    CSampleThreadDlg& mainWindow_;
    std::array<QSlider*, 5> sliders_{};
    std::array<QLabel*, 5> valueLabels_{};
    QComboBox* hotWindowBox_ = nullptr;
    QComboBox* ticketCountBox_ = nullptr;
    QLineEdit* includeBox_ = nullptr;
    QLineEdit* excludeBox_ = nullptr;
    QPushButton* predictButton_ = nullptr;
    QPushButton* previousButton_ = nullptr;
    QPlainTextEdit* trendReport_ = nullptr;
};

} // namespace sorabito
