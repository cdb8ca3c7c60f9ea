#include "ui/CEvidenceDialog.h"

#include "data/Format.h"
#include "evidence/BacktestText.h"
#include "evidence/HistoryValuation.h"
#include "history/HistoryMatching.h"
#include "platform/gui/DesktopServices.h"
#include "platform/gui/QtText.h"
#include "service/PageSettings.h"
#include "theory/RunSeed.h"
#include "ui/EvidenceChartViews.h"
#include "ui/EvidenceTables.h"
#include "ui/Palette.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace sorabito {

namespace {

const char* const kCaption = "予想方法の検証";

QLabel* bodyText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, palette::kBodyText);
    label->setPalette(pal);
    return label;
}

// In place of a chart when the charts library is missing: the tables above still say everything.
QWidget* missingChart(const QString& objectName, QWidget* parent) {
    auto* label = bodyText(QStringLiteral("グラフの部品 (libsorabito-l6-charts.so) が見つからないため、"
                                          "グラフは表示できません。"),
                           parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

CEvidenceDialog::CEvidenceDialog(DrawTable table, const HistoryList& history, const BacktestRequest& defaults,
                                 QWidget* parent)
    : QDialog(parent), table_(std::move(table)), defaults_(defaults) {
    setWindowTitle(QString::fromUtf8(kCaption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, palette::kCardFill);
    setPalette(pal);
    setAutoFillBackground(true);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("evidenceTabs"));
    tabs_->addTab(createBacktestTab(), QStringLiteral("予想方法の検証"));
    tabs_->addTab(createHistoryTab(history), QStringLiteral("記録した予想の成績"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(tabs_);
    resize(1040, 860);
}

CEvidenceDialog::~CEvidenceDialog() {
    worker_.request_stop();
    if (worker_.joinable())
        worker_.join();
}

BacktestRequest CEvidenceDialog::requestFromSettings(const std::string& settingsPath) {
    return backtestRequestFrom(readPredictSettings(settingsPath), readStatSettings(settingsPath));
}

QWidget* CEvidenceDialog::createBacktestTab() {
    auto* page = new QWidget(tabs_);
    auto* layout = new QVBoxLayout(page);

    auto* controls = new QHBoxLayout;
    controls->addWidget(bodyText(QStringLiteral("検証する回数"), page));
    roundsBox_ = new QSpinBox(page);
    roundsBox_->setObjectName(QStringLiteral("roundsBox"));
    roundsBox_->setRange(1, 5000);
    roundsBox_->setValue(kBacktestDefaultRounds);
    controls->addWidget(roundsBox_);
    controls->addWidget(bodyText(QStringLiteral("1 回の口数"), page));
    ticketsBox_ = new QSpinBox(page);
    ticketsBox_->setObjectName(QStringLiteral("ticketsBox"));
    ticketsBox_->setRange(1, kBacktestMaxTickets);
    ticketsBox_->setValue(defaults_.ticketsPerRound);
    controls->addWidget(ticketsBox_);
    controls->addWidget(bodyText(QStringLiteral("乱数の種"), page));
    seedBox_ = new QLineEdit(page);
    seedBox_->setObjectName(QStringLiteral("seedBox"));
    seedBox_->setPlaceholderText(QStringLiteral("空欄なら毎回ちがう種"));
    seedBox_->setMaximumWidth(150);
    controls->addWidget(seedBox_);
    startButton_ = new QPushButton(QStringLiteral("検証する"), page);
    startButton_->setObjectName(QStringLiteral("startButton"));
    connect(startButton_, &QPushButton::clicked, this, &CEvidenceDialog::start);
    controls->addWidget(startButton_);
    cancelButton_ = new QPushButton(QStringLiteral("中止"), page);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setEnabled(false);
    connect(cancelButton_, &QPushButton::clicked, this, &CEvidenceDialog::cancel);
    controls->addWidget(cancelButton_);
    controls->addStretch();
    layout->addLayout(controls);

    auto* progressRow = new QHBoxLayout;
    progress_ = new QProgressBar(page);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setMaximumWidth(260);
    progressRow->addWidget(progress_);
    status_ = bodyText(QStringLiteral("各方法を、検証する回より前の当せんデータだけで予想させ、その回の当せん数字と"
                                      "公表された当せん金で数えます。比較用にランダムな口も同じ数だけ加えます。"),
                       page);
    status_->setObjectName(QStringLiteral("status"));
    progressRow->addWidget(status_, 1);
    layout->addLayout(progressRow);

    auto* notice = bodyText(toQString(independenceNotice()), page);
    notice->setObjectName(QStringLiteral("independenceNotice"));
    QFont bold = notice->font();
    bold.setBold(true);
    notice->setFont(bold);
    layout->addWidget(notice);

    methodTable_ = new QTableWidget(page);
    methodTable_->setObjectName(QStringLiteral("methodTable"));
    QStringList titles{QStringLiteral("予想方法")};
    titles << tallyColumnTitles() << QStringLiteral("平均一致数 (95%区間)") << QStringLiteral("p値");
    setUpReportTable(methodTable_, titles);
    methodTable_->setFixedHeight(methodTable_->verticalHeader()->defaultSectionSize() * 4 +
                                 methodTable_->horizontalHeader()->sizeHint().height() +
                                 2 * methodTable_->frameWidth() + 2);
    layout->addWidget(methodTable_);

    verdicts_ = bodyText(QString(), page);
    verdicts_->setObjectName(QStringLiteral("verdicts"));
    verdicts_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    layout->addWidget(verdicts_);

    auto* charts = new QHBoxLayout;
    EvidenceChartViews* views = evidenceChartViews();
    returnView_ = views ? views->createView(QStringLiteral("returnChart"), page)
                        : missingChart(QStringLiteral("returnChart"), page);
    matchesView_ = views ? views->createView(QStringLiteral("matchesChart"), page)
                         : missingChart(QStringLiteral("matchesChart"), page);
    returnView_->setMinimumHeight(320);
    matchesView_->setMinimumHeight(320);
    charts->addWidget(returnView_, 1);
    charts->addWidget(matchesView_, 1);
    layout->addLayout(charts, 1);
    return page;
}

QWidget* CEvidenceDialog::createHistoryTab(const HistoryList& history) {
    auto* page = new QWidget(tabs_);
    auto* layout = new QVBoxLayout(page);
    const HistoryValuation valuation = valueHistory(history, table_);

    layout->addWidget(bodyText(QStringLiteral("記録した予想のうち、抽せん済みの回のものを、その回に公表された当せん金で"
                                              "数えました (1 口 200 円)。"),
                               page));
    historyTable_ = new QTableWidget(page);
    historyTable_->setObjectName(QStringLiteral("historyTable"));
    QStringList titles{QStringLiteral("予想の種類")};
    titles << tallyColumnTitles();
    setUpReportTable(historyTable_, titles);
    for (const ModeValuation& mode : valuation.modes)
        addReportRow(historyTable_, QStringList{toQString(modeDisplayName(mode.mode))} << tallyCells(mode.tally), 1);
    addReportRow(historyTable_, QStringList{QStringLiteral("合計")} << tallyCells(valuation.total), 1);
    historyTable_->resizeColumnsToContents();
    historyTable_->setColumnWidth(0, std::max(historyTable_->columnWidth(0), 160));
    historyTable_->setCurrentCell(-1, -1);
    historyTable_->setFixedHeight(historyTable_->verticalHeader()->defaultSectionSize() * historyTable_->rowCount() +
                                  historyTable_->horizontalHeader()->sizeHint().height() +
                                  2 * historyTable_->frameWidth() + 2);
    layout->addWidget(historyTable_);

    QString note = QStringLiteral("その回にその等級の当せん者がいなかった当たりは、金額が公表されていないため"
                                  "「金額不明」として別に数え、当せん金には入れていません。");
    if (valuation.undrawnTickets > 0)
        note += QString::asprintf("まだ抽せんされていない回などの予想 %lld 口は含みません。",
                                  static_cast<long long>(valuation.undrawnTickets));
    historyNote_ = bodyText(note, page);
    historyNote_->setObjectName(QStringLiteral("historyNote"));
    layout->addWidget(historyNote_);
    layout->addWidget(bodyText(toQString(independenceNotice()), page));
    layout->addStretch(1);
    return page;
}

void CEvidenceDialog::start() {
    if (running())
        return;
    BacktestRequest request = defaults_;
    const QString seedText = seedBox_->text().trimmed();
    if (seedText.isEmpty()) {
        request.seed = freshRunSeed();
    } else {
        bool ok = false;
        const qulonglong seed = seedText.toULongLong(&ok);
        if (!ok || seed > std::numeric_limits<uint32_t>::max()) {
            desktopServices().showMessage(this, QStringLiteral("乱数の種は 0〜4294967295 の整数で入力してください。"),
                                          QString::fromUtf8(kCaption), MessageIcon::Warning, MessageButtons::Ok);
            seedBox_->setFocus();
            seedBox_->selectAll();
            return;
        }
        request.seed = static_cast<uint32_t>(seed);
    }
    request.ticketsPerRound = ticketsBox_->value();
    // The newest rounds that have enough draws before them; the engine refuses a table too short for any.
    const size_t earliest = kBacktestEarlierDraws;
    if (table_.size() > earliest) {
        const size_t wanted = static_cast<size_t>(roundsBox_->value());
        request.fromRound = table_[std::max(earliest, table_.size() - std::min(wanted, table_.size()))].round;
    }
    request.toRound = 0;

    finished_ = false;
    setRunning(true);
    progress_->setRange(0, 1);
    progress_->setValue(0);
    status_->setText(QStringLiteral("検証しています…"));
    worker_ = std::jthread([this, request](std::stop_token stop) {
        const auto progress = [this](int done, int total) {
            QMetaObject::invokeMethod(
                this, [this, done, total] { onProgress(done, total); }, Qt::QueuedConnection);
        };
        auto result = std::make_shared<const BacktestResult>(runBacktest(table_, request, progress, stop));
        QMetaObject::invokeMethod(
            this, [this, result] { onFinished(result); }, Qt::QueuedConnection);
    });
}

void CEvidenceDialog::cancel() {
    if (!running())
        return;
    worker_.request_stop();
    cancelButton_->setEnabled(false);
    status_->setText(QStringLiteral("中止しています…"));
}

void CEvidenceDialog::onProgress(int done, int total) {
    if (finished_)
        return;
    progress_->setRange(0, total);
    progress_->setValue(done);
}

void CEvidenceDialog::onFinished(std::shared_ptr<const BacktestResult> result) {
    finished_ = true;
    if (worker_.joinable())
        worker_.join();
    setRunning(false);
    if (result->problem != BacktestProblem::None) {
        status_->setText(QString());
        const MessageIcon icon =
            result->problem == BacktestProblem::TooFewDraws ? MessageIcon::Error : MessageIcon::Warning;
        desktopServices().showMessage(this, toQString(backtestProblemText(result->problem, table_)),
                                      QString::fromUtf8(kCaption), icon, MessageButtons::Ok);
        return;
    }
    if (result->cancelled) {
        status_->setText(QStringLiteral("中止しました。"));
        return;
    }
    progress_->setValue(progress_->maximum());
    showResult(*result);
}

void CEvidenceDialog::showResult(const BacktestResult& result) {
    status_->setText(QString::asprintf("第 %d 回〜第 %d 回の %d 回分を、各回より前のデータだけで予想しました "
                                       "(各方法 1 回 %d 口、乱数の種 %u)。",
                                       result.fromRound, result.toRound, static_cast<int>(result.testedRounds.size()),
                                       result.ticketsPerRound, result.seed));
    methodTable_->setRowCount(0);
    for (const MethodSummary& m : result.methods) {
        QStringList cells{toQString(backtestMethodName(m.method))};
        cells << tallyCells(m.tally) << toQString(matchIntervalText(m))
              << (m.pValueVsRandom ? toQString(pValueText(*m.pValueVsRandom)) : QStringLiteral("-"));
        addReportRow(methodTable_, cells, 1);
    }
    methodTable_->resizeColumnsToContents();

    QStringList lines;
    for (const MethodSummary& m : result.methods) {
        if (m.pValueVsRandom)
            lines << toQString(verdictText(m, result.methods.back()));
    }
    lines << QStringLiteral("ランダムに買ったときの期待値は 1 口あたり %1 個の一致 (36/43)、当せん確率は %2 です。")
                 .arg(QString::number(result.odds.meanMatches, 'f', 3), toQString(tierOddsText(result.odds)))
          << QStringLiteral(
                 "(p値は 1 口あたりの一致数をランダムな口と比べた Welch の t 検定、両側。区間は正規近似の 95%。)");
    verdicts_->setText(lines.join(QLatin1Char('\n')));
    // A wrapped label does not ask its layout for the height of its lines, so it is given them.
    verdicts_->setMinimumHeight(verdicts_->heightForWidth(std::max(verdicts_->width(), 600)));

    if (EvidenceChartViews* views = evidenceChartViews()) {
        QStringList names;
        for (const MethodSummary& m : result.methods)
            names << toQString(backtestMethodName(m.method));
        views->showCumulativeReturn(returnView_, result, names);
        views->showMeanMatches(matchesView_, result, names);
    }
}

void CEvidenceDialog::setRunning(bool running) {
    startButton_->setEnabled(!running);
    cancelButton_->setEnabled(running);
    roundsBox_->setEnabled(!running);
    ticketsBox_->setEnabled(!running);
    seedBox_->setEnabled(!running);
}

void CEvidenceDialog::closeEvent(QCloseEvent* event) {
    // A run left behind would keep working on a window that is gone.
    worker_.request_stop();
    if (worker_.joinable())
        worker_.join();
    finished_ = true;
    setRunning(false);
    QDialog::closeEvent(event);
}

} // namespace sorabito
