/*
 * Checks the Japanese text shown for a draw: the date with its weekday, winner counts, prize
 * amounts and the rows of the prize table. The row test first uses a draw with fifth tier winners
 * and then removes them, which switches the rows to their "no prize data" form.
 */
#include "data/PrizeText.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

TEST(PrizeText, WeekdayOnlyForRealDates) {
    // A weekday is added only to a date that exists, written with slashes and a year from 0100 to
    // 9999. Anything else comes back unchanged, such as February 29 of 2023, which was no leap
    // year.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2025/01/16", "2025/01/16(木)"}, {"2025/1/5", "2025/1/5(日)"},         {"2024/02/29", "2024/02/29(木)"},
        {"2025/02/30", "2025/02/30"},     {"2023/02/29", "2023/02/29"},         {"2025/13/01", "2025/13/01"},
        {"2025-01-16", "2025-01-16"},     {"令和7年1月16日", "令和7年1月16日"}, {"25/01/16", "25/01/16"},
        {"0099/12/31", "0099/12/31"},     {"0100/01/01", "0100/01/01(金)"},     {"9999/12/31", "9999/12/31(金)"},
        {"10000/01/01", "10000/01/01"},
    };
    for (const auto& [date, shown] : cases) {
        EXPECT_EQ(formatDateWithWeekday(date), shown) << date;
    }
}

TEST(PrizeText, CountsAndAmounts) {
    EXPECT_EQ(winnerCountText(0), "-");
    EXPECT_EQ(winnerCountText(12985), "12,985口");
    // The winner count decides, not the amount: 600,000,000 yen with 0 winners is still 該当なし.
    EXPECT_EQ(prizeAmountText(600000000, 0), "該当なし");
    EXPECT_EQ(prizeAmountText(600000000, 2), "600,000,000円");
    EXPECT_EQ(prizeCellText(600000000, 2), "600,000,000円 (2口)");
    EXPECT_EQ(prizeCellText(600000000, -1), "該当なし");
}

TEST(PrizeText, RowsWithAndWithoutPrizeData) {
    DrawRecord draw;
    draw.tierWinners = {0, 3, 276, 12985, 208313, 0};
    draw.tierPrize = {0, 26889600, 315600, 7000, 1000, 0};
    draw.carryOver = 131403738;
    const std::vector<PrizeRow> rows = prizeRows(draw);
    const std::vector<PrizeRow> expected = {
        {"1等 (本数字 6 個)", "-", "該当なし", false}, {"2等 (5 個+ボーナス)", "3口", "26,889,600円", true},
        {"3等 (5 個)", "276口", "315,600円", true},    {"4等 (4 個)", "12,985口", "7,000円", true},
        {"5等 (3 個)", "208,313口", "1,000円", true},  {"キャリーオーバー (次回へ)", "", "131,403,738円", true},
    };
    EXPECT_EQ(rows, expected);

    draw.tierWinners[4] = 0; // no 5等 winners: the draw has no prize data
    for (const auto& row : prizeRows(draw)) {
        // rfind with position 0 tests for a prefix. The carry-over of 131403738 is still set in
        // the draw, yet its row shows "-".
        if (row.label.rfind("キャリーオーバー", 0) == 0) {
            EXPECT_EQ(row.amount, "-");
        } else {
            EXPECT_EQ(row.count, "-");
            EXPECT_EQ(row.amount, "(配当情報なし)");
            EXPECT_FALSE(row.highlighted);
        }
    }
}

} // namespace
} // namespace sorabito
