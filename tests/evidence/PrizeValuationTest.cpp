#include "evidence/HistoryValuation.h"
#include "evidence/PrizeTally.h"

#include "support/DrawTables.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

using testing::makeDraw;
using testing::recordedEntry;

// Round 10: 3 8 15 22 31 40, bonus 27; 1等 had no winner (carried over), the other tiers paid as published.
DrawRecord knownDraw() {
    DrawRecord draw = makeDraw(10, {3, 8, 15, 22, 31, 40}, 27);
    draw.tierWinners = {0, 4, 150, 7000, 110000, 0};
    draw.tierPrize = {0, 12000000, 350000, 7100, 1000, 0};
    return draw;
}

TEST(JudgeTicket, valuesEachTierWithThePublishedPrize) {
    const DrawRecord draw = knownDraw();
    const struct {
        std::array<int32_t, 6> numbers;
        TicketOutcome outcome;
    } cases[] = {
        {{3, 8, 15, 22, 31, 40}, {6, false, 1, std::nullopt}}, // no 1等 winner: no published amount
        {{3, 8, 15, 22, 27, 31}, {5, true, 2, 12000000}},
        {{3, 8, 15, 22, 31, 43}, {5, false, 3, 350000}},
        {{3, 8, 15, 22, 27, 43}, {4, true, 4, 7100}},
        {{1, 8, 15, 22, 41, 43}, {3, false, 5, 1000}},
        {{1, 2, 15, 22, 27, 43}, {2, true, 0, 0}},
        {{1, 2, 4, 5, 6, 7}, {0, false, 0, 0}},
        {{3, 3, 3, 8, 8, 15}, {3, false, 5, 1000}}, // a repeated number matches once
    };
    for (const auto& c : cases)
        EXPECT_EQ(judgeTicket(c.numbers.data(), draw), c.outcome) << c.numbers[0] << " " << c.numbers[5];

    DrawRecord noBonus = draw;
    noBonus.bonus[0] = 0;
    const std::array<int32_t, 6> five{3, 8, 15, 22, 31, 1};
    EXPECT_EQ(judgeTicket(five.data(), noBonus).tier, 3);
}

TEST(PrizeTally, countsYenTiersAndUnknownAmounts) {
    PrizeTally tally;
    tally.add({6, false, 1, std::nullopt});
    tally.add({5, true, 2, 12000000});
    tally.add({3, false, 5, 1000});
    tally.add({3, false, 5, 1000});
    tally.add({1, false, 0, 0});
    EXPECT_EQ(tally.tickets, 5);
    EXPECT_EQ(tally.cost(), 1000);
    EXPECT_EQ(tally.won, 12002000);
    EXPECT_EQ(tally.tierHits, (std::array<int64_t, 5>{1, 1, 0, 0, 2}));
    EXPECT_EQ(tally.unknownAmountHits, 1);
    EXPECT_DOUBLE_EQ(tally.returnRate(), 12002.0);
    EXPECT_DOUBLE_EQ(PrizeTally{}.returnRate(), 0.0);
}

TEST(HistoryValuation, valuesDrawnTicketsPerModeAndInTotal) {
    DrawTable table{makeDraw(9, {1, 2, 3, 4, 5, 6}, 7), knownDraw()};
    table[0].tierWinners = {1, 2, 3, 4, 5, 0};
    table[0].tierPrize = {100000000, 20000000, 500000, 9000, 1000, 0};
    const HistoryList history{
        recordedEntry(10, "P", {3, 8, 15, 22, 31, 43}), // 3等 350,000
        recordedEntry(10, "P", {1, 2, 4, 5, 6, 7}),     // nothing
        recordedEntry(10, "S", {3, 8, 15, 22, 31, 40}), // 1等 without winners: 金額不明
        recordedEntry(9, "A", {1, 2, 3, 10, 11, 12}),   // 5等 1,000
        recordedEntry(9, "W", {1, 2, 3, 4, 10, 11}),    // 4等 9,000
        recordedEntry(11, "P", {1, 2, 3, 4, 5, 6}),     // not drawn yet
        recordedEntry(0, "A", {1, 2, 3, 4, 5, 6}),      // recorded without a round
    };
    const HistoryValuation valuation = valueHistory(history, table);
    ASSERT_EQ(valuation.modes.size(), 4u);
    EXPECT_EQ(valuation.modes[0].mode, "A");
    EXPECT_EQ(valuation.modes[1].mode, "P");
    EXPECT_EQ(valuation.modes[2].mode, "S");
    EXPECT_EQ(valuation.modes[3].mode, "W");
    EXPECT_EQ(valuation.modes[0].tally.tickets, 1);
    EXPECT_EQ(valuation.modes[0].tally.won, 1000);
    EXPECT_EQ(valuation.modes[1].tally.tickets, 2);
    EXPECT_EQ(valuation.modes[1].tally.won, 350000);
    EXPECT_EQ(valuation.modes[1].tally.tierHits, (std::array<int64_t, 5>{0, 0, 1, 0, 0}));
    EXPECT_EQ(valuation.modes[2].tally.won, 0);
    EXPECT_EQ(valuation.modes[2].tally.unknownAmountHits, 1);
    EXPECT_EQ(valuation.modes[2].tally.tierHits[0], 1);
    EXPECT_EQ(valuation.modes[3].tally.won, 9000);
    EXPECT_EQ(valuation.total.tickets, 5);
    EXPECT_EQ(valuation.total.cost(), 1000);
    EXPECT_EQ(valuation.total.won, 360000);
    EXPECT_EQ(valuation.total.tierHits, (std::array<int64_t, 5>{1, 0, 1, 1, 1}));
    EXPECT_EQ(valuation.undrawnTickets, 2);
}

TEST(HistoryValuation, ticketsRecordedOnceSalesClosedAreKeptApart) {
    // Round 10 is drawn on 2024/01/01; sales close at 18:00 that day.
    const DrawTable table{knownDraw()};
    const struct {
        const char* dateTime;
        bool before;
    } cases[] = {
        {"2023/12/31 23:59", true},                               // the day before
        {"2024/01/01 00:00", true},  {"2024/01/01 17:59", true},  // the draw day, still on sale
        {"2024/01/01 18:00", false},                              // sales closed
        {"2024/01/01 21:30", false}, {"2024/01/02 09:00", false}, // the day after
        {"2025/01/01 09:00", false}, {"", false},                 // no time to go by
        {"2024/01", false},
    };
    HistoryList history;
    int64_t before = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(recordedBeforeDraw(c.dateTime, "2024/01/01"), c.before) << c.dateTime;
        HistoryEntry e = recordedEntry(10, "P", {3, 8, 15, 22, 31, 43}); // 3等 350,000
        e.dateTime = c.dateTime;
        history.push_back(e);
        before += c.before;
    }
    const HistoryValuation valuation = valueHistory(history, table);
    EXPECT_EQ(valuation.total.tickets, before);
    EXPECT_EQ(valuation.total.won, before * 350000);
    EXPECT_EQ(valuation.modes[1].tally, valuation.total);
    EXPECT_EQ(valuation.afterDraw.tickets, static_cast<int64_t>(std::size(cases)) - before);
    EXPECT_EQ(valuation.afterDraw.won, valuation.afterDraw.tickets * 350000);
    EXPECT_EQ(valuation.afterDraw.tierHits[2], valuation.afterDraw.tickets);
    // The draw date is read as it is stored, also without leading zeros.
    EXPECT_TRUE(recordedBeforeDraw("2024/01/05 17:00", "2024/1/5"));
    EXPECT_FALSE(recordedBeforeDraw("2024/01/05 18:00", "2024/1/5"));
    EXPECT_FALSE(recordedBeforeDraw("2024/01/01 12:00", ""));
}

} // namespace
} // namespace sorabito
