/*
 * Checks that text is measured and padded in terminal columns rather than bytes or characters, so
 * Japanese and ASCII cells line up.
 */
#include "cli/TextTable.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sorabito::cli {
namespace {

TEST(TextTable, WidthCountsFullWidthCharactersTwice) {
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"", 0},       {"abc 12", 6}, {"回号", 4}, {"１２", 4}, {"ﾍﾟｱ", 3},
        {"★ 空白", 6}, {"01〜05", 6}, {"χ²", 2},   {"\xff", 1},
    };
    for (const auto& [text, width] : cases) {
        EXPECT_EQ(displayWidth(text), width) << text;
    }
}

TEST(TextTable, ColumnsLineUpInTerminalColumns) {
    TextTable table({{"数字", Align::Centre}, {"回数", Align::Right}, {"評価", Align::Left}});
    table.addRow({"01", "7", "★ 大きく出遅れ"});
    table.addRow({"43", "1234", "最近出た"});
    std::ostringstream out;
    table.print(out);
    // Column widths are 4, 4 and 14 (star 1, space 1, six wide characters 12), so with two-space
    // gaps the rule has 4+2+4+2+14 = 26 dashes; the last column gets no padding.
    EXPECT_EQ(out.str(), "数字  回数  評価\n"
                         "--------------------------\n"
                         " 01      7  ★ 大きく出遅れ\n"
                         " 43   1234  最近出た\n");
}

} // namespace
} // namespace sorabito::cli
