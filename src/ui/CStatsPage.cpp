#include "ui/CStatsPage.h"

#include "data/GameSpec.h"
#include "platform/gui/QtText.h"
#include "service/PageSettings.h"
#include "service/PredictionService.h"
#include "service/StatsReport.h"
#include "ui/ControlIds.h"
#include "ui/PageControls.h"
#include "ui/PagePrediction.h"
#include "ui/ReportList.h"
#include "ui/ShellActions.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <algorithm>

namespace sorabito {

namespace {

// The pair-window entries and the windows they stand for (0: the whole period).
constexpr auto kPairWindows = kLoto6.pairWindowChoices;

struct WeightRow {
    const char* label;
    const char* slider;
    const char* value;
    int top;
};
constexpr std::array<WeightRow, 3> kWeightRows = {{{"出遅れ数字", ids::kGapSlider, ids::kGapValue, 178},
                                                   {"相性ペア", ids::kPairSlider, ids::kPairValue, 198},
                                                   {"空白ゾーン", ids::kZoneSlider, ids::kZoneValue, 218}}};

} // namespace

CStatsPage::CStatsPage(ShellActions& shell, QWidget* parent) : TabPage(parent), shell_(shell) {
    createControls();
    loadSettings();
    updateValueLabels();
    refresh();
}

void CStatsPage::createControls() {
    PageControls c(this, DialogUnits(font()));
    const DialogUnits& du = c.units();

    struct ListFrame {
        const char* caption;
        const char* groupId;
        const char* listId;
        int x;
        int width;
        std::vector<ListColumn> columns;
        std::vector<int> shares;
    };
    const std::array<ListFrame, 3> frames = {{
        {"出遅れ数字 (Z 値が高いほど長く出ていない)",
         ids::kOverdueFrame,
         ids::kOverdueList,
         6,
         166,
         overdueReport({}).table.columns,
         {18, 22, 22, 38}},
        {"相性ペア (同じ回に出やすい 2 数字)",
         ids::kPairFrame,
         ids::kPairList,
         178,
         170,
         pairReport({}, 0, PairListing::Page).table.columns,
         {24, 17, 19, 20, 20}},
        {"空白ゾーン (出ていない数字帯)",
         ids::kZoneFrame,
         ids::kZoneList,
         354,
         154,
         zoneReport({}).table.columns,
         {36, 32, 32}},
    }};
    for (size_t i = 0; i < frames.size(); ++i) {
        const ListFrame& f = frames[i];
        const QString caption = QString::fromUtf8(f.caption);
        c.groupBox(caption, f.x, 2, f.width, 160, f.groupId);
        models_[i] = new ReportModel(f.columns, this);
        // Under the pair list, a line that reads the ★ marks together.
        const int listHeight = f.listId == ids::kPairList ? 112 : 144;
        lists_[i] = new ReportList(models_[i], du.rect(f.x + 6, 13, f.width - 12, listHeight), caption, this);
        lists_[i]->setObjectName(QString::fromLatin1(f.listId));
        lists_[i]->fitColumns(f.shares);
    }
    pairFamilyLabel_ = c.label(QString(), 184, 127, 158, 31, ids::kPairFamilyText, Qt::AlignLeft | Qt::AlignTop);
    pairFamilyLabel_->setWordWrap(true);

    c.groupBox(QStringLiteral("統計予想の設定 (重視度 0～100)"), 6, 166, 502, 102, ids::kStatSettingsFrame);
    for (size_t i = 0; i < kWeightRows.size(); ++i) {
        const WeightRow& row = kWeightRows[i];
        const QString label = QString::fromUtf8(row.label);
        c.label(label, 14, row.top + 4, 50, 8);
        sliders_[i] = c.slider(66, row.top, 150, 16, row.slider, label);
        sliders_[i]->setTickPosition(QSlider::TicksBothSides);
        valueLabels_[i] =
            c.label(QStringLiteral("50"), 220, row.top + 4, 24, 8, row.value, Qt::AlignRight | Qt::AlignVCenter);
        valueLabels_[i]->setAccessibleName(label + QStringLiteral(" の重視度"));
        connect(sliders_[i], &QSlider::valueChanged, this, &CStatsPage::updateValueLabels);
    }

    const QString windowLabel = QStringLiteral("相性の集計期間");
    c.label(windowLabel, 262, 182, 66, 8);
    QStringList windows;
    for (int w : kPairWindows)
        windows << toQString(pairWindowText(w));
    pairWindowBox_ = c.dropDown(windows, 332, 179, 62, ids::kPairWindowBox, windowLabel);
    connect(pairWindowBox_, &QComboBox::currentIndexChanged, this, &CStatsPage::refresh);

    const QString countLabel = QStringLiteral("口数");
    c.label(countLabel, 262, 202, 30, 8);
    QStringList counts;
    for (int32_t n : gameSpec().ticketCountChoices)
        counts << QString::number(n);
    ticketCountBox_ = c.dropDown(counts, 332, 199, 40, ids::kStatTicketCountBox, countLabel);
    predictButton_ = c.button(QStringLiteral("統計予想"), 410, 178, 90, 24, ids::kStatPredictButton);
    connect(predictButton_, &QPushButton::clicked, this, &CStatsPage::predict);

    QLabel* explanation = c.label(
        QStringLiteral(
            "出遅れ数字 (しばらく出ていない数字を Z 値で評価)、相性ペア (同じ回に出やすい 2 数字をカイ二乗で評価)"
            "、空白ゾーン (しばらく 1 個も出ていない数字帯) の 3 つで候補を採点します。必ず含める数字・使わない"
            "数字は「予想」タブの指定を使います。"),
        14, 238, 486, 26, ids::kStatExplanation, Qt::AlignLeft | Qt::AlignTop);
    explanation->setWordWrap(true);
}

void CStatsPage::loadSettings() {
    const StatSettings settings = readStatSettings(shell_.settingsFile());
    const std::array<int, 3> weights = {settings.gapWeight, settings.pairWeight, settings.zoneWeight};
    for (size_t i = 0; i < sliders_.size(); ++i)
        sliders_[i]->setValue(weights[i]);
    const auto window = std::find(kPairWindows.begin(), kPairWindows.end(), settings.pairWindow);
    const QSignalBlocker quiet(pairWindowBox_); // the lists are filled once, after loading
    pairWindowBox_->setCurrentIndex(window != kPairWindows.end() ? static_cast<int>(window - kPairWindows.begin()) : 1);
    ticketCountBox_->setCurrentIndex(std::max(0, ticketCountBox_->findText(QString::number(settings.ticketCount))));
}

void CStatsPage::saveSettings() const {
    const StatWeights weights = currentWeights();
    StatSettings settings;
    settings.gapWeight = weights.gapWeight;
    settings.pairWeight = weights.pairWeight;
    settings.zoneWeight = weights.zoneWeight;
    settings.pairWindow = weights.pairWindow;
    settings.ticketCount = ticketCountBox_->currentText().toInt();
    shell_.savePageSettings([&] { return writeStatSettings(shell_.settingsFile(), settings); });
}

StatWeights CStatsPage::currentWeights() const {
    const int entry = pairWindowBox_->currentIndex();
    const int window = entry >= 0 && entry < static_cast<int>(kPairWindows.size())
                           ? kPairWindows[static_cast<size_t>(entry)]
                           : defaultPairWindow();
    return {sliders_[0]->value(), sliders_[1]->value(), sliders_[2]->value(), window};
}

void CStatsPage::updateValueLabels() {
    for (size_t i = 0; i < sliders_.size(); ++i)
        valueLabels_[i]->setText(QString::number(sliders_[i]->value()));
}

void CStatsPage::refresh() {
    const DrawTable& table = shell_.drawTable();
    models_[0]->setTable(overdueReport(table).table);
    PairReport pairs = pairReport(table, currentWeights().pairWindow, PairListing::Page);
    models_[1]->setTable(std::move(pairs.table));
    // A count keeps its unit and its 約 on its line ("約 24 組", "5 %").
    pairFamilyLabel_->setText(toQString(pairs.familyLine)
                                  .replace(QStringLiteral(" 組"), QStringLiteral("\u00a0組"))
                                  .replace(QStringLiteral("約 "), QStringLiteral("約\u00a0"))
                                  .replace(QStringLiteral(" %"), QStringLiteral("\u00a0%")));
    models_[2]->setTable(zoneReport(table).table);
}

void CStatsPage::showEvent(QShowEvent* event) {
    predictButton_->setDefault(true);
    TabPage::showEvent(event);
}

void CStatsPage::predict() {
    PredictionRequest request;
    request.kind = PredictionKind::Statistical;
    request.statWeights = currentWeights();
    request.ticketCount = ticketCountBox_->currentText().toInt();
    // The lists typed on the predict page apply to this prediction too.
    NumberListTexts lists = shell_.numberLists();
    request.includeText = std::move(lists.include);
    request.excludeText = std::move(lists.exclude);
    request.targetRound = shell_.targetRound();
    runPagePrediction(shell_, this, request, [this] { saveSettings(); });
}

} // namespace sorabito
