#include "service/BacktestReport.h"
#include "service/ImportService.h"
#include "support/DrawTables.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sorabito {
namespace {

BacktestResult smallRun() {
    BacktestRequest request;
    request.fromRound = 121;
    request.toRound = 126;
    request.ticketsPerRound = 2;
    request.seed = 7;
    request.threads = 1;
    return runMethodBacktest(testing::pricedDrawTable(130, 3), request);
}

// The window and the command line list the same figures: the same columns but for the name's title, the payout
// column included, and the same cells in them.
TEST(BacktestReport, WindowAndCommandLineShowTheSameRowsOfTheSameRun) {
    const DrawTable table = testing::pricedDrawTable(130, 3);
    const BacktestResult result = smallRun();
    ASSERT_EQ(result.problem, BacktestProblem::None);
    const BacktestReport window = backtestReport(result, table, ReportView::Window);
    const BacktestReport line = backtestReport(result, table, ReportView::CommandLine);

    const std::vector<ListColumn> windowColumns = backtestMethodColumns(ReportView::Window);
    const std::vector<ListColumn> lineColumns = backtestMethodColumns(ReportView::CommandLine);
    EXPECT_EQ(window.methods.columns, windowColumns);
    EXPECT_EQ(line.methods.columns, lineColumns);
    EXPECT_EQ(windowColumns.front().title, "予想方法");
    EXPECT_EQ(lineColumns.front().title, "方法");
    EXPECT_EQ(windowColumns.back().title, "期待払戻 (人気モデル)");
    ASSERT_EQ(windowColumns.size(), lineColumns.size());
    EXPECT_TRUE(std::equal(lineColumns.begin() + 1, lineColumns.end(), windowColumns.begin() + 1));
    const auto figureColumns = [](const std::vector<ListColumn>& columns) {
        return std::count_if(columns.begin(), columns.end(),
                             [](const ListColumn& c) { return c.align == CellAlign::Right; });
    };
    EXPECT_EQ(figureColumns(line.methods.columns), 10) << "口数 … 5等 and うち金額不明";

    ASSERT_EQ(line.methods.rows.size(), result.methods.size());
    ASSERT_EQ(window.methods.rows.size(), result.methods.size());
    for (size_t i = 0; i < result.methods.size(); ++i) {
        const auto& w = window.methods.rows[i];
        const auto& l = line.methods.rows[i];
        ASSERT_EQ(l.size(), lineColumns.size());
        ASSERT_EQ(w.size(), windowColumns.size());
        EXPECT_TRUE(std::equal(l.begin(), l.end(), w.begin())) << i;
        EXPECT_EQ(w.back(), "-") << "130 draws are too few to fit the popularity model on";
        EXPECT_EQ(l.back(), "-");
        EXPECT_EQ(l.front(), line.methodNames[i]);
        EXPECT_EQ(line.verdicts[i].empty(), result.methods[i].method == BacktestMethod::Random) << i;
        if (!line.verdicts[i].empty()) {
            EXPECT_EQ(line.verdicts[i].rfind(line.methodNames[i] + ": ", 0), 0u) << line.verdicts[i];
        }
    }
    EXPECT_EQ(line.methodCodes, (std::vector<std::string>{"param", "auto", "stat", "random"}));
    EXPECT_EQ(window.notes, line.notes);
    EXPECT_EQ(window.heading.rfind("第 121 回〜第 126 回の 6 回分を、各回より前のデータだけで予想しました ", 0), 0u)
        << window.heading;
    EXPECT_EQ(line.heading,
              "第 121 回〜第 126 回の 6 回分を、各回の前までのデータだけで予想して検証 (各 2 口、乱数の種 7)");
}

TEST(BacktestReport, RecordedPredictionsHaveATotalAndSayWhatIsLeftOut) {
    const DrawTable table = testing::syntheticDraws(1, 10);
    const HistoryList history{testing::recordedEntry(5, "P", {1, 2, 3, 4, 5, 6}, "2000/10/01 12:00"),
                              testing::recordedEntry(99, "P", {1, 2, 3, 4, 5, 6}, "2000/10/01 12:00")};
    const RecordedReport report = recordedPredictionsReport(history, table);
    EXPECT_EQ(report.table.columns, recordedPredictionColumns());
    EXPECT_TRUE(std::all_of(report.table.columns.begin() + 1, report.table.columns.end(),
                            [](const ListColumn& c) { return c.align == CellAlign::Right; }));
    ASSERT_EQ(report.table.rows.size(), 4u) << "A, P and S always, then the total; nothing recorded after a draw";
    EXPECT_EQ(report.table.rows[3].front(), "合計");
    EXPECT_EQ(report.table.rows[1][1], "1") << "P: the undrawn round's ticket is left out";
    EXPECT_EQ(report.table.rows[3][1], "1");
    for (const auto& row : report.table.rows)
        EXPECT_EQ(row.size(), report.table.columns.size());
    EXPECT_NE(report.note.find("まだ抽せんされていない回などの予想 1 口は含みません。"), std::string::npos)
        << report.note;
    EXPECT_EQ(recordedPredictionsReport({}, table).note, std::string(backtestPrizeNotice()));
}

TEST(ImportService, SuccessIsAnUpToDateDatabaseOrSavedRounds) {
    struct Case {
        ImportStatus status;
        bool saved;
        bool success;
    } cases[] = {
        {ImportStatus::Imported, true, true},
        {ImportStatus::Imported, false, false},
        {ImportStatus::UpToDate, false, true},
        {ImportStatus::Declined, false, false},
        {ImportStatus::Busy, false, false},
        {ImportStatus::NothingFetched, false, false},
        {ImportStatus::DatabaseUnreadable, false, false},
    };
    for (const Case& c : cases) {
        ImportOutcome outcome;
        outcome.status = c.status;
        outcome.saved = c.saved;
        EXPECT_EQ(importSucceeded(outcome), c.success) << static_cast<int>(c.status) << ' ' << c.saved;
    }
    EXPECT_EQ(importProgressText(2086, 2, 12), "第2086回を取得中 (3/12)");
}

} // namespace
} // namespace sorabito
