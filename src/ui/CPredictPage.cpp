#include "ui/CPredictPage.h"

#include "app/CSampleThreadDlg.h"
#include "data/GameSpec.h"
#include "platform/Paths.h"
#include "platform/gui/DesktopServices.h"
#include "service/PageSettings.h"
#include "service/PredictionService.h"
#include "theory/TheoryHelpText.h"
#include "theory/TrendReport.h"
#include "ui/PageControls.h"
#include "ui/PagePrediction.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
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
constexpr std::array<WeightRow, 5> kWeightRows = {{{"ホット&コールド", "1038", "1043", 16},
                                                   {"奇数と偶数の偏り", "1039", "1044", 38},
                                                   {"大小の偏り", "1040", "1045", 60},
                                                   {"合計の偏り", "1041", "1046", 82},
                                                   {"末尾の偏り", "1042", "1047", 104}}};

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int hotWindowEntry(int window) {
    return std::min(std::max(window - 5, 0), 15);
}

} // namespace

CPredictPage::CPredictPage(CSampleThreadDlg& mainWindow, QWidget* parent) : TabPage(parent), mainWindow_(mainWindow) {
    createControls();
    loadSettings();
    updateValueLabels();
    refreshTrendReport();
}

void CPredictPage::createControls() {
    PageControls c(this, DialogUnits(font()));
    c.groupBox(QStringLiteral("5 つの理論の重視度 (0～100)"), 6, 4, 302, 148, "1056");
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
    hotWindowBox_ = c.dropDown(windows, 146, 128, 40, "1048", hotWindowLabel);
    connect(hotWindowBox_, &QComboBox::currentIndexChanged, this, &CPredictPage::refreshTrendReport);
    QPushButton* theoryButton = c.button(QStringLiteral("理論について"), 232, 127, 68, 14, "1055");
    connect(theoryButton, &QPushButton::clicked, this, &CPredictPage::explainTheories);

    c.groupBox(QStringLiteral("数字の指定 (カンマ区切り、省略可)"), 6, 156, 302, 46, "1057");
    const QString includeLabel = QString::asprintf("必ず含める数字 (%d 個まで)", gameSpec().pickCount);
    c.label(includeLabel, 14, 170, 130, 8, "1089");
    includeBox_ = c.edit(14, 181, 136, 13, "1050", includeLabel);
    const QString excludeLabel = QStringLiteral("使わない数字");
    c.label(excludeLabel, 160, 170, 130, 8);
    excludeBox_ = c.edit(160, 181, 140, 13, "1051", excludeLabel);

    const QString countLabel = QStringLiteral("口数");
    c.label(countLabel, 14, 218, 20, 8);
    QStringList counts;
    for (int32_t n : gameSpec().ticketCountChoices)
        counts << QString::number(n);
    ticketCountBox_ = c.dropDown(counts, 36, 215, 36, "1049", countLabel);
    predictButton_ = c.button(QStringLiteral("パラメーターで予想"), 84, 210, 96, 22, "1052");
    predictButton_->setDefault(true);
    connect(predictButton_, &QPushButton::clicked, this, [this] { predict(PredictionKind::Parameter); });
    QPushButton* autoButton = c.button(QStringLiteral("おまかせ予想"), 186, 210, 56, 22, "1053");
    connect(autoButton, &QPushButton::clicked, this, [this] { predict(PredictionKind::Automatic); });
    previousButton_ = c.button(QStringLiteral("直前の予想"), 248, 210, 56, 22, "1054");
    connect(previousButton_, &QPushButton::clicked, this, &CPredictPage::showPreviousPrediction);

    const QString reportCaption = QStringLiteral("現在の傾向 (当せんデータの集計)");
    c.groupBox(reportCaption, 314, 4, 194, 264, "1058");
    trendReport_ = new QPlainTextEdit(this);
    trendReport_->setObjectName(QStringLiteral("1059"));
    trendReport_->setGeometry(c.units().rect(320, 16, 182, 246));
    trendReport_->setReadOnly(true);
    trendReport_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // long lines wrap, as in the edit box
    trendReport_->setAccessibleName(reportCaption);
}

void CPredictPage::loadSettings() {
    const PredictSettings settings = readPredictSettings(settingsFilePathIn(mainWindow_.folder()));
    showWeights(settings.weights);
    ticketCountBox_->setCurrentIndex(std::max(0, ticketCountBox_->findText(QString::number(settings.ticketCount))));
    includeBox_->setText(utf8(settings.include));
    excludeBox_->setText(utf8(settings.exclude));
}

void CPredictPage::saveSettings() const {
    PredictSettings settings;
    settings.weights = currentWeights();
    settings.ticketCount = ticketCountBox_->currentText().toInt();
    settings.include = includeBox_->text().toStdString();
    settings.exclude = excludeBox_->text().toStdString();
    writePredictSettings(settingsFilePathIn(mainWindow_.folder()), settings);
}

TheoryWeights CPredictPage::currentWeights() const {
    const int entry = hotWindowBox_->currentIndex();
    return {sliders_[0]->value(), sliders_[1]->value(), sliders_[2]->value(),
            sliders_[3]->value(), sliders_[4]->value(), entry >= 0 ? entry + 5 : 10};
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
    QString text = utf8(buildTrendReport(mainWindow_.drawTable(), currentWeights().hotWindow));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    trendReport_->setPlainText(text);
}

void CPredictPage::setPreviousPredictionEnabled(bool enabled) {
    previousButton_->setEnabled(enabled);
}

void CPredictPage::focusListBox(int field) {
    mainWindow_.tabs()->setCurrentWidget(this);
    QLineEdit* box = field == 2 ? excludeBox_ : includeBox_;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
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
    request.includeText = includeBox_->text().toStdString();
    request.excludeText = excludeBox_->text().toStdString();
    request.targetRound = mainWindow_.targetRound();
    runPagePrediction(
        mainWindow_, this, request, [this] { saveSettings(); },
        [this](const TheoryWeights& weights) {
            showWeights(weights);
            refreshTrendReport();
        });
}

void CPredictPage::showPreviousPrediction() {
    const HistoryList& history = mainWindow_.historyList();
    if (history.empty())
        return;
    mainWindow_.showHistoryGroup(history.back().groupId);
}

void CPredictPage::explainTheories() {
    desktopServices().showMessage(this, utf8(theoryHelpText(mainWindow_.drawTable())),
                                  QStringLiteral("5 つの理論について"), MessageIcon::Information, MessageButtons::Ok);
}

} // namespace sorabito
