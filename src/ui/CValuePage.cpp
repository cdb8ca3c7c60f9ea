#include "ui/CValuePage.h"

#include "base/IniFile.h"
#include "data/Format.h"
#include "payout/NumberPopularity.h"
#include "payout/PayoutOutlook.h"
#include "payout/ValueSearch.h"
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
#include <cmath>

namespace sorabito {

namespace {

constexpr std::string_view kValueSection = "Value";
constexpr int kBestShown = 5;

QString yen(double amount) {
    return toQString(formatGrouped(std::llround(amount))) + QStringLiteral("円");
}

QString numbersText(const Pick& numbers) {
    QStringList parts;
    for (int32_t n : numbers)
        parts << QString::asprintf("%02d", n);
    return parts.join(QLatin1Char(' '));
}

} // namespace

// What the worker works out for the next round.
struct CValuePage::Overview {
    int32_t round = 0;
    double expectedSales = 0.0;
    int64_t carryOver = 0;
    double averagePayout = 0.0;
    std::vector<TicketValue> best;
    std::vector<double> numbers;
};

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

    c.groupBox(QStringLiteral("数字ごとの人気 (1.00 = 平均的な数字)"), 6, 2, 236, 200, ids::kPopularityFrame);
    map_ = new PopularityMap(this);
    map_->setObjectName(QString::fromLatin1(ids::kPopularityMap));
    map_->setGeometry(du.rect(12, 14, 224, 184));
    map_->setAccessibleName(QStringLiteral("数字ごとの人気"));

    c.groupBox(QStringLiteral("次の回の期待払戻 (1 口 200 円あたり)"), 248, 2, 260, 200, ids::kValueFrame);
    summary_ = c.label(QString(), 256, 14, 244, 28, ids::kValueSummary, Qt::AlignLeft | Qt::AlignTop);
    summary_->setWordWrap(true);
    c.label(QStringLiteral("払戻の多い組み合わせ (重なりは 3 個まで)"), 256, 44, 244, 8);
    bestModel_ = new ReportModel({{QStringLiteral("組み合わせ"), Qt::AlignCenter},
                                  {QStringLiteral("人気"), Qt::AlignRight | Qt::AlignVCenter},
                                  {QStringLiteral("期待払戻"), Qt::AlignRight | Qt::AlignVCenter},
                                  {QStringLiteral("還元率"), Qt::AlignRight | Qt::AlignVCenter}},
                                 this);
    bestList_ = new ReportList(bestModel_, du.rect(256, 54, 244, 78), QStringLiteral("払戻の多い組み合わせ"), this);
    bestList_->setObjectName(QString::fromLatin1(ids::kValueBestList));
    bestList_->fitColumns({46, 16, 20, 18});
    validation_ = c.label(QString(), 256, 136, 244, 62, ids::kValueValidation, Qt::AlignLeft | Qt::AlignTop);
    validation_->setWordWrap(true);

    c.groupBox(QStringLiteral("払戻重視の予想"), 6, 206, 502, 62, ids::kValueCommandFrame);
    const QString countLabel = QStringLiteral("口数");
    c.label(countLabel, 14, 224, 20, 8);
    ticketCountBox_ =
        c.dropDown({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20")}, 36, 221, 36,
                   ids::kValueTicketCountBox, countLabel);
    const int stored = ticketCountEntry(readIniInt(shell_.settingsFile(), kValueSection, "TicketCount", 10));
    ticketCountBox_->setCurrentIndex(std::max(0, ticketCountBox_->findText(QString::number(stored))));
    predictButton_ =
        c.button(toQString(predictionCaption(PredictionKind::Value)), 80, 218, 100, 22, ids::kValuePredictButton);
    connect(predictButton_, &QPushButton::clicked, this, &CValuePage::predict);
    QLabel* note = c.label(
        toQString(kPayoutCaution) +
            QStringLiteral("当たったときに同じ組み合わせを持つ人が少ない組み合わせほど、払戻は多くなります。必ず含める"
                           "数字・使わない数字は「予想」タブの指定を使います。"),
        188, 218, 312, 46, ids::kValueNote, Qt::AlignLeft | Qt::AlignTop);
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
    bestModel_->setRows({});
    map_->setPopularity({});
    const DrawTable& table = shell_.drawTable();
    if (table.empty()) {
        summary_->setText(QStringLiteral("当せんデータが読み込まれていません。"));
        validation_->clear();
        return;
    }
    working_ = true;
    summary_->setText(QStringLiteral("人気度のモデルを計算しています…"));
    showValidation();
    cache_.prepareInBackground(table);
    if (cache_.ready())
        startOverview();
}

void CValuePage::startOverview() {
    const DrawTable& table = shell_.drawTable();
    const PayoutBasis& basis = cache_.basis(table);
    if (!basis.fitted()) {
        working_ = false;
        summary_->setText(
            QStringLiteral("人気度のモデルを作れませんでした (当せん金のデータが 200 回分以上必要です)。"));
        return;
    }
    const int32_t round = table.back().round + 1;
    auto model = std::make_shared<const PayoutModel>(payoutModelFor(basis, table, round));
    if (worker_.joinable())
        worker_.join();
    const int generation = generation_;
    worker_ = std::jthread([this, model, generation] {
        auto overview = std::make_shared<Overview>();
        overview->round = model->outlook.round;
        overview->expectedSales = model->outlook.expectedSales;
        overview->carryOver = model->outlook.carryOver;
        ValueSearchRequest request;
        request.tickets = kBestShown;
        request.maxShared = 3; // as the value run proposes them
        const ValueSearchResult found = searchBestTickets(*model, request);
        overview->averagePayout = found.averagePayout;
        overview->best = found.tickets;
        overview->numbers = numberPopularity(model->popularity);
        QMetaObject::invokeMethod(
            this,
            [this, overview, generation] {
                if (generation == generation_)
                    showOverview(overview);
            },
            Qt::QueuedConnection);
    });
}

void CValuePage::showOverview(const std::shared_ptr<const Overview>& overview) {
    working_ = false;
    const double price = static_cast<double>(kTicketPrice);
    QString text = QStringLiteral("第%1回の平均的な 1 口: 期待払戻 %2 (還元率 %3%)。")
                       .arg(overview->round)
                       .arg(yen(overview->averagePayout))
                       .arg(overview->averagePayout / price * 100.0, 0, 'f', 1);
    text += QStringLiteral("売上 約 %1 億円").arg(overview->expectedSales / 1e8, 0, 'f', 0);
    text += overview->carryOver > 0
                ? QStringLiteral("、キャリーオーバー %1 と見込みます。").arg(yen(overview->carryOver))
                : QStringLiteral("と見込みます。");
    summary_->setText(text);
    std::vector<QStringList> rows;
    for (const TicketValue& v : overview->best)
        rows.push_back({numbersText(v.numbers), QString::asprintf("×%.2f", v.popularity), yen(v.expectedPayout),
                        QString::asprintf("%.1f%%", v.returnRate * 100.0)});
    bestModel_->setRows(std::move(rows));
    map_->setPopularity(overview->numbers);
}

void CValuePage::showValidation() {
    const PopularityValidation* validation = cache_.validation();
    validation_->setText(validation ? toQString(validationSentence(*validation))
                                    : QStringLiteral("モデルの検証 (見ていない回での当てはまり) を計算しています…"));
}

void CValuePage::predict() {
    PredictionRequest request;
    request.kind = PredictionKind::Value;
    request.ticketCount = ticketCountBox_->currentText().toInt();
    NumberListTexts lists = shell_.numberLists();
    request.includeText = std::move(lists.include);
    request.excludeText = std::move(lists.exclude);
    request.targetRound = shell_.targetRound();
    runPagePrediction(shell_, this, request, [this] {
        const IniEntry count{kValueSection, "TicketCount", std::to_string(ticketCountBox_->currentText().toInt())};
        shell_.savePageSettings([&] { return writeIniValues(shell_.settingsFile(), std::span(&count, 1)); });
    });
}

} // namespace sorabito
