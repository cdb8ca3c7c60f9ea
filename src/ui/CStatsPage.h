#pragma once

#include "stats/StatWeightsTypes.h"
#include "ui/TabPage.h"

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace sorabito {

class ShellActions;
class ReportList;
class ReportModel;

// The "統計予想" tab page: overdue numbers, pair affinity and blank zones side by side, and the statistical
// prediction with its three weights, pair window and ticket count.
class CStatsPage : public TabPage {
    Q_OBJECT
public:
    // The shell (not owned) holds the draw table the page reads and the number lists it predicts with.
    CStatsPage(ShellActions& shell, QWidget* parent);

    // Refills the three lists from the shell's draw table.
    void refresh();

    // The weights and pair window the controls show now.
    StatWeights currentWeights() const;

    ReportList* overdueList() const { return lists_[0]; }
    ReportList* pairList() const { return lists_[1]; }
    ReportList* zoneList() const { return lists_[2]; }
    // The line under the pair list: the ★ marks against chance and after the correction for 903 checks.
    QLabel* pairFamilyText() const { return pairFamilyLabel_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void loadSettings();
    void saveSettings() const;
    void updateValueLabels();
    void predict();

    ShellActions& shell_;
    std::array<QSlider*, 3> sliders_{};
    std::array<QLabel*, 3> valueLabels_{};
    std::array<ReportModel*, 3> models_{};
    std::array<ReportList*, 3> lists_{};
    QLabel* pairFamilyLabel_ = nullptr;
    QComboBox* pairWindowBox_ = nullptr;
    QComboBox* ticketCountBox_ = nullptr;
    QPushButton* predictButton_ = nullptr;
};

} // namespace sorabito
