/*
 * Checks the filter and scores for a single ticket, and the tables those scores read.
 * scoreStatTicket first rejects tickets of the wrong size, range, sum or balance, then fills three
 * measures between 0 and 1 and mixes them by weight into a total. The overdue measure is in
 * hotScore, the pair measure in oddEvenScore and the zone measure in highLowScore. Most tests use
 * hand-made tables so that each score can be worked out on paper; the last compares
 * prepareStatTables with the separate statistics.
 */
#include "stats/StatScoring.h"

#include "stats/Overdue.h"
#include "support/DrawTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace sorabito {
namespace {

TEST(StatScoringTest, FilterRejectsUnbalancedTicketsAndSumsOutsideTheLimits) {
    struct Case {
        std::array<int32_t, 6> numbers;
        bool accepted;
        const char* why;
    };
    // Sums from 80 to 190 are accepted, both ends included, and 22 is the last low number. Each
    // rejected row breaks one rule only: the six low numbers, for example, add up to 86 and mix
    // odd with even.
    const Case cases[] = {
        {{1, 2, 3, 4, 27, 43}, true, "sum 80"},
        {{1, 2, 3, 4, 26, 43}, false, "sum 79"},
        {{20, 29, 33, 34, 36, 38}, true, "sum 190"},
        {{20, 29, 33, 34, 36, 39}, false, "sum 191"},
        {{10, 12, 13, 14, 15, 22}, false, "six low"},
        {{23, 24, 25, 26, 27, 28}, false, "six high"},
        {{1, 3, 5, 23, 25, 27}, false, "six odd"},
        {{2, 4, 6, 24, 26, 28}, false, "six even"},
        {{1, 2, 3, 24, 25, 44}, false, "number out of range"},
    };
    const StatRunTables tables;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto ticket = scoreStatTicket(c.numbers, tables);
        ASSERT_EQ(ticket.has_value(), c.accepted);
        if (ticket) {
            int32_t sum = 0;
            for (int32_t n : c.numbers)
                sum += n;
            EXPECT_EQ(ticket->sum, sum);
        }
    }
    // Sum and balance would pass here (104, low and high, odd and even), so the count of five is
    // what causes the rejection.
    const std::array<int32_t, 5> tooFew{1, 2, 30, 31, 40};
    EXPECT_FALSE(scoreStatTicket(tooFew, tables).has_value());
}

// Bands: 1 -> 0, 8 -> 1, 15 -> 2, 23 -> 4, 30 -> 5, 41 -> 8.
const std::array<int32_t, 6> kSpread{1, 8, 15, 23, 30, 41};
// Bands 0, 0, 0, 4, 4, 5.
const std::array<int32_t, 6> kClustered{1, 2, 3, 24, 25, 30};

// The z values are indexed by number and chosen around the two limits: 2.5 gives a full share, and
// 1.0 is where a number starts to count as overdue. No band is marked blank; tests that need blank
// bands set them afterwards.
StatRunTables handMadeTables(StatWeights weights) {
    StatRunTables tables;
    tables.weights = weights;
    tables.z[1] = 2.5;            // full share
    tables.z[8] = 5.0;            // capped
    tables.z[15] = 1.25;          // half
    tables.z[23] = 1.0;           // 0.4, still counted as overdue
    tables.z[30] = -1.0;          // nothing
    tables.z[41] = 0.99;          // not counted as overdue
    // Entered with the larger number first, to show that the order of a pair does not matter.
    tables.pairs.set(8, 1, 12.0); // capped at 10: full share
    tables.pairs.set(15, 23, 4.0);
    tables.pairs.set(2, 3, 20.0); // not in kSpread
    return tables;
}

TEST(StatScoringTest, OverdueAndPairScores) {
    const auto ticket = scoreStatTicket(kSpread, handMadeTables({100, 0, 0, 300}));
    ASSERT_TRUE(ticket);
    // Each number adds z / 2.5, held between 0 and 1, and the sum is divided by six: 3.296 / 6 =
    // 0.549. 41 still adds its 0.396 although it is just short of counting as overdue.
    const double overdue = (1.0 + 1.0 + 0.5 + 0.4 + 0.0 + 0.99 / 2.5) / 6.0;
    EXPECT_DOUBLE_EQ(ticket->hotScore, overdue);
    EXPECT_EQ(ticket->overdueCount, 4);
    EXPECT_EQ(ticket->pairCount, 2);
    // Each pair adds its chi-square / 10, at most 1, and two full pairs make a full score: 12
    // gives 1.0 and 4 gives 0.4, so 0.7.
    EXPECT_DOUBLE_EQ(ticket->oddEvenScore, 0.5 * (1.0 + 0.4));
    EXPECT_DOUBLE_EQ(ticket->total, 100.0 * overdue); // weights 100/0/0
    EXPECT_EQ(ticket->sumScore, 0.0);
    EXPECT_EQ(ticket->tailScore, 0.0);
    EXPECT_EQ(ticket->hotCount, 0);
    EXPECT_EQ(ticket->oddCount, 4);
    EXPECT_EQ(ticket->lowCount, 3);
    EXPECT_EQ(ticket->numbers[6], 0);

    // Two pairs at the cap fill the pair score; more cannot exceed it.
    StatRunTables full = handMadeTables({0, 100, 0, 300});
    // With these the shares are 1 + 0.4 + 1 + 1 = 3.4, half of which is 1.7 and is cut to 1, while
    // pairCount still reports all four.
    full.pairs.set(30, 41, 10.0);
    full.pairs.set(1, 41, 15.0);
    const auto capped = scoreStatTicket(kSpread, full);
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped->pairCount, 4);
    EXPECT_DOUBLE_EQ(capped->oddEvenScore, 1.0);
    EXPECT_DOUBLE_EQ(capped->total, 100.0);
}

TEST(StatScoringTest, ZoneScoreAgainstBlankBands) {
    struct Case {
        std::array<int32_t, 6> numbers;
        std::vector<int> blankBands;
        double zoneScore;
        int32_t zoneHits;
    };
    // Without blank bands the score is the number of different bands / 6. Otherwise it is the
    // blank bands hit / the smaller of 3 and the blank count, at most 1. kClustered has three
    // numbers in band 0, but that is one hit: 1 / 3.
    const Case cases[] = {
        {kSpread, {}, 1.0, 0},              // six bands of six
        {kClustered, {}, 0.5, 0},           // three bands of six
        {kSpread, {0}, 1.0, 1},             // the one blank band
        {kSpread, {3}, 0.0, 0},             // misses the one blank band
        {kSpread, {0, 1, 2, 3, 6}, 1.0, 3}, // three of five
        {kClustered, {0, 1, 2, 3, 6}, 1.0 / 3.0, 1},
        {kSpread, {0, 1, 2, 4, 5}, 1.0, 5}, // more than three still caps at 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blankBands.size());
        StatRunTables tables = handMadeTables({0, 0, 100, 300});
        for (int band : c.blankBands)
            tables.blankZone[static_cast<size_t>(band)] = true;
        // The count is stored apart from the flags, so both must be set together.
        tables.blankCount = static_cast<int32_t>(c.blankBands.size());
        const auto ticket = scoreStatTicket(c.numbers, tables);
        ASSERT_TRUE(ticket);
        EXPECT_DOUBLE_EQ(ticket->highLowScore, c.zoneScore);
        EXPECT_EQ(ticket->zoneHits, c.zoneHits);
        EXPECT_DOUBLE_EQ(ticket->total, 100.0 * c.zoneScore);
    }
}

TEST(StatScoringTest, TotalMixesTheThreeMeasuresByWeight) {
    const auto ticket = scoreStatTicket(kSpread, handMadeTables({50, 30, 20, 300}));
    ASSERT_TRUE(ticket);
    // With these tables the measures are 0.549, 0.7 and 1.0, so the total is 27.47 + 21 + 20 =
    // 68.47.
    const double expected =
        (50 * ticket->hotScore + 30 * ticket->oddEvenScore + 20 * ticket->highLowScore) * 100.0 / 100.0;
    EXPECT_DOUBLE_EQ(ticket->total, expected);
    EXPECT_GT(ticket->total, 0.0);

    // With all weights at zero the total must be a plain 0, not the result of a division by zero.
    const auto unweighted = scoreStatTicket(kSpread, handMadeTables({0, 0, 0, 300}));
    ASSERT_TRUE(unweighted);
    EXPECT_EQ(unweighted->total, 0.0);
    EXPECT_GT(unweighted->hotScore, 0.0); // filled even when it does not count
}

TEST(StatScoringTest, TablesTakeOnlySignificantPairsAboveExpectation) {
    const DrawTable table = testing::randomDrawTable(400, 7);
    const StatRunTables tables = prepareStatTables(table, {50, 50, 50, 0});

    int significantBelow = 0;
    int entered = 0;
    for (const PairStat& row : computePairStats(table, 0)) {
        // A pair that comes up together significantly less often than expected also has a high
        // chi-square, so the direction has to be checked as well.
        const bool counts = row.aboveExpected && row.chiSquare >= kPairSignificance;
        significantBelow += !row.aboveExpected && row.chiSquare >= kPairSignificance ? 1 : 0;
        entered += counts ? 1 : 0;
        EXPECT_EQ(tables.pairs.at(row.first, row.second), counts ? row.chiSquare : 0.0);
        EXPECT_EQ(tables.pairs.at(row.second, row.first), tables.pairs.at(row.first, row.second));
    }
    // Without such pairs in the random table, the check that they are left out would pass without
    // testing anything.
    EXPECT_GT(significantBelow, 0); // the fixture has pairs that avoid each other
    EXPECT_GT(entered, 0);

    for (const OverdueEntry& entry : computeOverdue(table))
        EXPECT_EQ(tables.z[static_cast<size_t>(entry.number)], entry.z);
    int32_t blank = 0;
    for (const ZoneStat& zone : computeBlankZones(table)) {
        // A band counts as blank from three draws without a hit; `low` leads back to the index of
        // its flag.
        const bool isBlank = zone.blankDraws >= 3;
        EXPECT_EQ(tables.blankZone[static_cast<size_t>(zoneOfNumber(zone.low))], isBlank);
        blank += isBlank ? 1 : 0;
    }
    EXPECT_EQ(tables.blankCount, blank);
}

} // namespace
} // namespace sorabito
