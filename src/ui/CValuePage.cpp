#include "ui/CValuePage.h"

#include "data/GameSpec.h"
#include "platform/gui/QtText.h"
#include "service/PageSettings.h"
#include "service/PredictionService.h"
#include "ui/ControlIds.h"
#include "ui/PageControls.h"
#include "ui/PagePrediction.h"
#include "ui/PayoutCache.h"
#include "ui/PopularityMap.h"
#include "ui/ReportList.h"
#include "ui/ShellActions.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace sorabito {

CValuePage::CValuePage(ShellActions& shell, PayoutCache& cache, QWidget* parent)
    : TabPage(parent), shell_(shell), cache_(cache) {
    createControls();
    connect(&cache_, &PayoutCache::basisReady, this, [this] {
        if (!working_)
            return;
        if (isVisible()) {
            startOverview();
        } else {
            // Left before the model came: the figures are worked out when the page is shown again.
            working_ = false;
            stale_ = true;
        }
    });
    connect(&cache_, &PayoutCache::validationReady, this, &CValuePage::showValidation);
}

CValuePage::~CValuePage() {
    if (worker_.joinable())
        worker_.join();
}

void CValuePage::createControls() {
    PageControls c(this, DialogUnits(font()));
    const DialogUnits& du = c.units();

    c.groupBox(QStringLiteral("数字ごとの人気 (選ぶ人の多さ。1.00 = 平均)"), 6, 2, 212, 200, ids::kPopularityFrame);
    map_ = new PopularityMap(this);
    map_->setObjectName(QString::fromLatin1(ids::kPopularityMap));
    map_->setGeometry(du.rect(12, 14, 200, 184));
    map_->setAccessibleName(QStringLiteral("数字ごとの人気"));
    map_->setAccessibleDescription(PopularityMap::legendText());

    c.groupBox(QStringLiteral("次の回の期待払戻 (1 口 200 円あたり)"), 224, 2, 284, 200, ids::kValueFrame);
    summary_ = c.label(QString(), 232, 14, 268, 44, ids::kValueSummary, Qt::AlignLeft | Qt::AlignTop);
    summary_->setWordWrap(true);
    c.label(QStringLiteral("払戻の多い組み合わせ (どの 2 口も共通する数字は 3 個まで)"), 232, 59, 268, 8);
    const std::vector<std::string> columns = valueBestColumns();
    bestModel_ = new ReportModel({{toQString(columns[0]), Qt::AlignCenter},
                                  {toQString(columns[1]), Qt::AlignRight | Qt::AlignVCenter},
                                  {toQString(columns[2]), Qt::AlignRight | Qt::AlignVCenter},
                                  {toQString(columns[3]), Qt::AlignRight | Qt::AlignVCenter}},
                                 this);
    bestList_ = new ReportList(bestModel_, du.rect(232, 68, 268, 68), QStringLiteral("払戻の多い組み合わせ"), this);
    bestList_->setObjectName(QString::fromLatin1(ids::kValueBestList));
    bestList_->fitColumns({46, 16, 20, 18});
    gainSplit_ = c.label(QString(), 232, 137, 268, 27, ids::kValueGainSplit, Qt::AlignLeft | Qt::AlignTop);
    gainSplit_->setWordWrap(true);
    validation_ = c.label(QString(), 232, 164, 268, 36, ids::kValueValidation, Qt::AlignLeft | Qt::AlignTop);
    validation_->setWordWrap(true);

    c.groupBox(QStringLiteral("払戻重視の予想"), 6, 206, 502, 62, ids::kValueCommandFrame);
    const QString countLabel = QStringLiteral("口数");
    c.label(countLabel, 14, 224, 20, 8);
    QStringList counts;
    for (int32_t n : gameSpec().ticketCountChoices)
        counts << QString::number(n);
    ticketCountBox_ = c.dropDown(counts, 36, 221, 36, ids::kValueTicketCountBox, countLabel);
    const int32_t stored = readValueSettings(shell_.settingsFile()).ticketCount;
    ticketCountBox_->setCurrentIndex(std::max(0, ticketCountBox_->findText(QString::number(stored))));
    predictButton_ =
        c.button(toQString(predictionCaption(PredictionKind::Value)), 80, 218, 100, 22, ids::kValuePredictButton);
    connect(predictButton_, &QPushButton::clicked, this, [this] { predict(false); });
    nextButton_ = c.button(QStringLiteral("次の候補"), 80, 244, 100, 20, ids::kValueNextButton);
    nextButton_->setEnabled(false);
    connect(nextButton_, &QPushButton::clicked, this, [this] { predict(true); });
    QLabel* note =
        c.label(toQString(valuePageNote()), 188, 218, 312, 46, ids::kValueNote, Qt::AlignLeft | Qt::AlignTop);
    note->setWordWrap(true);
}

void CValuePage::refresh() {
    stale_ = true;
    ++generation_;
    if (isVisible())
        start();
}

void CValuePage::showEvent(QShowEvent* event) {
    predictButton_->setDefault(true);
    TabPage::showEvent(event);
    if (stale_ && !working_)
        start();
}

void CValuePage::start() {
    stale_ = false;
    pool_.reset();
    shown_.clear();
    nextButton_->setEnabled(false);
    bestModel_->setRows({});
    gainSplit_->clear();
    map_->setPopularity({});
    const DrawTable& table = shell_.drawTable();
    if (table.empty()) {
        summary_->setText(toQString(valueNoDataText()));
        validation_->clear();
        return;
    }
    working_ = true;
    summary_->setText(toQString(valueFittingText()));
    showValidation();
    cache_.prepareInBackground(table);
    if (cache_.ready())
        startOverview();
}

void CValuePage::startOverview() {
    const DrawTable& table = shell_.drawTable();
    std::shared_ptr<const ValueOutlook> outlook = nextRoundOutlook(cache_.basis(table), table);
    if (!outlook) {
        working_ = false;
        summary_->setText(toQString(popularityRefusal()));
        return;
    }
    if (worker_.joinable())
        worker_.join();
    const int generation = generation_;
    worker_ = std::jthread([this, outlook, generation] {
        auto overview = std::make_shared<const ValueOverview>(valueOverview(*outlook));
        QMetaObject::invokeMethod(
            this,
            [this, overview, generation] {
                if (generation == generation_)
                    showOverview(*overview);
            },
            Qt::QueuedConnection);
    });
}

void CValuePage::showOverview(const ValueOverview& overview) {
    working_ = false;
    pool_ = overview.pool;
    summary_->setText(toQString(overview.summary));
    std::vector<QStringList> rows;
    for (const std::vector<std::string>& row : overview.best) {
        QStringList cells;
        for (const std::string& cell : row)
            cells << toQString(cell);
        rows.push_back(std::move(cells));
    }
    bestModel_->setRows(std::move(rows));
    gainSplit_->setText(toQString(overview.gainSplit));
    map_->setPopularity(overview.numberPopularity);
    if (pending_) {
        const bool next = *pending_;
        pending_.reset();
        predict(next);
    }
}

void CValuePage::showValidation() {
    validation_->setText(toQString(valueValidationText(cache_.validation())));
}

void CValuePage::predict(bool next) {
    if (widening_)
        return;
    if (working_ && !pool_) {
        // The page's walk is under way: the command follows it.
        pending_ = next;
        return;
    }
    PredictionRequest request;
    request.kind = PredictionKind::Value;
    request.ticketCount = ticketCountBox_->currentText().toInt();
    NumberListTexts lists = shell_.numberLists();
    request.includeText = std::move(lists.include);
    request.excludeText = std::move(lists.exclude);
    request.targetRound = shell_.targetRound();
    if (next)
        request.valueSkip = shown_;
    request.valuePool = pool_;
    if (!pool_ || valuePoolAnswers(*pool_, request)) {
        run(std::move(request), next);
        return;
    }
    // Lists the page's walk did not keep enough for: a walk of their own on the worker, then the run.
    widening_ = true;
    predictButton_->setEnabled(false);
    nextButton_->setEnabled(false);
    if (worker_.joinable())
        worker_.join();
    const int generation = generation_;
    worker_ = std::jthread([this, request, next, generation, pool = pool_] {
        auto widened = widenedValuePool(*pool, request);
        QMetaObject::invokeMethod(
            this,
            [this, request, next, generation, widened] {
                widening_ = false;
                predictButton_->setEnabled(true);
                nextButton_->setEnabled(!shown_.empty());
                if (generation != generation_)
                    return;
                PredictionRequest answered = request;
                answered.valuePool = widened;
                run(std::move(answered), next);
            },
            Qt::QueuedConnection);
    });
}

void CValuePage::run(PredictionRequest request, bool next) {
    const std::optional<PredictionBatch> batch = runPagePrediction(shell_, this, request, [this] {
        const ValueSettings settings{ticketCountBox_->currentText().toInt()};
        shell_.savePageSettings([&] { return writeValueSettings(shell_.settingsFile(), settings); });
    });
    if (!batch)
        return;
    if (!next)
        shown_.clear();
    for (const Ticket& t : batch->tickets) {
        std::array<int32_t, 6> six{};
        std::copy_n(t.numbers.begin(), six.size(), six.begin());
        shown_.push_back(six);
    }
    nextButton_->setEnabled(true);
}

} // namespace sorabito
