#include "evidence/HistoryValuation.h"
#include "evidence/PrizeTally.h"

#include "support/DrawTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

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

// A computer whose zone is `hours` ahead of UTC all year.
LocalToUtc fixedZone(int hours) {
    return [hours](int32_t y, int32_t mo, int32_t d, int32_t h, int32_t mi, int32_t s) -> std::optional<int64_t> {
        // Days from 1970-01-01, counted plainly for the years the cases use.
        int64_t days = 0;
        for (int32_t year = 1970; year < y; ++year)
            days += (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 366 : 365;
        const int monthDays[] = {
            31, (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int32_t m = 1; m < mo; ++m)
            days += monthDays[m - 1];
        days += d - 1;
        return days * 86400 + h * 3600 + mi * 60 + s - hours * 3600;
    };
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
    // Recorded at noon on a computer in Japan, before sales closed.
    const HistoryValuation valuation = valueHistory(history, table, fixedZone(9));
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
    // Round 10 is drawn on 2024/01/01; sales close at 18:00:00 Japan time that day (09:00 UTC), whatever the
    // computer's zone: the recorded times are the computer's wall clock.
    const DrawTable table{knownDraw()};
    using enum RecordTiming;
    const struct {
        int zone; // hours ahead of UTC
        const char* dateTime;
        RecordTiming timing;
    } cases[] = {
        {9, "2023/12/31 23:59", BeforeClose}, // the day before
        {9, "2024/01/01 00:00", BeforeClose},
        {9, "2024/01/01 17:59", BeforeClose},    // the draw day, on sale
        {9, "2024/01/01 17:59:59", BeforeClose}, // the last second
        {9, "2024/01/01 18:00", AfterClose},
        {9, "2024/01/01 18:00:00", AfterClose}, // sales closed
        {9, "2024/01/01 21:30", AfterClose},
        {9, "2024/01/02 09:00", AfterClose}, // later
        {0, "2024/01/01 08:59", BeforeClose},
        {0, "2024/01/01 09:00", AfterClose}, // a computer on UTC
        {0, "2024/01/01 17:00", AfterClose}, // 02:00 the next day in Japan
        {-5, "2023/12/31 23:00", BeforeClose},
        {-5, "2024/01/01 03:59", BeforeClose}, // New York in winter
        {-5, "2024/01/01 04:00", AfterClose},
        {9, "", Unreadable},
        {9, "2024/01", Unreadable}, // no time to go by
        {9, "2024/13/01 10:00", Unreadable},
        {9, "2024/02/30 10:00", Unreadable},
        {9, "2024/01/01 24:10", Unreadable},
    };
    HistoryList history;
    for (const auto& c : cases) {
        EXPECT_EQ(recordTiming(c.dateTime, "2024/01/01", fixedZone(c.zone)), c.timing) << c.dateTime << " " << c.zone;
        if (c.zone != 9)
            continue;
        HistoryEntry e = recordedEntry(10, "P", {3, 8, 15, 22, 31, 43}); // 3等 350,000
        e.dateTime = c.dateTime;
        history.push_back(e);
    }
    // Valued on a computer in Japan: before, after and unreadable each in a tally of their own.
    const HistoryValuation valuation = valueHistory(history, table, fixedZone(9));
    EXPECT_EQ(valuation.total.tickets, 4);
    EXPECT_EQ(valuation.total.won, 4 * 350000);
    EXPECT_EQ(valuation.modes[1].tally, valuation.total);
    EXPECT_EQ(valuation.afterDraw.tickets, 4);
    EXPECT_EQ(valuation.afterDraw.won, 4 * 350000);
    EXPECT_EQ(valuation.afterDraw.tierHits[2], 4);
    EXPECT_EQ(valuation.unreadableTime.tickets, 5);
    EXPECT_EQ(valuation.unreadableTime.tierHits[2], 5);
    // The draw date is read as it is stored, also without leading zeros; a draw without a date cannot be judged.
    EXPECT_EQ(recordTiming("2024/01/05 17:00", "2024/1/5", fixedZone(9)), BeforeClose);
    EXPECT_EQ(recordTiming("2024/01/05 18:00", "2024/1/5", fixedZone(9)), AfterClose);
    EXPECT_EQ(recordTiming("2024/01/01 12:00", "", fixedZone(9)), Unreadable);
}

// The computer's own zone is read as the C library sees it, summer time included.
TEST(HistoryValuation, theComputersZoneIsReadWithItsSummerTime) {
    const char* saved = std::getenv("TZ");
    const std::string restore = saved ? saved : "";
    const struct {
        const char* zone;
        const char* dateTime;
        RecordTiming timing;
    } cases[] = {
        {"JST-9", "2024/07/01 17:59", RecordTiming::BeforeClose},
        {"JST-9", "2024/07/01 18:00", RecordTiming::AfterClose},
        {"UTC0", "2024/07/01 08:59", RecordTiming::BeforeClose},
        {"UTC0", "2024/07/01 09:00", RecordTiming::AfterClose},
        // New York in July is UTC-4: 05:00 there is 18:00 in Japan.
        {"EST5EDT,M3.2.0,M11.1.0", "2024/07/01 04:59", RecordTiming::BeforeClose},
        {"EST5EDT,M3.2.0,M11.1.0", "2024/07/01 05:00", RecordTiming::AfterClose},
    };
    for (const auto& c : cases) {
        setenv("TZ", c.zone, 1);
        tzset();
        EXPECT_EQ(recordTiming(c.dateTime, "2024/07/01"), c.timing) << c.zone << " " << c.dateTime;
        EXPECT_EQ(recordedBeforeDraw(c.dateTime, "2024/07/01"), c.timing == RecordTiming::BeforeClose);
    }
    if (saved)
        setenv("TZ", restore.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
} // namespace sorabito
