#pragma once

#include "service/ValueService.h"
#include "ui/TabPage.h"

#include <QPointer>
#include <array>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace sorabito {

class PayoutCache;
class PopularityMap;
class ReportList;
class ReportModel;
class ShellActions;

// The "期待値" tab page: how many players are expected to share a win, by number and for the best tickets of
// the next round, how well that model predicted rounds it never saw, and the command that proposes the tickets
// with the highest expected payout. Its figures come from a worker thread; the command runs under the wait cursor.
class CValuePage : public TabPage {
    Q_OBJECT
public:
    // The shell (not owned) holds the table and the number lists; the cache (not owned) the fitted model.
    CValuePage(ShellActions& shell, PayoutCache& cache, QWidget* parent);
    ~CValuePage() override;

    // The draw table changed: the figures are worked out again, at once when the page is shown, else when it is.
    void refresh();
    // Whether the figures of the current table are on the page.
    bool upToDate() const { return !stale_ && !working_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void start();
    void startOverview();
    void showOverview(const ValueOverview& overview);
    void showValidation();
    // The command: the best set (next false) or the next-best past the sets shown since (next true). Answered
    // from the page's walk; when that cannot tell, a wider walk runs on the worker first.
    void predict(bool next);
    void run(PredictionRequest request, bool next);

    ShellActions& shell_;
    PayoutCache& cache_;
    bool stale_ = true;
    bool working_ = false;
    int generation_ = 0;
    std::jthread worker_;
    std::shared_ptr<const ValuePool> pool_;     // the walk of the current table
    std::vector<std::array<int32_t, 6>> shown_; // tickets the command proposed since
    std::optional<bool> pending_;               // a command clicked before the walk came (next or not)
    bool widening_ = false;

    PopularityMap* map_ = nullptr;
    QLabel* summary_ = nullptr;
    ReportModel* bestModel_ = nullptr;
    ReportList* bestList_ = nullptr;
    QLabel* gainSplit_ = nullptr;
    QLabel* validation_ = nullptr;
    QComboBox* ticketCountBox_ = nullptr;
    QPushButton* predictButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
};

} // namespace sorabito
