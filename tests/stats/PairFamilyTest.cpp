#include "stats/PairFamily.h"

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

// Binomial tails by hand, q = expected / draws.
TEST(PairFamilyTest, PairPValueIsTwiceTheSmallerBinomialTail) {
    struct Case {
        int32_t together;
        int32_t draws;
        double expected;
        double p;
    };
    const Case cases[] = {
        {3, 4, 2.0, 2.0 * 5.0 / 16.0}, // P(X >= 3) = (4 + 1) / 16
        {4, 4, 2.0, 2.0 * 1.0 / 16.0}, // P(X = 4)
        {0, 3, 1.5, 2.0 * 1.0 / 8.0},  // P(X = 0)
        {2, 4, 2.0, 1.0},              // both tails 11/16: capped at 1
        // P(X >= 3) = 1 - 0.9^10 - 10 x 0.1 x 0.9^9 - 45 x 0.01 x 0.9^8 = 0.0701908264
        {3, 10, 1.0, 2.0 * 0.0701908264},
        {0, 10, 0.0, 1.0}, // nothing expected
    };
    for (const Case& c : cases)
        EXPECT_NEAR(pairPValue(pairOf(c.together, c.expected), c.draws), c.p, 1e-9)
            << c.together << " of " << c.draws << ", expected " << c.expected;
}

// Calibration of chance's figure on uniformly random draw tables, where every pair is independent by
// construction: the marks counted on 200 seeded tables (the unit of independence is the table) against the
// figure, for a short window and the length of the whole history.
TEST(PairFamilyTest, ChancesFigureMatchesTheMarksOnChanceData) {
    for (const int32_t draws : {100, 300, 2000}) {
        SCOPED_TRACE(draws);
        constexpr int kTables = 200;
        double marked = 0.0;
        for (int t = 0; t < kTables; ++t) {
            const DrawTable table = testing::randomDrawTable(draws, 9100u + static_cast<uint32_t>(t));
            for (const PairStat& p : computePairStats(table, draws))
                marked += p.chiSquare >= kPairSignificance ? 1.0 : 0.0;
        }
        // Its own 24 tables give the figure a standard error near 1 pair; these 200 tables, near 0.4.
        EXPECT_NEAR(markedByChance(draws), marked / kTables, 4.0);
        // Well below the 903 x 5 % = 45 a calibrated 5 % test would flag.
        EXPECT_LT(markedByChance(draws), 35.0);
    }
}

} // namespace
} // namespace sorabito
