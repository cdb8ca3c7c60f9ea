#include "service/StatsReport.h"

#include "evidence/MatchStatistics.h"
#include "support/DrawTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sorabito {
namespace {

PairStat pairOf(int32_t together, double expected, double chiSquare = 0.0) {
    PairStat p;
    p.first = 1;
    p.second = 2;
    p.together = together;
    p.expected = expected;
    p.chiSquare = chiSquare;
    p.aboveExpected = together > expected;
    return p;
}

// Holm by hand: sort ascending, multiply the i-th smallest (from 0) by m - i, carry the running maximum, cap at 1.
TEST(PairFamilyTest, HolmMatchesTheHandComputation) {
    struct Case {
        std::vector<double> p;
        std::vector<double> adjusted;
    };
    const Case cases[] = {
        // 0.005 x 4 = 0.02; 0.01 x 3 = 0.03; 0.03 x 2 = 0.06; 0.04 x 1 = 0.04, carried up to 0.06.
        {{0.01, 0.04, 0.03, 0.005}, {0.03, 0.06, 0.06, 0.02}},
        // Capped at 1, and the cap carries.
        {{0.5, 0.6}, {1.0, 1.0}},
        // Ties: 0.02 x 3, x 2 (carried up), x 1 (carried up).
        {{0.02, 0.02, 0.02}, {0.06, 0.06, 0.06}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<double> adjusted = holmAdjusted(c.p);
        ASSERT_EQ(adjusted.size(), c.adjusted.size());
        for (size_t i = 0; i < adjusted.size(); ++i)
            EXPECT_NEAR(adjusted[i], c.adjusted[i], 1e-12) << i;
    }
}

TEST(PairFamilyTest, CountsTheMarksAndWhatHoldsAfterHolm) {
    // Ten draws: one pair in all ten where one is expected (p = 2 x 0.1^10), one as expected, one marked by its
    // chi-square but far from holding (3 where 1 is expected: p 0.14).
    const std::vector<PairStat> rows = {pairOf(10, 1.0, 90.0), pairOf(1, 1.0, 0.0), pairOf(3, 1.0, 4.4)};
    const PairFamily family = pairFamily(rows, 10);
    EXPECT_EQ(family.pairs, 3);
    EXPECT_EQ(family.marked, 2);
    EXPECT_EQ(family.holdAfterHolm, 1);
    ASSERT_EQ(family.holm.size(), 3u);
    EXPECT_NEAR(family.holm[0], 3.0 * 2.0 * std::pow(0.1, 10), 1e-15);
    EXPECT_GT(family.holm[2], kPairFamilyAlpha);
    EXPECT_EQ(pairFamily({}, 10).markedByChance, 0.0);
}

// Calibration on uniformly random draw tables, where every pair is independent by construction. The unit of
// independence is the table: 200 seeded tables of 300 draws (the page's default window).
TEST(PairFamilyTest, OnChanceDataHolmRarelyKeepsAPair) {
    constexpr int kTables = 200;
    int anyHeld = 0;
    double nominal = 0.0;
    for (int t = 0; t < kTables; ++t) {
        const DrawTable table = sorabito::testing::randomDrawTable(300, 7000u + static_cast<uint32_t>(t));
        const PairFamily family = pairFamily(computePairStats(table, 300), 300);
        ASSERT_EQ(family.pairs, 903);
        anyHeld += family.holdAfterHolm > 0 ? 1 : 0;
        for (double p : family.pValues)
            nominal += p <= 0.05 ? 1.0 : 0.0;
    }
    // Family-wise: some pair held in at most 5 % of tables, with three standard errors of 200 tables (1.5 %).
    EXPECT_LE(anyHeld, 19);
    // Each pair's p is not too small: at most 5 % of the pairs at p <= 0.05 (the average over 180,600 pairs).
    EXPECT_LE(nominal / (kTables * 903.0), 0.05);
}

} // namespace
} // namespace sorabito
