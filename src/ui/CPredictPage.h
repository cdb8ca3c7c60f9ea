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

class ShellActions;
struct NumberListTexts;
enum class NumberListBox;
enum class PredictionKind;

// The "予想" tab page: the five theory weights, the hot window, the include and exclude lists, the ticket
// count, the four commands and the trend report of the draw table.
class CPredictPage : public TabPage {
    Q_OBJECT
public:
    // The shell (not owned) holds the draw table and the history the page reads.
    CPredictPage(ShellActions& shell, QWidget* parent);

    // Brings the page up to date with the main window's draw table (the trend report).
    void refresh();
    void refreshTrendReport();

    // The weights and hot window the controls show now.
    TheoryWeights currentWeights() const;
    // "直前の予想" is usable only while the history holds a run.
    void setPreviousPredictionEnabled(bool enabled);
    // Selects the text of the include or exclude box for retyping; the shell brings the page forward first.
    void focusListBox(NumberListBox box);
    // The include and exclude lists as typed.
    NumberListTexts numberLists() const;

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

    ShellActions& shell_;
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
