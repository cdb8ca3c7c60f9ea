#include "ui/CPredictPage.h"

#include "data/Format.h"
#include "data/GameSpec.h"
#include "platform/gui/DesktopServices.h"
#include "platform/gui/QtText.h"
#include "service/PageSettings.h"
#include "service/PredictionService.h"
#include "service/TheoryHelpText.h"
#include "service/TrendReport.h"
#include "ui/ControlIds.h"
#include "ui/PageControls.h"
#include "ui/PagePrediction.h"
#include "ui/ShellActions.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <algorithm>

namespace sorabito {

namespace {

// The theory rows of the weights frame: label, slider and value label numbers, top of the row.
struct WeightRow {
    const char* label;
    const char* slider;
    const char* value;
    int top;
};
constexpr std::array<WeightRow, 5> kWeightRows = {{{"ホット&コールド", ids::kHotColdSlider, ids::kHotColdValue, 16},
                                                   {"奇数と偶数の偏り", ids::kOddEvenSlider, ids::kOddEvenValue, 38},
                                                   {"大小の偏り", ids::kHighLowSlider, ids::kHighLowValue, 60},
                                                   {"合計の偏り", ids::kSumSlider, ids::kSumValue, 82},
                                                   {"末尾の偏り", ids::kTailSlider, ids::kTailValue, 104}}};

// The drop-down's entry of a hot window: the entries run from the shortest window to the longest.
int hotWindowEntry(int window) {
    const GameSpec& spec = gameSpec();
    return std::clamp(window, spec.hotWindowMin, spec.hotWindowMax) - spec.hotWindowMin;
}

} // namespace

CPredictPage::CPredictPage(ShellActions& shell, QWidget* parent) : TabPage(parent), shell_(shell) {
    createControls();
    loadSettings();
    updateValueLabels();
    refreshTrendReport();
}

void CPredictPage::createControls() {
    PageControls c(this, DialogUnits(font()));
    c.groupBox(QStringLiteral("5 つの理論の重視度 (0～100)"), 6, 4, 302, 148, ids::kWeightsFrame);
    for (size_t i = 0; i < kWeightRows.size(); ++i) {
        const WeightRow& row = kWeightRows[i];
        const QString label = QString::fromUtf8(row.label);
        c.label(label, 14, row.top + 5, 88, 8);
        sliders_[i] = c.slider(104, row.top, 170, 18, row.slider, label);
        valueLabels_[i] =
            c.label(QStringLiteral("50"), 276, row.top + 5, 24, 8, row.value, Qt::AlignRight | Qt::AlignVCenter);
        valueLabels_[i]->setAccessibleName(label + QStringLiteral(" の重視度"));
        connect(sliders_[i], &QSlider::valueChanged, this, &CPredictPage::updateValueLabels);
    }

    const QString hotWindowLabel = QStringLiteral("直近の回数 (ホット&コールド・末尾)");
    c.label(hotWindowLabel, 14, 131, 130, 8);
    QStringList windows;
    for (int w = gameSpec().hotWindowMin; w <= gameSpec().hotWindowMax; ++w)
        windows << QString::number(w);
    hotWindowBox_ = c.dropDown(windows, 146, 128, 40, ids::kHotWindowBox, hotWindowLabel);
    connect(hotWindowBox_, &QComboBox::currentIndexChanged, this, &CPredictPage::refreshTrendReport);
    QPushButton* theoryButton = c.button(QStringLiteral("理論について"), 232, 127, 68, 14, ids::kTheoryHelpButton);
    connect(theoryButton, &QPushButton::clicked, this, &CPredictPage::explainTheories);

    c.groupBox(QStringLiteral("数字の指定 (カンマ区切り、省略可)"), 6, 156, 302, 46, ids::kNumberListsFrame);
    const QString includeLabel = toQString(formatText("必ず含める数字 (%d 個まで)", gameSpec().pickCount));
    c.label(includeLabel, 14, 170, 130, 8, ids::kIncludeLabel);
    includeBox_ = c.edit(14, 181, 136, 13, ids::kIncludeBox, includeLabel);
    const QString excludeLabel = QStringLiteral("使わない数字");
    c.label(excludeLabel, 160, 170, 130, 8);
    excludeBox_ = c.edit(160, 181, 140, 13, ids::kExcludeBox, excludeLabel);

    const QString countLabel = QStringLiteral("口数");
    c.label(countLabel, 14, 218, 20, 8);
    QStringList counts;
    for (int32_t n : gameSpec().ticketCountChoices)
        counts << QString::number(n);
    ticketCountBox_ = c.dropDown(counts, 36, 215, 36, ids::kTicketCountBox, countLabel);
    predictButton_ = c.button(QStringLiteral("パラメーターで予想"), 84, 210, 96, 22, ids::kPredictButton);
    predictButton_->setDefault(true);
    connect(predictButton_, &QPushButton::clicked, this, [this] { predict(PredictionKind::Parameter); });
    QPushButton* autoButton = c.button(QStringLiteral("おまかせ予想"), 186, 210, 56, 22, ids::kAutoPredictButton);
    connect(autoButton, &QPushButton::clicked, this, [this] { predict(PredictionKind::Automatic); });
    previousButton_ = c.button(QStringLiteral("直前の予想"), 248, 210, 56, 22, ids::kPreviousPredictionButton);
    connect(previousButton_, &QPushButton::clicked, this, &CPredictPage::showPreviousPrediction);

    const QString reportCaption = QStringLiteral("現在の傾向 (当せんデータの集計)");
    c.groupBox(reportCaption, 314, 4, 194, 264, ids::kTrendFrame);
    trendReport_ = new QPlainTextEdit(this);
    trendReport_->setObjectName(QString::fromLatin1(ids::kTrendReport));
    trendReport_->setGeometry(c.units().rect(320, 16, 182, 246));
    trendReport_->setReadOnly(true);
    trendReport_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // long lines wrap, as in the edit box
    trendReport_->setAccessibleName(reportCaption);
}

void CPredictPage::loadSettings() {
    const PredictSettings settings = readPredictSettings(shell_.settingsFile());
    showWeights(settings.weights);
    ticketCountBox_->setCurrentIndex(std::max(0, ticketCountBox_->findText(QString::number(settings.ticketCount))));
    includeBox_->setText(toQString(settings.include));
    excludeBox_->setText(toQString(settings.exclude));
}

void CPredictPage::saveSettings() const {
    PredictSettings settings;
    settings.weights = currentWeights();
    settings.ticketCount = ticketCountBox_->currentText().toInt();
    settings.include = includeBox_->text().toStdString();
    settings.exclude = excludeBox_->text().toStdString();
    shell_.savePageSettings([&] { return writePredictSettings(shell_.settingsFile(), settings); });
}

TheoryWeights CPredictPage::currentWeights() const {
    const int entry = hotWindowBox_->currentIndex();
    return {sliders_[0]->value(), sliders_[1]->value(),
            sliders_[2]->value(), sliders_[3]->value(),
            sliders_[4]->value(), entry >= 0 ? entry + gameSpec().hotWindowMin : gameSpec().defaultHotWindow};
}

void CPredictPage::showWeights(const TheoryWeights& weights) {
    const std::array<int, 5> values = {weights.hotCold, weights.oddEven, weights.highLow, weights.sum, weights.tail};
    for (size_t i = 0; i < sliders_.size(); ++i)
        sliders_[i]->setValue(values[i]);
    const QSignalBlocker quiet(hotWindowBox_); // the caller refreshes the report once
    hotWindowBox_->setCurrentIndex(hotWindowEntry(weights.hotWindow));
    updateValueLabels();
}

void CPredictPage::updateValueLabels() {
    for (size_t i = 0; i < sliders_.size(); ++i)
        valueLabels_[i]->setText(QString::number(sliders_[i]->value()));
}

void CPredictPage::refresh() {
    refreshTrendReport();
}

void CPredictPage::refreshTrendReport() {
    QString text = toQString(buildTrendReport(shell_.drawTable(), currentWeights().hotWindow));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    trendReport_->setPlainText(text);
}

void CPredictPage::setPreviousPredictionEnabled(bool enabled) {
    previousButton_->setEnabled(enabled);
}

void CPredictPage::focusListBox(NumberListBox which) {
    QLineEdit* box = which == NumberListBox::Exclude ? excludeBox_ : includeBox_;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

NumberListTexts CPredictPage::numberLists() const {
    return {includeBox_->text().toStdString(), excludeBox_->text().toStdString()};
}

void CPredictPage::showEvent(QShowEvent* event) {
    // Enter on this page runs the parameter prediction; each page makes its own command the default.
    predictButton_->setDefault(true);
    TabPage::showEvent(event);
}

int CPredictPage::ticketCount() const {
    return ticketCountBox_->currentText().toInt();
}

void CPredictPage::predict(PredictionKind kind) {
    PredictionRequest request;
    request.kind = kind;
    request.weights = currentWeights();
    request.ticketCount = ticketCount();
    NumberListTexts lists = shell_.numberLists();
    request.includeText = std::move(lists.include);
    request.excludeText = std::move(lists.exclude);
    request.targetRound = shell_.targetRound();
    runPagePrediction(
        shell_, this, request, [this] { saveSettings(); },
        [this](const TheoryWeights& weights) {
            showWeights(weights);
            refreshTrendReport();
        });
}

void CPredictPage::showPreviousPrediction() {
    const HistoryList& history = shell_.historyList();
    if (history.empty())
        return;
    shell_.showHistoryGroup(history.back().groupId);
}

void CPredictPage::explainTheories() {
    desktopServices().showMessage(this, toQString(theoryHelpText(shell_.drawTable())),
                                  QStringLiteral("5 つの理論について"), MessageIcon::Information, MessageButtons::Ok);
}

} // namespace sorabito
