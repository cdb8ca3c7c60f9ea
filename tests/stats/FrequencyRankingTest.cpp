/*
 * Checks the ranking of numbers by how often they were drawn as main numbers. Small tables with
 * known counts go through one ranking call, and the rows are compared in order: higher count
 * first, equal counts by ascending number. Numbers that never came up get no row, so an empty
 * table gives an empty list.
 */
#include "stats/FrequencyRanking.h"

#include "support/DrawTables.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

using testing::addDraw;

TEST(FrequencyRankingTest, CompetitionRanksAndMissingNumbers) {
    DrawTable table;
    addDraw(table, {1, 2, 3, 4, 5, 6}, 43);
    addDraw(table, {1, 2, 3, 7, 8, 9}, 43);
    addDraw(table, {1, 2, 10, 11, 12, 13}, 43);
    addDraw(table, {1, 3, 14, 15, 16, 17}, 43);

    const auto entries = rankFrequencies(table);
    // 1 four times, 2 and 3 three times, 4..17 once each; 18..43 (and the bonus 43) never.
    ASSERT_EQ(entries.size(), 17u);
    EXPECT_EQ(entries[0], (FrequencyEntry{1, 4, 100.0, 1}));
    EXPECT_EQ(entries[1], (FrequencyEntry{2, 3, 75.0, 2}));
    EXPECT_EQ(entries[2], (FrequencyEntry{3, 3, 75.0, 2}));
    // Tied numbers share a rank, and the next rank skips the places used: three entries stand
    // ahead, so these all get 1 + 3 = 4.
    for (size_t i = 3; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].number, static_cast<int32_t>(i) + 1);
        EXPECT_EQ(entries[i].count, 1);
        EXPECT_EQ(entries[i].rate, 25.0);
        EXPECT_EQ(entries[i].rank, 4);
    }
}

TEST(FrequencyRankingTest, RateIsPercentOfDraws) {
    DrawTable table;
    for (int32_t i = 0; i < 1000; ++i)
        addDraw(table,
                i < 150 ? std::array<int32_t, 6>{7, 20, 21, 22, 23, 24} : std::array<int32_t, 6>{1, 2, 3, 4, 5, 6});
    // 7 is in 150 of 1000 draws, 15 %.
    const auto entries = rankFrequencies(table);
    const auto seven =
        std::find_if(entries.begin(), entries.end(), [](const FrequencyEntry& e) { return e.number == 7; });
    ASSERT_NE(seven, entries.end());
    EXPECT_DOUBLE_EQ(seven->rate, 15.0);
    EXPECT_TRUE(rankFrequencies({}).empty());
}

} // namespace
} // namespace sorabito
