/*
 * Runs the evidence dialog on random draw tables with fixed seeds and on hand-made records,
 * reading its table, charts and labels by object name. A click on startButton starts a run that
 * goes on after the click returns; the button stays disabled until the run ends, so tests wait for
 * it with QTRY macros, which keep the event loop turning, before they read figures. The second tab
 * needs no run: it values recorded tickets as soon as it gets draws and history, and the last test
 * feeds it through the main window's own import.
 */
#include "EvidenceFixture.h"
#include "ResultWindowFixtures.h"
#include "ShellFixture.h"
#include "base/IniFile.h"
#include "data/DrawDatabaseFile.h"
#include "import/ImportFixtures.h"
#include "service/Session.h"
#include "support/DrawTables.h"
#include "support/LocalHttpServer.h"
#include "ui/CEvidenceDialog.h"
#include "ui/CSampleThreadDlg.h"
#include "ui/ControlIds.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QValueAxis>
#include <cmath>
#include <gtest/gtest.h>

namespace sorabito {
namespace {

using test::cell;
using test::child;
using test::evidenceAction;
using testing::makeDraw;
using testing::randomDrawTable;
using testing::recordedEntry;

using EvidenceDialogTest = test::EvidenceFixture;

// A first-time player does not face a blank window: it says what a run will do, and the charts come with the
// first result.
TEST_F(EvidenceDialogTest, AFreshWindowSaysWhatARunWillDo) {
    CEvidenceDialog dialog(randomDrawTable(130, 1), {}, {}, settingsFile());
    dialog.show();
    const QString prompt = child<QPlainTextEdit>(dialog, "verdicts")->placeholderText();
    EXPECT_TRUE(prompt.contains(QStringLiteral("「検証する」を押すと、最新の 300 回分"))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("1 回 5 口"))) << prompt.toStdString();
    EXPECT_FALSE(child<QChartView>(dialog, "returnChart")->isVisible());
    setUp(dialog, 20, 2, QStringLiteral("7"));
    QTest::mouseClick(child<QPushButton>(dialog, "startButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(dialog, "startButton")->isEnabled(), 60000);
    EXPECT_TRUE(child<QChartView>(dialog, "returnChart")->isVisible());
    EXPECT_TRUE(child<QChartView>(dialog, "matchesChart")->isVisible());
}

TEST_F(EvidenceDialogTest, ARunFillsTheTableAndBothCharts) {
    CEvidenceDialog dialog(randomDrawTable(130, 1), {}, {}, settingsFile());
    dialog.show();
    setUp(dialog, 20, 2, QStringLiteral("7"));
    auto* start = child<QPushButton>(dialog, "startButton");
    auto* table = child<QTableWidget>(dialog, "methodTable");
    QTest::mouseClick(start, Qt::LeftButton);
    // Checked straight after the click, as the wait below relies on the button going off with the
    // click itself.
    EXPECT_FALSE(start->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled() && table->rowCount() == 4, 60000);

    // Row order matters in the loop: random play comes last and is the yardstick, so it alone has
    // no p-value.
    const QStringList names{QStringLiteral("パラメーターで予想"), QStringLiteral("おまかせ予想"),
                            QStringLiteral("統計予想"), QStringLiteral("ランダム (比較用)")};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(cell(table, row, 0), names[row]);
        EXPECT_EQ(cell(table, row, 1), QStringLiteral("40")); // 20 rounds x 2 tickets
        // 40 tickets at 200 yen.
        EXPECT_EQ(cell(table, row, 2), QStringLiteral("8,000円"));
        // Column 13 holds the raw p-value, column 14 the one after Holm's correction, which allows
        // for three methods being tested at once.
        EXPECT_EQ(cell(table, row, 13).startsWith(QStringLiteral("p ")), row < 3) << row; // raw
        EXPECT_EQ(cell(table, row, 14).startsWith(QStringLiteral("p ")), row < 3) << row; // Holm
        EXPECT_TRUE(cell(table, row, 11).contains(QStringLiteral("%〜"))) << row;         // random play's band
        EXPECT_EQ(cell(table, row, 15), QStringLiteral("-")) << "too few rounds before the test to fit the model";
    }
    auto* progress = child<QProgressBar>(dialog, "progress");
    EXPECT_EQ(progress->maximum(), 20);
    EXPECT_EQ(progress->value(), 20);
    // The newest 20 of 130 draws: 130 - 20 + 1 = 111.
    EXPECT_TRUE(child<QLabel>(dialog, "status")->text().contains(QStringLiteral("第 111 回〜第 130 回の 20 回分")));
    EXPECT_TRUE(child<QPlainTextEdit>(dialog, "verdicts")->toPlainText().contains(QStringLiteral("統計予想: ")));
    EXPECT_TRUE(child<QLabel>(dialog, "independenceNotice")->text().contains(QStringLiteral("確率を変えられません")));

    EXPECT_TRUE(child<QPlainTextEdit>(dialog, "verdicts")->toPlainText().contains(QStringLiteral("Holm")));
    EXPECT_TRUE(child<QLabel>(dialog, "weightsUsed")->text().startsWith(QStringLiteral("使った重視度: ")));

    QChart* returns = child<QChartView>(dialog, "returnChart")->chart();
    // Random play's band behind the four lines, then its mean and its median: the legend names each.
    ASSERT_EQ(returns->series().size(), 7);
    // Index 0 is the band, 1 to 4 are the lines with random play last, 5 and 6 the mean and the
    // median: 1 + 4 + 2 = 7.
    EXPECT_EQ(returns->series()[0]->name(), QStringLiteral("ランダムの 95% 範囲"));
    EXPECT_EQ(returns->series()[4]->name(), QStringLiteral("ランダム"));
    EXPECT_TRUE(returns->series()[5]->name().startsWith(QStringLiteral("ランダムの期待値 ")));
    EXPECT_TRUE(returns->series()[6]->name().startsWith(QStringLiteral("ランダムの中央値 ")));
    QChart* matches = child<QChartView>(dialog, "matchesChart")->chart();
    // Six numbers, each among the six drawn of 43 with chance 6/43, give 6 * 6/43 = 36/43 = 0.837
    // matches a ticket.
    EXPECT_EQ(matches->series().front()->name(), QStringLiteral("ランダムに買ったときの期待値 0.837 (36/43)"));
    // Ticks fall on round values: the matches axis on hundredths, the rounds axis on multiples of its step.
    for (QAbstractAxis* axis : matches->axes(Qt::Vertical)) {
        const auto* values = qobject_cast<QValueAxis*>(axis);
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values->tickType(), QValueAxis::TicksDynamic);
        EXPECT_NEAR(values->tickInterval() * 100, std::round(values->tickInterval() * 100), 1e-9);
        // The axis starts on a multiple of its own step. The tolerance is needed because steps
        // such as 0.05 have no exact binary form.
        EXPECT_NEAR(values->min() / values->tickInterval(), std::round(values->min() / values->tickInterval()), 1e-9);
    }

    // The same seed again gives the same figures.
    const QString first = cell(table, 2, 3) + cell(table, 2, 12);
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), 60000);
    EXPECT_EQ(cell(table, 2, 3) + cell(table, 2, 12), first);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(EvidenceDialogTest, ANewRunOrACancelLeavesNoFiguresOfAnotherRun) {
    // 400 draws leave room for the 300-round run below, which has to be long enough for the cancel
    // to catch it.
    CEvidenceDialog dialog(randomDrawTable(400, 2), {}, {}, settingsFile());
    dialog.show();
    auto* start = child<QPushButton>(dialog, "startButton");
    auto* cancel = child<QPushButton>(dialog, "cancelButton");
    auto* table = child<QTableWidget>(dialog, "methodTable");
    auto* verdicts = child<QPlainTextEdit>(dialog, "verdicts");
    auto* returns = child<QChartView>(dialog, "returnChart");
    auto* matches = child<QChartView>(dialog, "matchesChart");
    // A short run leaves its figures, named by the status.
    setUp(dialog, 3, 1, QStringLiteral("5"));
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled() && table->rowCount() == 4, 60000);
    EXPECT_TRUE(child<QLabel>(dialog, "status")->text().contains(QStringLiteral("乱数の種 5")));
    EXPECT_FALSE(verdicts->toPlainText().isEmpty());
    EXPECT_FALSE(returns->chart()->series().isEmpty());

    // A long one clears them as it starts; cancelled, it leaves nothing behind.
    setUp(dialog, 300, 5, QStringLiteral("1"));
    EXPECT_FALSE(cancel->isEnabled());
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_TRUE(dialog.running());
    // Read straight after the click: the start itself clears the old figures, rather than the new
    // run's result replacing them.
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_TRUE(verdicts->toPlainText().isEmpty());
    EXPECT_TRUE(returns->chart()->series().isEmpty());
    EXPECT_TRUE(matches->chart()->series().isEmpty());
    EXPECT_TRUE(child<QLabel>(dialog, "status")->text().contains(QStringLiteral("乱数の種 1")));
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The run may stop some time after the cancel click, so the final text is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(dialog, "status")->text(),
                              QStringLiteral("中止しました。この検証の結果はありません。"), 10000);
    EXPECT_FALSE(dialog.running());
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_TRUE(verdicts->toPlainText().isEmpty());
    EXPECT_TRUE(returns->chart()->series().isEmpty());
    EXPECT_TRUE(child<QLabel>(dialog, "weightsUsed")->text().isEmpty());
    // A bar short of 300 shows that the run was broken off and did not simply finish.
    EXPECT_LT(child<QProgressBar>(dialog, "progress")->value(), 300);
}

TEST_F(EvidenceDialogTest, RefusalsAndBadSeedsAreReportedInBoxes) {
    // 100 draws are one short of the 101 a run needs. This refusal may arrive after the click
    // returns, hence the wait for the message box.
    CEvidenceDialog short_(randomDrawTable(100, 3), {}, {}, settingsFile());
    short_.show();
    QTest::mouseClick(child<QPushButton>(short_, "startButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(services.messages.size(), size_t{1}, 10000);
    EXPECT_EQ(services.messages[0].caption, QStringLiteral("予想方法の検証"));
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(services.messages[0].text.contains(QStringLiteral("101 回分以上必要です (現在 100 回分)")));
    EXPECT_TRUE(services.messages[0].owned);

    CEvidenceDialog dialog(randomDrawTable(120, 3), {}, {}, settingsFile());
    dialog.show();
    // 2^32, one above the largest 32-bit seed. It is refused before a run starts, so the message
    // is there at once, as a warning and not an error.
    setUp(dialog, 10, 1, QStringLiteral("4294967296"));
    QTest::mouseClick(child<QPushButton>(dialog, "startButton"), Qt::LeftButton);
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].icon, MessageIcon::Warning);
    EXPECT_TRUE(services.messages[1].text.contains(QStringLiteral("0〜4294967295")));
    EXPECT_FALSE(dialog.running());
}

// In the zone string the sign is reversed, as POSIX has it: JST-9 is nine hours ahead of UTC.
// Setting it keeps the 18:00 cut-off from depending on the zone of the computer that runs the
// test.
TEST_F(EvidenceDialogTest, SecondTabValuesTheTicketsRecordedBeforeTheirDraw) {
    // Both rounds drawn on 2024/01/01 (the fixture's date); sales close at 18:00:00 Japan time, and the computer
    // keeps Japan time.
    const test::ComputerZone japan("JST-9");
    DrawTable table{makeDraw(9, {1, 2, 3, 4, 5, 6}, 7), makeDraw(10, {3, 8, 15, 22, 31, 40}, 27)};
    table[0].tierWinners = {1, 2, 3, 4, 5, 0};
    table[0].tierPrize = {100000000, 20000000, 500000, 9000, 1000, 0};
    // The tiers stand in order, first to fifth. With no winner the first tier has no amount
    // either, so a ticket that matches all six is counted as a win of unknown amount: it returns 0
    // yen and puts a 1 in the last column.
    table[1].tierWinners = {0, 4, 150, 7000, 110000, 0}; // no 1等 winner that round
    table[1].tierPrize = {0, 12000000, 350000, 7100, 1000, 0};
    // Round 11 has no draw yet, so that ticket appears in the note and in no row. In round 10 the
    // first ticket matches 3, 8, 15, 22 and 31 but not the bonus 27, which makes it third tier for
    // 350,000 yen; the second matches nothing.
    const HistoryList history{
        recordedEntry(10, "P", {3, 8, 15, 22, 31, 43}),
        recordedEntry(10, "P", {1, 2, 4, 5, 6, 7}),
        recordedEntry(10, "S", {3, 8, 15, 22, 31, 40}),
        recordedEntry(9, "A", {1, 2, 3, 10, 11, 12}),
        recordedEntry(11, "P", {1, 2, 3, 4, 5, 6}),
        recordedEntry(9, "X", {1, 2, 3, 4, 10, 11}),                        // a code this program does not know: 4等
        recordedEntry(10, "P", {3, 8, 15, 22, 31, 43}, "2024/01/01 18:00"), // after sales closed: hindsight
        recordedEntry(9, "A", {1, 2, 3, 4, 5, 6}, "2024/01/02 09:00"),      // the day after
        recordedEntry(9, "P", {1, 2, 3, 10, 11, 12}, "2024/01/01 17:59"),   // the last minute on sale: 5等
        recordedEntry(10, "S", {1, 2, 3, 4, 5, 6}, "いつか"),               // no time to go by
    };
    CEvidenceDialog dialog(table, history, {}, settingsFile());
    dialog.show();
    auto* list = child<QTableWidget>(dialog, "historyTable");
    ASSERT_EQ(list->rowCount(), 7);
    EXPECT_EQ(list->horizontalHeaderItem(10)->text(), QStringLiteral("うち\n金額不明")); // on two lines
    // Kind, tickets, spent, returned, return rate, wins in tiers one to five, wins without a known
    // amount. In the second row three tickets cost 600 yen and bring 350,000 + 0 + 1,000, so
    // 351,000 / 600 = 58500 %. The total adds up the four rows above it, 1 + 3 + 1 + 1 = 6
    // tickets; those recorded after the draw or without a readable time stay out of it.
    const QStringList expected[] = {
        {"おまかせ予想", "1", "200円", "1,000円", "500.0%", "0", "0", "0", "0", "1", "0"},
        {"パラメーターで予想", "3", "600円", "351,000円", "58500.0%", "0", "0", "1", "0", "1", "0"},
        {"統計予想", "1", "200円", "0円", "0.0%", "1", "0", "0", "0", "0", "1"},
        {"不明な種類 (X)", "1", "200円", "9,000円", "4500.0%", "0", "0", "0", "1", "0", "0"},
        {"合計", "6", "1,200円", "361,000円", "30083.3%", "1", "0", "1", "1", "2", "1"},
        {"抽せん後に記録", "2", "400円", "100,350,000円", "25087500.0%", "1", "0", "1", "0", "0", "0"},
        {"記録時刻を読めない", "1", "200円", "0円", "0.0%", "0", "0", "0", "0", "0", "0"},
    };
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < expected[row].size(); ++column)
            EXPECT_EQ(cell(list, row, column), expected[row][column]) << row << " " << column;
    EXPECT_TRUE(child<QLabel>(dialog, "historyNote")->text().contains(QStringLiteral("予想 1 口は含みません")));
    EXPECT_TRUE(child<QLabel>(dialog, "historyNote")->text().contains(QStringLiteral("読めない予想 1 口")));

    // No recorded ticket of a kind: its rate is "-", not 0.0 %.
    dialog.dataChanged(table, {recordedEntry(10, "P", {1, 2, 4, 5, 6, 7})});
    // The three known kinds and the total have a row even when empty; unknown codes, late records
    // and unreadable times get one when there is a ticket for it.
    ASSERT_EQ(list->rowCount(), 4);
    EXPECT_EQ(cell(list, 0, 1), QStringLiteral("0"));
    EXPECT_EQ(cell(list, 0, 4), QStringLiteral("-"));
    EXPECT_EQ(cell(list, 1, 4), QStringLiteral("0.0%"));
}

TEST_F(EvidenceDialogTest, TheMainWindowMenuOpensOneEvidenceWindowThatFollowsItsData) {
    test::ShellFixture shell;
    ASSERT_TRUE(test::seedDrawFile(shell.files().database, test::syntheticDraws(1, 130)));
    // A local results site that lists round 131 for the import below.
    test::LocalHttpServer site;
    writeIniString(shell.files().settings, "Download", "Loto6IndexUrl", site.url("/loto6.csv"));
    writeIniString(shell.files().settings, "Download", "Loto6RoundUrl", site.url("/A102{round}.CSV"));
    // The database ends at 130 and the index at 131, so the import fetches one round.
    site.serve("/loto6.csv", test::answer(200, test::officialIndexFile(131)));
    site.serve("/A1020131.CSV", test::answer(200, test::officialRoundFile(131)));
    // Runs are recorded before the site's round 131 (2002/01/03) is drawn.
    Session session(shell.folder(), [] { return LocalDateTime{2002, 1, 2, 9, 0, 0}; });
    // The session is declared first and so outlives the window that uses it. Its fixed clock
    // stamps the run a day before round 131 is drawn; with the real clock the tickets would count
    // as recorded after the draw.
    CSampleThreadDlg window(session);
    window.show();
    QAction* open = evidenceAction(window);
    ASSERT_NE(open, nullptr);
    open->trigger();
    ASSERT_EQ(window.findChildren<CEvidenceDialog*>().size(), 1);
    CEvidenceDialog& dialog = *window.findChild<CEvidenceDialog*>();
    EXPECT_TRUE(dialog.isVisible());
    open->trigger();
    EXPECT_EQ(window.findChildren<CEvidenceDialog*>().size(), 1);
    auto* list = child<QTableWidget>(dialog, "historyTable");
    EXPECT_EQ(cell(list, 4 - 1, 1), QStringLiteral("0")); // 合計: nothing recorded yet

    // A run recorded for round 131 while the window is open: counted once round 131 is drawn.
    const std::array<Ticket, 2> tickets{test::ticketOf({1, 2, 3, 4, 5, 6}), test::ticketOf({7, 8, 9, 10, 11, 12})};
    // The newest draw is 130, so the run is for round 131: two pending tickets, which the note
    // counts and the rows leave out.
    window.recordPrediction("P", TheoryWeights{}, tickets);
    EXPECT_TRUE(child<QLabel>(dialog, "historyNote")->text().contains(QStringLiteral("予想 2 口は含みません")));
    // An import brings round 131 (drawn a day after the run was recorded): the tab counts it at once.
    shell.services.answers = {MessageAnswer::Yes};
    QTest::mouseClick(window.findChild<QPushButton*>(QString::fromLatin1(ids::kImportButton)), Qt::LeftButton);
    ASSERT_EQ(window.drawTable().size(), 131u);
    // The test does not call dataChanged here: the window hands the new draws on to the open
    // dialog.
    EXPECT_EQ(cell(list, 1, 1), QStringLiteral("2")); // パラメーターで予想
    EXPECT_EQ(cell(list, 3, 1), QStringLiteral("2")); // 合計
    EXPECT_FALSE(child<QLabel>(dialog, "historyNote")->text().contains(QStringLiteral("含みません")));

    // A run replays the weights the pages show now, and says which.
    window.findChild<QSlider*>(QString::fromLatin1(ids::kHotColdSlider))->setValue(7);
    child<QSpinBox>(dialog, "roundsBox")->setValue(2);
    child<QSpinBox>(dialog, "ticketsBox")->setValue(1);
    QTest::mouseClick(child<QPushButton>(dialog, "startButton"), Qt::LeftButton);
    // The slider moved after the dialog was opened, so a 7 here means the weights are fetched when
    // a run starts and not when the dialog is built.
    EXPECT_TRUE(child<QLabel>(dialog, "weightsUsed")->text().contains(QStringLiteral("ホット&コールド 7 /")));
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(dialog, "startButton")->isEnabled(), 60000);
    EXPECT_TRUE(child<QLabel>(dialog, "weightsUsed")->text().startsWith(QStringLiteral("使った重視度: ")));
}

} // namespace
} // namespace sorabito
