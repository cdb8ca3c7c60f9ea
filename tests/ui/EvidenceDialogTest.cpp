#include "RecordingServices.h"
#include "ShellFixture.h"
#include "data/DrawDatabaseFile.h"
#include "support/DrawTables.h"
#include "ui/CEvidenceDialog.h"
#include "ui/CSampleThreadDlg.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

namespace sorabito {
namespace {

using testing::makeDraw;
using testing::randomDrawTable;

template <typename T> T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QString cell(QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

class EvidenceDialogTest : public ::testing::Test {
protected:
    test::RecordingServices services;

    static void setUp(CEvidenceDialog& dialog, int rounds, int tickets, const QString& seed) {
        auto* roundsBox = child<QSpinBox>(dialog, "roundsBox");
        roundsBox->setValue(rounds);
        child<QSpinBox>(dialog, "ticketsBox")->setValue(tickets);
        QLineEdit* seedBox = child<QLineEdit>(dialog, "seedBox");
        seedBox->clear();
        QTest::keyClicks(seedBox, seed);
    }
};

TEST_F(EvidenceDialogTest, ARunFillsTheTableAndBothCharts) {
    CEvidenceDialog dialog(randomDrawTable(130, 1), {}, BacktestRequest{});
    dialog.show();
    setUp(dialog, 20, 2, QStringLiteral("7"));
    auto* start = child<QPushButton>(dialog, "startButton");
    auto* table = child<QTableWidget>(dialog, "methodTable");
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_FALSE(start->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled() && table->rowCount() == 4, 60000);

    const QStringList names{QStringLiteral("パラメーターで予想"), QStringLiteral("おまかせ予想"),
                            QStringLiteral("統計予想"), QStringLiteral("ランダム (比較用)")};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(cell(table, row, 0), names[row]);
        EXPECT_EQ(cell(table, row, 1), QStringLiteral("40")); // 20 rounds x 2 tickets
        EXPECT_EQ(cell(table, row, 2), QStringLiteral("8,000円"));
        EXPECT_EQ(cell(table, row, 12).startsWith(QStringLiteral("p ")), row < 3) << row;
    }
    auto* progress = child<QProgressBar>(dialog, "progress");
    EXPECT_EQ(progress->maximum(), 20);
    EXPECT_EQ(progress->value(), 20);
    EXPECT_TRUE(child<QLabel>(dialog, "status")->text().contains(QStringLiteral("第 111 回〜第 130 回の 20 回分")));
    EXPECT_TRUE(child<QLabel>(dialog, "verdicts")->text().contains(QStringLiteral("統計予想: ")));
    EXPECT_TRUE(child<QLabel>(dialog, "independenceNotice")->text().contains(QStringLiteral("確率を変えられません")));

    QChart* returns = child<QChartView>(dialog, "returnChart")->chart();
    ASSERT_EQ(returns->series().size(), 4);
    EXPECT_EQ(returns->series().back()->name(), names[3]);
    QChart* matches = child<QChartView>(dialog, "matchesChart")->chart();
    EXPECT_EQ(matches->series().front()->name(), QStringLiteral("ランダムに買ったときの期待値 (36/43)"));

    // The same seed again gives the same figures.
    const QString first = cell(table, 2, 3) + cell(table, 2, 11);
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), 60000);
    EXPECT_EQ(cell(table, 2, 3) + cell(table, 2, 11), first);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(EvidenceDialogTest, CancelStopsTheRunAndSaysSo) {
    CEvidenceDialog dialog(randomDrawTable(400, 2), {}, BacktestRequest{});
    dialog.show();
    setUp(dialog, 300, 5, QStringLiteral("1"));
    auto* start = child<QPushButton>(dialog, "startButton");
    auto* cancel = child<QPushButton>(dialog, "cancelButton");
    EXPECT_FALSE(cancel->isEnabled());
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_TRUE(dialog.running());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(dialog, "status")->text(), QStringLiteral("中止しました。"), 10000);
    EXPECT_FALSE(dialog.running());
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_EQ(child<QTableWidget>(dialog, "methodTable")->rowCount(), 0);
    EXPECT_LT(child<QProgressBar>(dialog, "progress")->value(), 300);
}

TEST_F(EvidenceDialogTest, RefusalsAndBadSeedsAreReportedInBoxes) {
    CEvidenceDialog short_(randomDrawTable(100, 3), {}, BacktestRequest{});
    short_.show();
    QTest::mouseClick(child<QPushButton>(short_, "startButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(services.messages.size(), size_t{1}, 10000);
    EXPECT_EQ(services.messages[0].caption, QStringLiteral("予想方法の検証"));
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(services.messages[0].text.contains(QStringLiteral("101 回分以上必要です (現在 100 回分)")));
    EXPECT_TRUE(services.messages[0].owned);

    CEvidenceDialog dialog(randomDrawTable(120, 3), {}, BacktestRequest{});
    dialog.show();
    setUp(dialog, 10, 1, QStringLiteral("4294967296"));
    QTest::mouseClick(child<QPushButton>(dialog, "startButton"), Qt::LeftButton);
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].icon, MessageIcon::Warning);
    EXPECT_TRUE(services.messages[1].text.contains(QStringLiteral("0〜4294967295")));
    EXPECT_FALSE(dialog.running());
}

HistoryEntry entry(int32_t round, const char* mode, std::array<int32_t, 6> numbers) {
    HistoryEntry e;
    e.groupId = "20240101120000";
    e.round = round;
    e.mode = mode;
    std::copy(numbers.begin(), numbers.end(), e.numbers.begin());
    return e;
}

TEST_F(EvidenceDialogTest, SecondTabValuesTheRecordedTicketsWithTheRealPayouts) {
    DrawTable table{makeDraw(9, {1, 2, 3, 4, 5, 6}, 7), makeDraw(10, {3, 8, 15, 22, 31, 40}, 27)};
    table[0].tierWinners = {1, 2, 3, 4, 5, 0};
    table[0].tierPrize = {100000000, 20000000, 500000, 9000, 1000, 0};
    table[1].tierWinners = {0, 4, 150, 7000, 110000, 0}; // no 1等 winner that round
    table[1].tierPrize = {0, 12000000, 350000, 7100, 1000, 0};
    const HistoryList history{
        entry(10, "P", {3, 8, 15, 22, 31, 43}), entry(10, "P", {1, 2, 4, 5, 6, 7}),
        entry(10, "S", {3, 8, 15, 22, 31, 40}), entry(9, "A", {1, 2, 3, 10, 11, 12}),
        entry(11, "P", {1, 2, 3, 4, 5, 6}),
    };
    CEvidenceDialog dialog(table, history, BacktestRequest{});
    dialog.show();
    auto* list = child<QTableWidget>(dialog, "historyTable");
    ASSERT_EQ(list->rowCount(), 4);
    const QStringList expected[] = {
        {"おまかせ予想", "1", "200円", "1,000円", "500.0%", "0", "0", "0", "0", "1", "0"},
        {"パラメーターで予想", "2", "400円", "350,000円", "87500.0%", "0", "0", "1", "0", "0", "0"},
        {"統計予想", "1", "200円", "0円", "0.0%", "1", "0", "0", "0", "0", "1"},
        {"合計", "4", "800円", "351,000円", "43875.0%", "1", "0", "1", "0", "1", "1"},
    };
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < expected[row].size(); ++column)
            EXPECT_EQ(cell(list, row, column), expected[row][column]) << row << " " << column;
    EXPECT_TRUE(child<QLabel>(dialog, "historyNote")->text().contains(QStringLiteral("予想 1 口は含みません")));
}

TEST_F(EvidenceDialogTest, TheMainWindowMenuOpensOneEvidenceWindow) {
    test::ShellFixture shell;
    CSampleThreadDlg window(shell.folder());
    window.show();
    QAction* open = nullptr;
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QStringLiteral("予想方法の検証(&E)..."))
            open = action;
    ASSERT_NE(open, nullptr);
    open->trigger();
    ASSERT_EQ(window.findChildren<CEvidenceDialog*>().size(), 1);
    EXPECT_TRUE(window.findChild<CEvidenceDialog*>()->isVisible());
    open->trigger();
    EXPECT_EQ(window.findChildren<CEvidenceDialog*>().size(), 1);
}

// Set SORABITO_RENDER_DIR to keep the renders as PNG files for a look.
void keep(QWidget& widget, const char* name) {
    if (const char* dir = std::getenv("SORABITO_RENDER_DIR"))
        widget.grab().save(QString::fromUtf8(dir) + QLatin1Char('/') + QString::fromUtf8(name));
}

TEST_F(EvidenceDialogTest, RendersTheRealHistoryOfDraws) {
    std::vector<DrawRecord> records;
    ASSERT_TRUE(readDrawFile(std::string(SORABITO_REAL_DATA_DIR) + "/Loto6data_all.csv", records));
    DrawTable table;
    mergeDraws(table, records);
    test::ShellFixture shell;
    test::writeFile(shell.file("history.csv"), test::historyFileText(60));
    HistoryList history;
    for (int i = 0; i < 60; ++i)
        history.push_back(entry(2040 + i / 5, i % 3 == 0 ? "A" : (i % 3 == 1 ? "P" : "S"),
                                {1 + i % 7, 9 + i % 5, 15 + i % 6, 22 + i % 4, 30 + i % 3, 38 + i % 5}));
    CEvidenceDialog dialog(table, history, BacktestRequest{});
    dialog.show();
    setUp(dialog, 300, 5, QStringLiteral("2086"));
    auto* start = child<QPushButton>(dialog, "startButton");
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), 120000);
    ASSERT_EQ(child<QTableWidget>(dialog, "methodTable")->rowCount(), 4);
    EXPECT_EQ(cell(child<QTableWidget>(dialog, "methodTable"), 3, 1), QStringLiteral("1,500"));
    QTest::qWait(100); // the layout takes in the filled table and the verdict lines
    keep(dialog, "evidence.png");

    const QImage image = child<QChartView>(dialog, "returnChart")->grab().toImage();
    int coloured = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            coloured += QColor(image.pixel(x, y)).saturation() > 120;
    EXPECT_GT(coloured, 100); // the method lines were drawn

    child<QTabWidget>(dialog, "evidenceTabs")->setCurrentIndex(1);
    QTest::qWait(50);
    keep(dialog, "evidence-history.png");
}

} // namespace
} // namespace sorabito
