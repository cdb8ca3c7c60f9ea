/*
 * Checks the statistics that compare how often two numbers came up together with what chance would
 * give. Hand-built tables fix the counts for one pair, and computePairStats takes a table and a
 * window of newest draws and returns one row per pair. The tests cover the figures, the choice of
 * window and the row order.
 */
#include "stats/PairStats.h"

#include "support/DrawTables.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sorabito {
namespace {

using testing::addDraw;

// 100 draws in which 1 and 2 each come up 14 times, `together` of them in the same draw. The other numbers
// are spread over 3..42 so that no other pair matters here; 43 never comes up.
DrawTable chiSquareTable(int32_t together) {
    DrawTable table;
    int32_t filler = 0;
    // Fillers run through 3..42 in a cycle of 40, so the at most six taken for one draw cannot
    // repeat.
    auto next = [&filler]() { return 3 + (filler++ % 40); };
    for (int32_t i = 0; i < 100; ++i) {
        const bool both = i < together;
        const bool onlyOne = i >= together && i < 14;
        // Gives 2 its remaining 14 - together draws. With together = 5, draws 0-4 hold both, 5-13
        // only the 1 and 14-22 only the 2.
        const bool onlyTwo = i >= 14 && i < 28 - together;
        std::array<int32_t, 6> numbers{};
        size_t k = 0;
        if (both || onlyOne)
            numbers[k++] = 1;
        if (both || onlyTwo)
            numbers[k++] = 2;
        while (k < 6)
            numbers[k++] = next();
        addDraw(table, numbers);
    }
    return table;
}

// The pair must be given in the order it is stored, and the result refers into `rows`, so the
// caller has to keep that vector alive.
const PairStat& findPair(const std::vector<PairStat>& rows, int32_t a, int32_t b) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const PairStat& r) { return r.first == a && r.second == b; });
    EXPECT_NE(it, rows.end());
    return *it;
}

TEST(PairStatsTest, ChiSquareOfTheWorkedExample) {
    struct Case {
        int32_t together;
        double chiSquare;
        bool significant;
    };
    for (const Case c : {Case{5, 6.74, true}, Case{3, 1.07, false}}) {
        SCOPED_TRACE(c.together);
        const auto rows = computePairStats(chiSquareTable(c.together), 100);
        const PairStat& row = findPair(rows, 1, 2);
        EXPECT_EQ(row.together, c.together);
        // Matches 14 x 14 / 100 x (5/6) / (42/43) = 1.672; the last factors allow for a draw never
        // repeating a number. For 5 together, (5 - 1.672)² / (1.672 x (1 - 0.01672)) gives the
        // 6.74.
        EXPECT_NEAR(row.expected, 1.672, 5e-4);
        EXPECT_NEAR(row.chiSquare, c.chiSquare, 5e-3);
        EXPECT_TRUE(row.aboveExpected);
        EXPECT_EQ(row.chiSquare >= kPairSignificance, c.significant);
    }
}

TEST(PairStatsTest, NumberAbsentFromWindowGivesZeroRows) {
    const auto rows = computePairStats(chiSquareTable(5), 0);
    for (int32_t a = 1; a < 43; ++a) {
        const PairStat& row = findPair(rows, a, 43);
        // An expected count of zero must give plain zeros here, not the result of a division by
        // zero.
        EXPECT_EQ(row.expected, 0.0);
        EXPECT_EQ(row.chiSquare, 0.0);
        EXPECT_FALSE(row.aboveExpected);
    }
}

TEST(PairStatsTest, WindowTakesNewestDrawsAndFallsBackToWholeTable) {
    DrawTable table;
    for (int32_t i = 0; i < 300; ++i)
        addDraw(table, {1 + i % 7, 8 + i % 5, 13 + i % 11, 24 + i % 3, 27 + i % 13, 40 + i % 4});
    const DrawTable newest100(table.end() - 100, table.end());

    EXPECT_EQ(computePairStats(table, 100), computePairStats(newest100, 0));
    EXPECT_EQ(computePairStats(table, 500), computePairStats(table, 0));
    EXPECT_EQ(computePairStats(table, -1), computePairStats(table, 300));
    // Guards the comparisons above: they would prove little if the window made no difference to
    // this table.
    EXPECT_NE(computePairStats(table, 100), computePairStats(table, 0));
    EXPECT_TRUE(computePairStats({}, 100).empty());
}

TEST(PairStatsTest, RowsOrderedAboveFirstThenWeakestBelow) {
    const auto rows = computePairStats(chiSquareTable(5), 0);
    // 43 x 42 / 2 pairs, including those that never came up together.
    ASSERT_EQ(rows.size(), 903u);
    for (size_t i = 1; i < rows.size(); ++i) {
        const PairStat& x = rows[i - 1];
        const PairStat& y = rows[i];
        SCOPED_TRACE(i);
        ASSERT_FALSE(!x.aboveExpected && y.aboveExpected);
        // At the step from the above group to the below group the chi-squares are not comparable,
        // since one falls and the other rises.
        if (x.aboveExpected != y.aboveExpected)
            continue;
        if (x.aboveExpected)
            EXPECT_GE(x.chiSquare, y.chiSquare);
        else
            EXPECT_LE(x.chiSquare, y.chiSquare);
        if (x.chiSquare == y.chiSquare) {
            EXPECT_LT(std::pair(x.first, x.second), std::pair(y.first, y.second));
        }
    }
    // O equal to E (both zero) is not above expectation and sorts first among those below.
    const auto firstBelow = std::find_if(rows.begin(), rows.end(), [](const PairStat& r) { return !r.aboveExpected; });
    ASSERT_NE(firstBelow, rows.end());
    EXPECT_EQ(firstBelow->chiSquare, 0.0);
}

} // namespace
} // namespace sorabito
