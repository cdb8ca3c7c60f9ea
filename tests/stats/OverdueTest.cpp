/*
 * Checks how long each number has been missing and how that gap becomes a z value and a label. The
 * gap counts the draws since a number last came up as a main number, overdueZ scales it, and
 * OverdueLabel turns the z into text. The rows come longest gap first, equal gaps by ascending
 * number.
 */
#include "stats/Overdue.h"

#include "support/DrawTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace sorabito {
namespace {

using testing::addDraw;

TEST(OverdueTest, GapThresholdsGiveTheDocumentedZAndLabel) {
    struct Case {
        int32_t gap;
        double z;
        const char* label;
    };
    // The z values fit (gap - 37/6) / sigma, where 37/6 is the mean gap for a 6 in 43 chance per
    // draw: gap 13 gives 6.833 / 6.648 = 1.028. The gaps come in neighbouring pairs on either side
    // of each label change.
    const Case cases[] = {
        {0, -0.9276, "最近出た"}, {6, -0.025, "最近出た"}, {7, 0.125, "ふつう"},          {12, 0.877, "ふつう"},
        {13, 1.028, "出遅れ"},    {19, 1.930, "出遅れ"},   {20, 2.081, "★ 大きく出遅れ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        EXPECT_NEAR(overdueZ(c.gap), c.z, 5e-4);
        EXPECT_EQ(OverdueLabel(overdueZ(c.gap)), c.label);
    }
    // The standard deviation of that geometric gap: sqrt(37 x 43) / 6 = 6.6479.
    EXPECT_NEAR(overdueGapSigma(), 6.64789022505971, 1e-12);
}

TEST(OverdueTest, LabelBoundariesAreInclusive) {
    EXPECT_EQ(OverdueLabel(2.0), "★ 大きく出遅れ");
    EXPECT_EQ(OverdueLabel(1.0), "出遅れ");
    EXPECT_EQ(OverdueLabel(0.0), "ふつう");
    EXPECT_EQ(OverdueLabel(-1e-9), "最近出た");
}

TEST(OverdueTest, GapsCountFromNewestDrawAndIgnoreBonus) {
    DrawTable table;
    addDraw(table, {1, 2, 3, 4, 5, 6}, 7);
    addDraw(table, {7, 8, 9, 10, 11, 12}, 13);
    addDraw(table, {23, 1, 8, 20, 21, 22}, 43);

    // Expected order: never drawn (gap 3, including the bonus-only 13 and 43), then gap 2, 1, 0; each group
    // ascending.
    std::vector<std::pair<int32_t, int32_t>> expected;
    for (int32_t n = 13; n <= 19; ++n)
        expected.push_back({n, 3});
    for (int32_t n = 24; n <= 43; ++n)
        expected.push_back({n, 3});
    for (int32_t n = 2; n <= 6; ++n)
        expected.push_back({n, 2});
    // 8 is missing here because the newest draw has it again, which resets its gap to 0.
    for (int32_t n : {7, 9, 10, 11, 12})
        expected.push_back({n, 1});
    for (int32_t n : {1, 8, 20, 21, 22, 23})
        expected.push_back({n, 0});

    const auto entries = computeOverdue(table);
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].number, expected[i].first);
        EXPECT_EQ(entries[i].gap, expected[i].second);
        EXPECT_DOUBLE_EQ(entries[i].z, overdueZ(expected[i].second));
    }
}

TEST(OverdueTest, EmptyTableGivesGapZeroInNumberOrder) {
    // A number never drawn has the table size as its gap, here 0, so all 43 tie and number order
    // decides.
    const auto entries = computeOverdue({});
    ASSERT_EQ(entries.size(), 43u);
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].number, static_cast<int32_t>(i) + 1);
        EXPECT_EQ(entries[i].gap, 0);
        EXPECT_NEAR(entries[i].z, -0.9276, 5e-4);
    }
}

} // namespace
} // namespace sorabito
