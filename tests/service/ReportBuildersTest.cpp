#include "payout/ExpectedPayout.h"
#include "service/DrawReport.h"
#include "service/HistoryListing.h"
#include "service/HistoryWriteMessage.h"
#include "service/PredictionReport.h"
#include "service/StatsReport.h"
#include "stats/StatWeightsTypes.h"
#include "support/DrawTables.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

namespace fx = sorabito::testing;

Ticket ticketOf(std::array<int32_t, 6> numbers, double total) {
    Ticket t;
    std::copy(numbers.begin(), numbers.end(), t.numbers.begin());
    t.total = total;
    t.oddCount = 2;
    t.lowCount = 4;
    t.sum = 100;
    t.hotCount = 1;
    t.overdueCount = 3;
    t.pairCount = 1;
    t.zoneHits = 2;
    return t;
}

TicketValue valueOf(double returnRate) {
    TicketValue v;
    v.popularity = 0.64;
    v.expectedPayout = returnRate * 200.0;
    v.returnRate = returnRate;
    return v;
}

// The row's figure and details follow the kind, whether the tickets were valued and whether the run was read
// back from the history.
TEST(PredictionReportTest, ScoreAndDetailsFollowTheKind) {
    struct Case {
        const char* name;
        PredictionKind kind;
        bool fromHistory;
        bool valued;
        const char* score;
        const char* details;
        const char* heading;
    };
    const Case cases[] = {
        {"parameter", PredictionKind::Parameter, false, false, "47点", "奇2:偶4  小4:大2  合計100  ﾎｯﾄ1",
         "第 2086 回  候補 1 口  (パラメーターで予想)"},
        {"statistical", PredictionKind::Statistical, false, false, "47点", "出遅れ3個  相性ﾍﾟｱ1組  空白ｿﾞｰﾝ2  合計100",
         "第 2086 回  候補 1 口  (統計予想)"},
        {"statistical read back", PredictionKind::Statistical, true, true, "47点", "奇2:偶4  小4:大2  合計100  ﾎｯﾄ1",
         "第 2086 回  候補 1 口  (統計予想)"},
        {"value, valued", PredictionKind::Value, false, true, "還元率 62%", "奇4:偶2  小4:大2  合計118",
         "第 2086 回  候補 1 口  (払戻重視)"},
        {"value, unvalued", PredictionKind::Value, true, false, "", "奇4:偶2  小4:大2  合計118",
         "第 2086 回  候補 1 口  (払戻重視)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PredictionBatch batch;
        batch.targetRound = 2086;
        batch.kind = c.kind;
        batch.fromHistory = c.fromHistory;
        batch.tickets = {ticketOf({3, 8, 17, 22, 31, 37}, 47.4)};
        RoundValues values;
        values.values = {valueOf(0.621)};
        const PredictionReport report = c.valued ? predictionReport(batch, values) : predictionReport(batch);
        ASSERT_EQ(report.tickets.size(), 1u);
        EXPECT_EQ(report.tickets[0].score, c.score);
        EXPECT_EQ(report.tickets[0].details, c.details);
        EXPECT_EQ(report.heading, c.heading);
        EXPECT_EQ(report.tickets[0].value.empty(), !c.valued);
        EXPECT_EQ(report.windowTitle, "第2086回 予想結果");
    }
}

// The command line and the window's clipboard take the same lines: a value joins a ticket's copied line.
TEST(PredictionReportTest, ClipboardAndPrintedLines) {
    PredictionBatch batch;
    batch.targetRound = 1900;
    batch.tickets = {ticketOf({3, 8, 17, 22, 31, 40}, 62.0), ticketOf({5, 11, 19, 26, 33, 42}, 7.0)};
    EXPECT_EQ(predictionReport(batch).clipboardText, "第1900回 ロト6 予想 (パラメーターで予想)\r\n"
                                                     " 1: 03 08 17 22 31 40\r\n"
                                                     " 2: 05 11 19 26 33 42\r\n");
    RoundValues values;
    values.values = {valueOf(0.5), valueOf(0.5)};
    EXPECT_EQ(predictionReport(batch, values).clipboardText, "第1900回 ロト6 予想 (パラメーターで予想)\r\n"
                                                             " 1: 03 08 17 22 31 40  人気 ×0.6  期待払戻 100円\r\n"
                                                             " 2: 05 11 19 26 33 42  人気 ×0.6  期待払戻 100円\r\n");
    const PredictionReport report = predictionReport(batch);
    EXPECT_EQ(ticketPrintLine(report.tickets[1]), " 2: 05 11 19 26 33 42    7点  奇2:偶4  小4:大2  合計100  ﾎｯﾄ1");
}

TEST(HistoryListingTest, CellsOfDrawnAndWaitingTickets) {
    const DrawTable table = {fx::drawOf(10, "2024/01/04", {1, 2, 3, 4, 5, 6}, 7),
                             fx::drawOf(11, "2024/01/08", {11, 12, 13, 14, 15, 16}, 0)};
    struct Case {
        const char* name;
        HistoryEntry entry;
        const char* matches;
        const char* result;
        const char* drawn;
    };
    const Case cases[] = {
        {"second prize", fx::historyEntry(10, {1, 2, 3, 4, 5, 7}, "A"), "5個", "2等", "01 02 03 04 05 06 (07)"},
        {"no prize", fx::historyEntry(10, {1, 20, 30, 31, 32, 33}, "S"), "1個", "はずれ", "01 02 03 04 05 06 (07)"},
        {"no bonus drawn", fx::historyEntry(11, {11, 12, 13, 21, 22, 23}), "3個", "5等", "11 12 13 14 15 16"},
        {"not drawn yet", fx::historyEntry(12, {1, 2, 3, 4, 5, 6}), "-", "未抽せん", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HistoryListing listing = listHistory({c.entry}, table, HistoryOrder::Recorded);
        ASSERT_EQ(listing.rows.size(), 1u);
        const std::vector<std::string> cells = historyCells(listing.rows[0]);
        ASSERT_EQ(cells.size(), historyColumns().size());
        EXPECT_EQ(cells[10], c.matches);
        EXPECT_EQ(cells[11], c.result);
        EXPECT_EQ(cells[12], c.drawn);
    }
}

TEST(HistoryListingTest, NewestRunFirstAndOneClipboardBlockPerRun) {
    HistoryList history = {fx::historyEntry(5, {6, 5, 4, 3, 2, 1}, "P", "A"),
                           fx::historyEntry(5, {12, 11, 10, 9, 8, 7}, "P", "A"),
                           fx::historyEntry(6, {1, 2, 3, 4, 5, 6}, "S", "B")};
    history[0].no = 1;
    history[1].no = 2;
    history[2].no = 1;
    const HistoryListing listing = listHistory(history, {}, HistoryOrder::NewestRunFirst);
    EXPECT_EQ(listing.runs, 2);
    ASSERT_EQ(listing.rows.size(), 3u);
    EXPECT_EQ(listing.rows[0].entry.groupId, "B");
    EXPECT_EQ(listing.rows[2].entry.no, 2);
    EXPECT_EQ(historyClipboardText(history), "第5回 ロト6 予想 (パラメーターで予想)\r\n"
                                             " 1: 01 02 03 04 05 06\r\n"
                                             " 2: 07 08 09 10 11 12\r\n"
                                             "第6回 ロト6 予想 (統計予想)\r\n"
                                             " 1: 01 02 03 04 05 06\r\n");
    EXPECT_EQ(historySummary(0, 0), kHistoryEmptyText);
    EXPECT_EQ(historyCountText(2, 3), "保存された予想: 2 回分 (3 口)。");
}

TEST(HistoryWriteMessageTest, OnlyAnUnsavedChangeIsReported) {
    EXPECT_FALSE(historyWriteMessage(SaveResult{}));
    EXPECT_EQ(historyWriteMessage(SaveError{SaveError::Kind::Busy, {}}), historyBusyMessage());
    EXPECT_EQ(historyWriteMessage(SaveError{SaveError::Kind::SaveFailed, {}}), historySaveFailedMessage());
    EXPECT_EQ(historyWriteMessage(SaveError{SaveError::Kind::Unreadable, {}}), historyUnreadableMessage());
}

TEST(DrawReportTest, DrawListCellsWithAndWithoutPrizes) {
    DrawRecord priced = fx::drawOf(2085, "2026/03/16", {3, 11, 19, 24, 36, 42}, 7, {0, 5, 150, 7000, 120000});
    priced.carryOver = 1234567;
    DrawRecord plain = fx::makeDraw(1, {1, 2, 3, 4, 5, 6});
    plain.date = "2000/10/05";
    const DrawTable table = {plain, priced};
    const std::vector<DrawListRow> rows = drawListRows(table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(drawListCells(rows[0]),
              (std::vector<std::string>{"2085", "2026/03/16", "03", "11", "19", "24", "36", "42", "07", "135", "3:3",
                                        "3:3", "該当なし", "1,234,567"}));
    EXPECT_EQ(drawListCells(rows[1]), (std::vector<std::string>{"1", "2000/10/05", "01", "02", "03", "04", "05", "06",
                                                                "", "21", "3:3", "6:0", "", ""}));
    EXPECT_EQ(drawTableStatus({}), "データ未読込 (「データ取り込み」で取得してください)");
    EXPECT_EQ(drawTableStatus(table), "当せんデータ: 第1回〜第2085回 (2回分)\n最新の抽せん日: 2026/03/16");
}

TEST(DrawReportTest, CardLinesNameTheBonusOnlyWhenDrawn) {
    const DrawCard withBonus = drawCard(fx::drawOf(2085, "2026/03/16", {3, 11, 19, 24, 36, 42}, 7));
    const std::vector<std::string> lines = drawCardLines(withBonus);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "第 2085 回");
    EXPECT_EQ(lines[1], "抽せん日 2026/03/16(月)");
    EXPECT_EQ(lines[2], "本数字 03 11 19 24 36 42");
    EXPECT_EQ(lines[3], "ボーナス 07");
    const DrawCard noBonus = drawCard(fx::drawOf(2085, "2026/03/16", {3, 11, 19, 24, 36, 42}, 0));
    EXPECT_EQ(drawCardLines(noBonus)[3].rfind("1等", 0), 0u);
}

TEST(StatsReportTest, ListsAreEmptyWithoutDrawsAndThePageShowsOnlyPairsAboveExpectation) {
    EXPECT_TRUE(overdueReport({}).table.rows.empty());
    EXPECT_EQ(overdueReport({}).table.columns.size(), 4u);
    EXPECT_TRUE(zoneReport({}).table.rows.empty());
    EXPECT_TRUE(pairReport({}, 300, PairListing::Full).table.rows.empty());

    const DrawTable table = fx::randomDrawTable(400, 7);
    const PairReport page = pairReport(table, 300, PairListing::Page);
    const PairReport full = pairReport(table, 300, PairListing::Full);
    EXPECT_EQ(page.table.columns.size(), 5u);
    EXPECT_EQ(full.table.columns.size(), 6u);
    EXPECT_LE(page.table.rows.size(), kPagePairRows);
    for (const PairStat& p : page.entries)
        EXPECT_TRUE(p.aboveExpected);
    ASSERT_FALSE(page.table.rows.empty());
    for (size_t i = 0; i < page.table.rows.size(); ++i) {
        EXPECT_EQ(std::vector<std::string>(full.table.rows[i].begin(), full.table.rows[i].begin() + 5),
                  page.table.rows[i]);
        EXPECT_EQ(page.table.rows[i][4], page.entries[i].chiSquare >= kPairSignificance ? "★ 有意" : "");
    }
    EXPECT_GT(full.table.rows.size(), page.table.rows.size());
}

// The line under the pair list reads the whole family of the window, whatever the page lists: the ★ marks
// counted over all 903 pairs, chance's marks for the window's draws, and the pairs Holm's correction keeps.
TEST(StatsReportTest, PairFamilyLineCountsEveryPairOfTheWindow) {
    EXPECT_EQ(pairReport({}, 300, PairListing::Page).familyLine, "");
    const DrawTable table = fx::randomDrawTable(400, 7);
    for (const int32_t window : {300, 0}) {
        SCOPED_TRACE(window);
        const int32_t draws = window == 0 ? 400 : window;
        const PairReport page = pairReport(table, window, PairListing::Page);
        int marked = 0;
        for (const PairStat& p : computePairStats(table, window))
            marked += p.chiSquare >= kPairSignificance ? 1 : 0;
        EXPECT_EQ(page.family.pairs, 903);
        EXPECT_EQ(page.family.marked, marked);
        EXPECT_EQ(page.familyLine,
                  formatText("★ は 903 組中 %d 組 (偶然だけでも約 %.0f 組)。Holm 法で 5 %% に補正すると %d 組。",
                             marked, markedByChance(draws), page.family.holdAfterHolm));
    }
    PairFamily family;
    family.pairs = 903;
    family.marked = 48;
    family.markedByChance = 22.6;
    family.holdAfterHolm = 1;
    EXPECT_EQ(pairFamilyText(family), "★ は 903 組中 48 組 (偶然だけでも約 23 組)。Holm 法で 5 % に補正すると 1 組。");
}

TEST(StatsReportTest, PairWindowTexts) {
    const std::pair<int32_t, const char*> cases[] = {{100, "直近 100 回"}, {300, "直近 300 回"}, {0, "全期間"}};
    for (auto [window, text] : cases)
        EXPECT_EQ(pairWindowText(window), text) << window;
    EXPECT_EQ(StatWeights{}.pairWindow, defaultPairWindow());
}

} // namespace
} // namespace sorabito
