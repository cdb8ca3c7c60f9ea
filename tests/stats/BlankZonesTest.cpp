/*
 * Checks how numbers fall into nine bands and how many draws have passed since each band last came
 * up. Tables are filled oldest draw first, so a band hit in the last draw added has zero blank
 * draws. The state text is checked as a function of that count alone.
 */
#include "stats/BlankZones.h"

#include "support/DrawTables.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

using testing::addDraw;

TEST(BlankZonesTest, NumbersFallIntoTheirBands) {
    const std::pair<int32_t, int32_t> cases[] = {{1, 0}, {5, 0}, {6, 1}, {35, 6}, {36, 7}, {40, 7}, {41, 8}, {43, 8}};
    for (auto [number, zone] : cases)
        EXPECT_EQ(zoneOfNumber(number), zone) << number;
}

TEST(BlankZonesTest, CountsDrawsSinceEachBandLastCameUp) {
    DrawTable table;
    addDraw(table, {1, 2, 3, 4, 5, 6});           // bands 0, 1
    addDraw(table, {11, 12, 13, 14, 15, 31});     // bands 2, 6
    addDraw(table, {16, 17, 18, 19, 20, 32});     // bands 3, 6
    addDraw(table, {21, 22, 23, 24, 25, 43}, 26); // bands 4, 8; the bonus 26 does not count
    addDraw(table, {7, 8, 9, 10, 36, 40});        // bands 1, 7

    // Expected blank draws per band 0..8; band 5 (26-30) never came up.
    const int32_t expected[] = {4, 0, 3, 2, 1, 5, 2, 0, 1};
    // Band 0 was last hit in the first of five draws, so four draws follow it; band 5 gets the
    // table size, 5.
    const auto zones = computeBlankZones(table);
    ASSERT_EQ(zones.size(), 9u);
    for (int32_t k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(zones[static_cast<size_t>(k)].low, 5 * k + 1);
        // Band 8 ends at 43 and so holds three numbers, not five.
        EXPECT_EQ(zones[static_cast<size_t>(k)].high, k == 8 ? 43 : 5 * k + 5);
        EXPECT_EQ(zones[static_cast<size_t>(k)].blankDraws, expected[k]);
    }
}

TEST(BlankZonesTest, StateTexts) {
    const std::pair<int32_t, const char*> cases[] = {{0, "前回出た"}, {1, ""}, {2, ""}, {3, "★ 空白"}, {40, "★ 空白"}};
    for (auto [blank, text] : cases)
        EXPECT_EQ(zoneStateText(blank), text) << blank;
}

// A band that never came up counts the whole table, which is 0 draws here.
TEST(BlankZonesTest, EmptyTableGivesNineZeroRows) {
    const auto zones = computeBlankZones({});
    ASSERT_EQ(zones.size(), 9u);
    for (const ZoneStat& zone : zones)
        EXPECT_EQ(zone.blankDraws, 0);
}

} // namespace
} // namespace sorabito
