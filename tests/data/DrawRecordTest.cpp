/*
 * Checks that mergeDraws joins new records into a table sorted by round with one record per round,
 * that hasPrizeData goes by the fifth tier alone, and that formatGrouped places its commas. The
 * merge tests build records with draw() and compare whole DrawRecords, so a field left over from
 * an older record makes them fail.
 */
#include "data/DrawRecord.h"
#include "data/Format.h"
#include "support/DrawTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <random>

namespace sorabito {
namespace {

using testing::roundsOf;

// Gives a record whose main numbers stay distinct and ascending: the sixth is round % 38 + 6,
// which runs from 6 (round 38) to 43 (round 37). Two calls for one round differ only in the fifth
// tier's winners, which lets a test tell which record won.
DrawRecord draw(int32_t round, int64_t fifthTierWinners = 0) {
    DrawRecord r;
    r.round = round;
    r.date = "2024/01/0" + std::to_string(round % 10);
    r.numbers = {1, 2, 3, 4, 5, round % 38 + 6, 0};
    r.tierWinners[4] = fifthTierWinners;
    return r;
}

TEST(MergeDraws, EmptyIncomingLeavesTheTableAsItWas) {
    DrawTable table{draw(1), draw(2), draw(4)};
    const DrawTable before = table;
    mergeDraws(table, {});
    EXPECT_EQ(table, before);
}

TEST(MergeDraws, IncomingRecordReplacesEveryFieldOfTheStoredOne) {
    DrawRecord stored = draw(7, 150000);
    stored.tierPrize = {200000000, 10000000, 300000, 7000, 1000, 0};
    stored.carryOver = 5;
    stored.sales = 9;
    DrawTable table{draw(6), stored, draw(8)};
    DrawRecord incoming = draw(7); // no prize data at all
    incoming.date = "2024/02/02";
    mergeDraws(table, {incoming});
    ASSERT_EQ(roundsOf(table), (std::vector<int32_t>{6, 7, 8}));
    EXPECT_EQ(table[1], incoming);
}

TEST(MergeDraws, OrdersByRoundAndTheLaterOfTwoIncomingRecordsWins) {
    DrawTable table;
    DrawRecord first = draw(5);
    DrawRecord second = draw(5, 99);
    mergeDraws(table, {first, draw(3), second});
    ASSERT_EQ(roundsOf(table), (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(table[1], second);

    mergeDraws(table, {draw(10), draw(1), draw(4)});
    EXPECT_EQ(roundsOf(table), (std::vector<int32_t>{1, 3, 4, 5, 10}));
}

TEST(MergeDraws, AgreesWithAPlainMapUnionForSortedAndShuffledLists) {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 200; ++trial) {
        DrawTable table;
        std::vector<DrawRecord> incoming;
        for (int32_t round = 1; round <= 30; ++round) {
            // Stored records carry 1 winner and incoming ones 2 to 6, so an incoming record never
            // equals the stored one it replaces.
            if (rng() % 3 == 0)
                table.push_back(draw(round, 1));
            if (rng() % 3 == 0)
                incoming.push_back(draw(round, 2 + static_cast<int64_t>(rng() % 5)));
        }
        if (trial % 2 == 1)
            std::shuffle(incoming.begin(), incoming.end(), rng);
        // Filled before the merge, because mergeDraws changes the table. The incoming list comes
        // second so that its records overwrite the stored ones.
        std::map<int32_t, DrawRecord> expected;
        for (const auto* list : {&table, &incoming}) {
            for (const DrawRecord& r : *list)
                expected[r.round] = r;
        }
        mergeDraws(table, incoming);
        // Must hold before the loop below, which indexes the table once per expected round.
        ASSERT_EQ(table.size(), expected.size());
        size_t i = 0;
        for (const auto& [round, r] : expected)
            ASSERT_EQ(table[i++], r) << "trial " << trial;
    }
}

TEST(MergeDraws, UnusedSlotsStayZero) {
    DrawTable table;
    mergeDraws(table, {draw(2, 3)});
    EXPECT_EQ(table[0].numbers[6], 0);
    EXPECT_EQ(table[0].bonus[1], 0);
    EXPECT_EQ(table[0].tierWinners[5], 0);
    EXPECT_EQ(table[0].tierPrize[5], 0);
}

TEST(HasPrizeData, LooksAtTheFifthTierWinnersOnly) {
    EXPECT_TRUE(hasPrizeData(draw(1, 1)));
    EXPECT_FALSE(hasPrizeData(draw(1, 0)));
    DrawRecord onlyTopTiers = draw(1, 0);
    onlyTopTiers.tierWinners[0] = 2;
    onlyTopTiers.tierWinners[3] = 5000;
    EXPECT_FALSE(hasPrizeData(onlyTopTiers));
}

TEST(FormatGrouped, PutsCommasBetweenGroupsOfThree) {
    // The lowest int64_t has a magnitude one above the highest, so negating it as an int64_t would
    // overflow. The sign takes no part in the grouping: -999 gets no comma.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {100000, "100,000"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatGrouped(value), text) << value;
}

} // namespace
} // namespace sorabito
