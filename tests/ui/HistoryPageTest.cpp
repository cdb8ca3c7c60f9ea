/*
 * Drives the history page through the main window: runs of tickets are written to the history
 * file, the window is opened on them, and buttons, rows, keys and menus are worked as a user
 * would. Outcomes are read back from the table model, the history file, the window's own list, and
 * the message boxes and clipboard recorded by the services. Tickets with the same groupId form one
 * run. The file keeps runs oldest first while the table shows the newest run on top, so row
 * numbers and file positions differ. Tests that need stored data seed the files first and then
 * reopen the window to have it loaded.
 */
#include "PageFixture.h"
#include "ShellWidgets.h"
#include "support/FileSizeLimit.h"
#include "support/RealHistory.h"
#include "ui/CHistoryPage.h"
#include "ui/CPredictPage.h"
#include "ui/ReportList.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

namespace sorabito {
namespace {

// Protected inheritance lets the test bodies call the page fixture's start, click, files and
// services directly, without exposing them outside the class.
class HistoryPageTest : public ::testing::Test, protected test::PageFixture {
protected:
    // Builds one ticket whose displayed time agrees with its run id. Only the year and the minute
    // are taken from the id; day and hour are fixed, so ids should be of 1 March, 10 o'clock.
    // "20250301100200" gives "2025" and "02", hence "2025/03/01 10:02". An id shorter than ten
    // characters makes substr throw.
    static HistoryEntry entry(const char* groupId, int round, const char* mode, int no, std::array<int, 6> numbers) {
        HistoryEntry e;
        e.groupId = groupId;
        e.dateTime = std::string(groupId).substr(0, 4) + "/03/01 10:" + std::string(groupId).substr(10, 2);
        e.round = round;
        e.mode = mode;
        // These settings are the same in all entries, so tests tell entries apart by run id,
        // round, mode, ticket number and numbers.
        e.hotCold = e.oddEven = e.highLow = e.sum = e.tail = 50;
        e.hotWindow = 10;
        e.no = no;
        std::copy(numbers.begin(), numbers.end(), e.numbers.begin());
        return e;
    }
    // Three runs of 5, 3 and 1 tickets: the first for round 10 (drawn), the second for round 11 (not yet), the
    // third for round 0 (an empty round box).
    static HistoryList threeRuns() {
        // Pushed oldest run first, as the file stores them. In the table the order of runs is
        // reversed but tickets keep theirs: row 0 is the round-0 run, rows 1 to 3 are round 11 and
        // rows 4 to 8 are round 10. The row numbers used throughout the tests rest on this.
        HistoryList list;
        // The matches noted here count against the round-10 draw that startWithRuns writes, 3 11
        // 19 24 36 42 with bonus 7. Changing either side changes the expected results.
        const std::array<std::array<int, 6>, 5> first = {{{3, 11, 19, 30, 31, 32},   // 3 matches: 5等
                                                          {3, 11, 19, 24, 36, 7},    // 5 and the bonus: 2等
                                                          {3, 11, 19, 24, 36, 43},   // 5: 3等
                                                          {3, 11, 7, 30, 31, 32},    // 2 and the bonus: none
                                                          {3, 11, 19, 24, 36, 42}}}; // 6: 1等
        for (int i = 0; i < 5; ++i)
            list.push_back(entry("20250301100100", 10, "P", i + 1, first[static_cast<size_t>(i)]));
        // The last number runs 6, 7, 8, so the tickets differ while all three share 1 2 3 4 5.
        for (int i = 0; i < 3; ++i)
            list.push_back(entry("20250301100200", 11, "A", i + 1, {1, 2, 3, 4, 5, 6 + i}));
        // No draw has round 0, so this run stays undecided whatever is imported.
        list.push_back(entry("20250301100300", 0, "S", 1, {10, 20, 30, 40, 41, 42}));
        return list;
    }
    // Seeds a draw file and a history file that belong together, then reopens. The reference
    // returned is to the reopened window; use that one, not a window obtained before the call.
    CSampleThreadDlg& startWithRuns() {
        start(0);
        DrawTable table = test::pricedDrawTable(10, 2024);
        // Index 9 is the last of the ten draws, round 10. The record has seven number slots, of
        // which a draw of six fills the first six and leaves the last at 0.
        table[9].numbers = {3, 11, 19, 24, 36, 42, 0};
        table[9].bonus[0] = 7;
        test::seedDrawFile(files().database, table);
        test::seedHistoryFile(files().history, threeRuns());
        return reopen();
    }
    // Looks the model up through the current window on each call, so it stays right after a reopen
    // where a stored pointer might not.
    const QAbstractItemModel* rows() { return test::historyPageOf(window())->list()->model(); }
    void selectRow(int row) { test::historyPageOf(window())->list()->selectRow(row); }
};

// Checks the table cell by cell for runs that are drawn, not yet drawn and without a round, then
// draws the missing round and looks again.
TEST_F(HistoryPageTest, NewestRunFirstWithMatchesPrizesAndSummary) {
    CSampleThreadDlg& w = startWithRuns();
    EXPECT_EQ(headerTexts(rows()), (QStringList{"予想日時", "回号", "方式", "No.", "N1", "N2", "N3", "N4", "N5", "N6",
                                                "一致", "結果", "当せん数字 (B)"}));
    // One row per ticket: 1 + 3 + 5.
    ASSERT_EQ(rows()->rowCount(), 9);
    // Without a draw to compare with, the match count is a dash and the drawn numbers are empty.
    EXPECT_EQ(rowTexts(rows(), 0), (QStringList{"2025/03/01 10:03", "0", "統計予想", "1", "10", "20", "30", "40", "41",
                                                "42", "-", "未抽せん", ""}));
    EXPECT_EQ(rowTexts(rows(), 1).mid(0, 4), (QStringList{"2025/03/01 10:02", "11", "おまかせ予想", "1"}));
    EXPECT_EQ(rowTexts(rows(), 3)[3], QStringLiteral("3"));
    // Numbers are padded to two digits and the bonus follows in brackets.
    const QString drawn = QStringLiteral("03 11 19 24 36 42 (07)");
    const std::pair<QString, QString> results[] = {
        {"3個", "5等"}, {"5個", "2等"}, {"5個", "3等"}, {"2個", "はずれ"}, {"6個", "1等"}};
    for (int i = 0; i < 5; ++i) {
        // The round-10 run starts at row 4, after one and three rows of newer runs. Its tickets
        // stay in ascending order although the runs are listed newest first.
        const QStringList row = rowTexts(rows(), 4 + i);
        EXPECT_EQ(row[2], QStringLiteral("パラメーターで予想"));
        EXPECT_EQ(row[3], QString::number(i + 1));
        // The second and third tickets both match five numbers; the bonus 7 alone lifts the second
        // to 2等. The fourth has the bonus too, but with two matches it wins nothing.
        EXPECT_EQ(row[10], results[i].first) << i;
        EXPECT_EQ(row[11], results[i].second) << i;
        EXPECT_EQ(row[12], drawn);
    }
    EXPECT_EQ(test::historyPageOf(w)->summaryLine()->text(),
              QStringLiteral(
                  "保存された予想: 3 回分 (9 口)。抽せん後に「データ取り込み」を行うと、一致数と結果が表示されます。"));

    // Round 11 is drawn (without a bonus): its run turns into results at the next refresh.
    DrawRecord next = w.drawTable().back();
    // The record starts as a copy of round 10, so whatever is not set here keeps that draw's
    // values.
    next.round = 11;
    next.numbers = {1, 2, 3, 4, 40, 41, 0};
    // A bonus of 0 means none is known, and the drawn-numbers cell then has no bracketed part.
    next.bonus[0] = 0;
    DrawTable draws = w.drawTable();
    draws.push_back(next);
    reopenWith(draws);
    // Tickets 1 2 3 4 5 x against 1 2 3 4 40 41 match in four numbers whatever x is, so the first
    // and last rows of the run must both show 4等.
    EXPECT_EQ(rowTexts(rows(), 1).mid(10), (QStringList{"4個", "4等", "01 02 03 04 40 41"}));
    EXPECT_EQ(rowTexts(rows(), 3).mid(10, 2), (QStringList{"4個", "4等"}));
}

// Two predictions within one second (a quick second click) stay two runs: the page counts both, and deleting one
// leaves the other.
TEST_F(HistoryPageTest, TwoRunsOfOneSecondStayTwoRuns) {
    CSampleThreadDlg& w = start(120);
    // A frozen clock gives both clicks the very same second, which a real clock would do only by
    // luck.
    session().setClock([] { return LocalDateTime{2025, 3, 1, 9, 0, 0}; });
    click(ids::kPredictButton);
    click(ids::kAutoPredictButton);
    const HistoryList saved = historyFile();
    // front() and back() on an empty list are undefined, so the test has to stop here if nothing
    // was saved.
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.front().groupId, "20250301090000");
    // The id ending in 00 is already taken, so the second run gets the next second, 01. Without
    // that step both runs would share a groupId and be shown and deleted as one.
    EXPECT_EQ(saved.back().groupId, "20250301090001");
    EXPECT_EQ(saved.back().mode, "A");
    EXPECT_TRUE(test::historyPageOf(w)->summaryLine()->text().startsWith(QStringLiteral("保存された予想: 2 回分")));

    ASSERT_TRUE(w.deleteHistoryGroup("20250301090000"));
    const HistoryList left = historyFile();
    ASSERT_FALSE(left.empty());
    // The first run came from the other button, so finding only mode "A" shows that the deletion
    // took one run and left its neighbour.
    EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](const HistoryEntry& e) { return e.mode == "A"; }));
    EXPECT_EQ(static_cast<int>(left.size()), rows()->rowCount());
}

// With nothing stored, the three buttons must each answer with one plain notice; none of them may
// ask a question or open a window.
TEST_F(HistoryPageTest, EmptyHistoryAnswersEveryButton) {
    CSampleThreadDlg& w = start(0);
    EXPECT_EQ(test::historyPageOf(w)->summaryLine()->text(),
              QStringLiteral("保存された予想はまだありません。予想を実行すると、ここに記録されます。"));
    const std::pair<const char*, QString> answers[] = {
        {ids::kShowRunButton, QStringLiteral("表示する予想の行を選んでください。")},
        {ids::kDeleteRunButton, QStringLiteral("削除する予想の行を選んでください。")},
        {ids::kClearHistoryButton, QStringLiteral("履歴はありません。")}};
    for (const auto& [id, text] : answers) {
        // Cleared for each button, so that the count of one belongs to the click just made.
        services.messages.clear();
        click(id);
        ASSERT_EQ(services.messages.size(), 1u) << id;
        EXPECT_EQ(services.messages[0].text, text);
        EXPECT_EQ(services.messages[0].caption, QStringLiteral("履歴"));
        EXPECT_EQ(services.messages[0].icon, MessageIcon::Information);
    }
    EXPECT_EQ(resultWindow(), nullptr);
}

// Opens runs by the button and by double-click; in both cases a single row must bring up its whole
// run.
TEST_F(HistoryPageTest, ShowAndDoubleClickOpenTheSelectedRun) {
    CSampleThreadDlg& w = startWithRuns();
    services.messages.clear();
    click(ids::kShowRunButton);
    ASSERT_EQ(services.messages.size(), 1u) << "no row selected yet";

    selectRow(5); // the second ticket of the round-10 run
    click(ids::kShowRunButton);
    ASSERT_NE(resultWindow(), nullptr);
    EXPECT_EQ(resultWindow()->windowTitle(), QStringLiteral("第10回 予想結果"));
    // The copied text ends with a line break, which would leave an empty last part; skipping empty
    // parts leaves the heading and five tickets.
    const QStringList lines = resultWindow()->copyText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6) << "the whole run of five";
    EXPECT_TRUE(lines[0].contains(QStringLiteral("パラメーターで予想")));
    // Removes the window so that resultWindow() is null again; the check after the next
    // double-click depends on it.
    delete resultWindow();

    // A double-click on a row shows its run; a double-click where there is no row does nothing.
    ReportList* list = test::historyPageOf(w)->list();
    w.show();
    test::tabsOf(w)->setCurrentIndex(3); // the list the user double-clicks is on screen
    QTest::qWait(50);                    // its columns are fitted once it is shown
    list->clearSelection();
    // Three pixels above the lower edge of the view lies blank space, as nine rows do not fill the
    // list.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 3));
    EXPECT_EQ(resultWindow(), nullptr);
    const QRect first = list->visualRect(list->model()->index(0, 0));
    QTest::qWait(QApplication::doubleClickInterval() + 50); // two separate double-clicks, not one long click
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center()); // the first click of the two
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
    ASSERT_NE(resultWindow(), nullptr);
    EXPECT_EQ(resultWindow()->windowTitle(), QStringLiteral("第0回 予想結果"));
    EXPECT_TRUE(resultWindow()->copyText().contains(QStringLiteral("統計予想")));
}

// Answers the same question first with No, then with Yes. No must leave the file as it was, and
// Yes must remove three tickets although one row was chosen.
TEST_F(HistoryPageTest, DeleteAsksWithYesAsDefaultAndRemovesTheWholeRun) {
    CSampleThreadDlg& w = startWithRuns();
    services.messages.clear();
    selectRow(2); // a ticket of the middle run
    // Queued before the click, because the question is answered while the click is being handled.
    services.answers = {MessageAnswer::No};
    click(ids::kDeleteRunButton);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text,
              QStringLiteral("選んだ予想 (同じときに予想した全口) を履歴から削除します。\nよろしいですか?"));
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(services.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(historyFile().size(), 9u);

    services.messages.clear();
    selectRow(2);
    services.answers = {MessageAnswer::Yes};
    click(ids::kDeleteRunButton);
    // The question comes first and the confirmation second, so the confirmation is at index 1.
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].text, QStringLiteral("削除しました。"));
    EXPECT_EQ(services.messages[1].icon, MessageIcon::Information);
    HistoryList expected = threeRuns();
    // Positions 5 to 7 in file order are the middle run, which the table shows as rows 1 to 3.
    expected.erase(expected.begin() + 5, expected.begin() + 8);
    EXPECT_EQ(historyFile(), expected) << "the other runs keep their order";
    EXPECT_EQ(w.historyList(), expected);
    EXPECT_EQ(rows()->rowCount(), 6);
    EXPECT_EQ(test::historyPageOf(w)->list()->selectedRow(), -1) << "the selection is not kept across a refresh";
}

// After a recording the list shows the new run at the top, selected; after a deletion the rows stay where the
// user had scrolled them.
TEST_F(HistoryPageTest, ARecordingShowsTheNewRunAndADeletionKeepsThePlace) {
    start(120);
    // 300 tickets in runs of five.
    test::seedHistoryFile(files().history, test::historyRuns(300, 5, 100)); // more rows than the list shows
    CSampleThreadDlg& w = reopen();
    w.show();
    test::tabsOf(w)->setCurrentIndex(3);
    ReportList* list = test::historyPageOf(w)->list();
    QScrollBar* scroll = list->verticalScrollBar();
    // If the list could not scroll, its value would be 0 in any case and the checks below would
    // prove nothing.
    ASSERT_GT(scroll->maximum(), 0);
    // Starts from the far end, so that a return to the top must come from the recording.
    scroll->setValue(scroll->maximum());

    test::tabsOf(w)->setCurrentIndex(0);
    click(ids::kPredictButton);
    ASSERT_NE(resultWindow(), nullptr);
    delete resultWindow();
    test::tabsOf(w)->setCurrentIndex(3);
    EXPECT_EQ(scroll->value(), 0);
    const HistoryList saved = historyFile();
    // The 300 seeded tickets and the ten just predicted.
    ASSERT_EQ(saved.size(), 310u);
    QList<int> selected;
    for (const QModelIndex& index : list->selectionModel()->selectedRows())
        selected << index.row();
    // The selection model promises no order of rows, so they are sorted before the comparison.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "the ten tickets of the new run";
    // With 120 draws loaded, the prediction is for the round after the last one.
    EXPECT_EQ(rows()->index(0, 1).data().toString(), QStringLiteral("121"));
    EXPECT_EQ(list->selectedRow(), 0);

    // Scrolled to the middle, the user deletes a run there: the rows around it stay in view.
    const int middle = scroll->maximum() / 2;
    scroll->setValue(middle);
    // The first ticket of a run in the middle of the view (below the new run of ten, runs of five).
    const int row = 10 + (list->rowAt(list->viewport()->height() / 2) - 10) / 5 * 5;
    // Read before the deletion, since afterwards this round is expected at the deleted run's own
    // row.
    const QString next = rows()->index(row + 5, 1).data().toString(); // the round of the run below it
    list->selectRow(row);
    services.answers = {MessageAnswer::Yes};
    click(ids::kDeleteRunButton);
    EXPECT_EQ(historyFile().size(), 305u);
    EXPECT_EQ(scroll->value(), middle);
    EXPECT_EQ(rows()->index(row, 1).data().toString(), next) << "the run below moved up into the deleted run's place";
}

// A click chooses a run: every ticket of it is selected, so Ctrl+C, "この予想を表示" and "この予想を削除" act on
// the same run. Ctrl+C and the context menu's "コピー" copy it exactly as its result window copies it.
TEST_F(HistoryPageTest, AClickSelectsTheWholeRunAndCopyGivesWhatItsResultWindowCopies) {
    CSampleThreadDlg& w = startWithRuns();
    w.show();
    test::tabsOf(w)->setCurrentIndex(3);
    QTest::qWait(50);
    ReportList* list = test::historyPageOf(w)->list();
    // Gives the selected rows in ascending order, to be compared with a plain list.
    auto selected = [&] {
        QList<int> rows;
        for (const QModelIndex& index : list->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    // Fetches the text the result window would copy for the chosen run, and deletes the window so
    // that the next call starts without one. EXPECT is used because ASSERT returns without a value
    // and cannot stand in a lambda that returns a string; the null case therefore yields an empty
    // text.
    auto shownCopy = [&] {
        click(ids::kShowRunButton);
        EXPECT_NE(resultWindow(), nullptr);
        const QString text = resultWindow() ? resultWindow()->copyText() : QString();
        delete resultWindow();
        return text;
    };
    // Key events go to the list, which needs the focus for its copy shortcut.
    list->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rows()->index(5, 1)).center());
    EXPECT_EQ(selected(), (QList<int>{4, 5, 6, 7, 8})) << "the second ticket's click selects its run of five";
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    const QString roundTen = shownCopy();
    EXPECT_EQ(services.clipboard, roundTen);
    EXPECT_TRUE(roundTen.startsWith(QStringLiteral("第10回 ロト6 予想 (パラメーターで予想)\r\n 1: 03 11 19 30 31 32")))
        << roundTen.toStdString();
    // Heading and five tickets, each ending in a line break. As the last line has one too, the
    // texts of two runs can be joined without a separator.
    EXPECT_EQ(roundTen.count(QStringLiteral("\r\n")), 6);

    // Shift+click adds no single tickets: the run under the pointer is chosen.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      list->visualRect(rows()->index(2, 1)).center());
    EXPECT_EQ(selected(), (QList<int>{1, 2, 3}));

    // Rows of two runs chosen at once (from the keyboard's range): both runs whole, through the context menu.
    services.clipboard.clear();
    // Row 3 is the last ticket of round 11 and row 4 the first of round 10, so two selected rows
    // touch two runs and the selection must grow to eight rows.
    list->selectionModel()->select(QItemSelection(rows()->index(3, 0), rows()->index(4, 0)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(selected(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Set up before the event is sent: the menu runs its own event loop, so sendEvent returns only
    // once the menu is closed, and this callback must work inside that loop.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("コピー"));
        menu->actions()[0]->trigger();
        // Triggering an action from code does not close the menu, which would otherwise keep
        // sendEvent waiting.
        menu->close();
    });
    const QPoint at = list->visualRect(rows()->index(3, 1)).center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &menuEvent);
    // Kept now, before further steps can change the clipboard.
    const QString copied = services.clipboard;
    selectRow(2);
    const QString roundEleven = shownCopy();
    // The newer run comes first, as in the table, although the click order and the file order are
    // different.
    EXPECT_EQ(copied, roundEleven + roundTen);
    EXPECT_TRUE(roundEleven.startsWith(QStringLiteral("第11回 ロト6 予想 (おまかせ予想)\r\n 1: 01 02 03 04 05 06")));
}

// Right after a recording the whole new run is selected; Ctrl+C copies it as the run's own result window does.
TEST_F(HistoryPageTest, CopyRightAfterARecordingGivesTheWholeRun) {
    start(120);
    test::seedHistoryFile(files().history, threeRuns()); // older runs below the new one
    CSampleThreadDlg& w = reopen();
    w.show();
    click(ids::kAutoPredictButton);
    ASSERT_NE(resultWindow(), nullptr);
    const QString shown = resultWindow()->copyText();
    delete resultWindow();
    ASSERT_EQ(shown.count(QStringLiteral("\r\n")), 11) << "a heading and ten tickets";
    test::tabsOf(w)->setCurrentIndex(3);
    ReportList* list = test::historyPageOf(w)->list();
    // The mode allows one row, yet ten are selected: whole runs are chosen by the program on top
    // of Qt's own selection, so the mode must not be taken as a limit.
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(services.clipboard, shown);

    // A click on another of its tickets keeps the run chosen.
    services.clipboard.clear();
    // Rows 0 to 9 are the new run, so row 4 is one of its tickets.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rows()->index(4, 1)).center());
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(services.clipboard, shown);
}

// With a history the popularity model can be fitted on, the copy carries each ticket's 人気 and 期待払戻 as the
// result window's copy does.
TEST_F(HistoryPageTest, TheCopyCarriesPopularityAndExpectedPayout) {
    start(0);
    const DrawTable& real = sorabito::testing::realHistory();
    if (real.empty())
        GTEST_SKIP() << "real draw data not available";
    test::seedDrawFile(files().database, real);
    HistoryList run;
    // The round after the last real draw is still open, so these are tickets that can carry a
    // forecast. Their last numbers are 40, 41 and 42.
    for (int i = 0; i < 3; ++i)
        run.push_back(entry("20250301100100", real.back().round + 1, "P", i + 1, {3, 11, 19, 24, 36, 40 + i}));
    test::seedHistoryFile(files().history, run);
    CSampleThreadDlg& w = reopen();
    w.show();
    test::tabsOf(w)->setCurrentIndex(3);
    QTest::qWait(50);
    ReportList* list = test::historyPageOf(w)->list();
    list->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rows()->index(1, 1)).center());
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = services.clipboard.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << services.clipboard.toStdString();
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(lines[k].contains(QStringLiteral("  人気 ×")) && lines[k].contains(QStringLiteral("期待払戻 ")))
            << lines[k].toStdString();
    click(ids::kShowRunButton);
    ASSERT_NE(resultWindow(), nullptr);
    EXPECT_EQ(services.clipboard, resultWindow()->copyText());
}

// Runs read as blocks: every other run is shaded, and two runs made in the same minute show their seconds.
TEST_F(HistoryPageTest, RunsReadApartEvenWithinOneMinute) {
    start(0);
    test::seedDrawFile(files().database, test::pricedDrawTable(10, 2024));
    HistoryList runs;
    // Both ids fall into 10:01, at seconds 05 and 42, so the minute alone could not tell the runs
    // apart. The third run has its minute to itself.
    for (int i = 0; i < 2; ++i)
        runs.push_back(entry("20250301100105", 11, "A", i + 1, {1, 2, 3, 4, 5, 6 + i}));
    for (int i = 0; i < 2; ++i)
        runs.push_back(entry("20250301100142", 11, "A", i + 1, {1, 2, 3, 4, 5, 8 + i}));
    runs.push_back(entry("20250301100300", 11, "S", 1, {10, 20, 30, 40, 41, 42}));
    test::seedHistoryFile(files().history, runs);
    reopen();
    ASSERT_EQ(rows()->rowCount(), 5);
    const QStringList times = {rows()->index(0, 0).data().toString(), rows()->index(1, 0).data().toString(),
                               rows()->index(2, 0).data().toString(), rows()->index(3, 0).data().toString(),
                               rows()->index(4, 0).data().toString()};
    // Seconds appear for the two runs that share a minute; the run at 10:03 stays without them.
    EXPECT_EQ(times, (QStringList{"2025/03/01 10:03", "2025/03/01 10:01:42", "2025/03/01 10:01:42",
                                  "2025/03/01 10:01:05", "2025/03/01 10:01:05"}));
    // An invalid background value means the row has no shade of its own.
    auto shade = [&](int row) { return rows()->index(row, 4).data(Qt::BackgroundRole); };
    EXPECT_FALSE(shade(0).isValid());
    // From the top the runs go plain, shaded, plain, which puts the shade on rows 1 and 2.
    EXPECT_TRUE(shade(1).isValid());
    EXPECT_EQ(shade(1), shade(2)) << "one run, one band";
    EXPECT_FALSE(shade(3).isValid());
    EXPECT_FALSE(shade(4).isValid());
}

// Emptying the history cannot be undone, so unlike the deletion of one run its question has a
// warning icon and No as the default button.
TEST_F(HistoryPageTest, ClearAsksWithNoAsDefault) {
    CSampleThreadDlg& w = startWithRuns();
    services.messages.clear();
    services.answers = {MessageAnswer::No};
    click(ids::kClearHistoryButton);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, QStringLiteral("履歴をすべて消去します。元に戻せません。\nよろしいですか?"));
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(services.messages[0].buttons, MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(historyFile().size(), 9u);
    EXPECT_TRUE(control(ids::kPreviousPredictionButton)->isEnabled());

    services.answers = {MessageAnswer::Yes};
    click(ids::kClearHistoryButton);
    // Messages are not cleared between the attempts: the declined question, the second question
    // and the confirmation make three.
    ASSERT_EQ(services.messages.size(), 3u);
    EXPECT_EQ(services.messages[2].text, QStringLiteral("履歴を消去しました。"));
    EXPECT_TRUE(historyFile().empty());
    EXPECT_EQ(rows()->rowCount(), 0);
    // Without any saved run there is no previous prediction to go to, so the button goes off
    // together with the list.
    EXPECT_FALSE(control(ids::kPreviousPredictionButton)->isEnabled());
    EXPECT_TRUE(w.historyList().empty());
}

// When the file cannot be written, the prediction must not be lost: it stays in the window's list
// and table, and a later save brings it to the file.
TEST_F(HistoryPageTest, AFailedSaveWarnsAndKeepsTheRunShown) {
    CSampleThreadDlg& w = start(2000);
    {
        // The braces confine the limit to this one click, so that the second save below can
        // succeed.
        test::FileSizeLimit full(400); // the settings still fit, the run's tickets no longer do
        click(ids::kPredictButton);
    }
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text,
              QStringLiteral(
                  "予想履歴 (SorabitoL6_history.csv) を保存できませんでした。書き込みできるフォルダに置いてください。\n"
                  "理由: ファイルの大きさの上限を超えました"));
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Warning);
    EXPECT_NE(resultWindow(), nullptr) << "the run is still shown";
    EXPECT_EQ(w.historyList().size(), 10u);
    EXPECT_EQ(rows()->rowCount(), 10);
    EXPECT_TRUE(control(ids::kPreviousPredictionButton)->isEnabled());

    // Once the folder can be written again, the next recording saves both runs.
    std::filesystem::remove(file("SorabitoL6_history.csv.tmp"));
    click(ids::kPredictButton);
    // Still the one earlier warning, so the second save added none.
    EXPECT_EQ(services.messages.size(), 1u);
    // Ten tickets kept in memory from the failed save and ten new ones.
    EXPECT_EQ(historyFile().size(), 20u);
}

TEST_F(HistoryPageTest, AnUnreadableHistoryIsNeverWrittenOver) {
    // A directory in the place of the history file cannot be read as a file. The inner "keep"
    // serves as the mark that nothing has replaced it by the end.
    std::filesystem::create_directories(file("SorabitoL6_history.csv") + "/keep");
    CSampleThreadDlg& w = start(2000);
    const QString unreadable = QStringLiteral("予想履歴 (SorabitoL6_history.csv) を読み込めませんでした。");
    ASSERT_EQ(services.messages.size(), 1u) << "said once at start";
    EXPECT_TRUE(services.messages[0].text.startsWith(unreadable));
    EXPECT_EQ(services.messages[0].caption, QStringLiteral("ソラビト L6"));
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Warning);

    click(ids::kPredictButton);
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_TRUE(services.messages[1].text.startsWith(unreadable));
    EXPECT_NE(resultWindow(), nullptr);
    // Differs from a failed save, where the run stays in the list: when the history could not be
    // read, the new run is shown but not added, so no partial list can be written over the unread
    // one.
    EXPECT_TRUE(w.historyList().empty());
    EXPECT_FALSE(control(ids::kPreviousPredictionButton)->isEnabled());
    EXPECT_TRUE(std::filesystem::is_directory(file("SorabitoL6_history.csv") + "/keep"));
}

} // namespace
} // namespace sorabito
