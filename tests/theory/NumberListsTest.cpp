#include "theory/NumberLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorabito {

void PrintTo(const NumberList& list, std::ostream* os) {
    *os << "numbers " << testing::PrintToString(list.numbers) << " outOfRange "
        << testing::PrintToString(list.outOfRange) << " duplicates " << testing::PrintToString(list.duplicates)
        << " unreadable " << testing::PrintToString(list.unreadable);
}

namespace {

using Numbers = std::vector<int32_t>;
using Texts = std::vector<std::string>;

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(ParseNumberList, itemsAndWhereTheyLand) {
    struct Case {
        std::string text;
        NumberList expected;
    } const cases[] = {
        {"1, 2, 3", {{1, 2, 3}, {}, {}, {}}},
        {"1 2 3", {{1, 2, 3}, {}, {}, {}}},
        {"1、2、3", {{1, 2, 3}, {}, {}, {}}},
        {"１／２／３", {{1, 2, 3}, {}, {}, {}}},
        {"1\t2\n3\r4 5,6/7;8\u30009\u300110\u30fb11\uff0c12\uff0f13\uff1b14",
         {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {}, {}, {}}},
        {",,  1 ;;\r\n\r\n 2,", {{1, 2}, {}, {}, {}}},
        {"007 0043 000043", {{7, 43}, {}, {43}, {}}},
        {"0 44 00044 1000 0000", {{}, {"0", "44", "00044", "1000", "0000"}, {}, {}}},
        {"７-９ 7-9 +5 x 1.5 ３ａ", {{}, {}, {}, {"７-９", "7-9", "+5", "x", "1.5", "３ａ"}}},
        {"４３ ４４ 1２", {{43, 12}, {"４４"}, {}, {}}},
        {"5 5 5", {{5}, {}, {5}, {}}},
        {"1 2 2 1 01 1", {{1, 2}, {}, {2, 1}, {}}},
        {"", {}},
        {" \t\r\n\u3000、", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseNumberList(c.text), c.expected) << c.text;
}

TEST(ParseNumberList, malformedUtf8BecomesAnUnreadableItem) {
    struct Case {
        std::string text;
        NumberList expected;
    } const cases[] = {
        {"1 \xFF 2", {{1, 2}, {}, {}, {kReplacement}}},
        {"3\xE3\x80", {{}, {}, {}, {"3" + kReplacement}}}, // cut-off ideographic space
        {"1\xC0\xAF"
         "2",
         {{}, {}, {}, {"1" + kReplacement + kReplacement + "2"}}}, // overlong slash is no separator
        {"\xED\xA0\x80 4", {{4}, {}, {}, {kReplacement + kReplacement + kReplacement}}}, // surrogate
        {"\xEF\xBC\x91\xEF\xBC", {{}, {}, {}, {"１" + kReplacement}}},
        {std::string("9\0"
                     "9",
                     3),
         {{},
          {},
          {},
          {std::string("9\0"
                       "9",
                       3)}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseNumberList(c.text), c.expected) << c.text;
}

TEST(CheckNumberLists, tooManyIncludedNumbersStopsBeforeWarnings) {
    const NumberListCheck check = checkNumberLists("1 2 3 4 5 6 7 x", "1 y");
    EXPECT_EQ(check.error, "必ず含める数字は 6 個までです (いま 7 個書かれています)。");
    EXPECT_EQ(check.errorField, 1);
    EXPECT_TRUE(check.warnings.empty());
    EXPECT_EQ(check.warningField, 0);
    EXPECT_EQ(check.conflicts, Numbers{1});
}

TEST(CheckNumberLists, limits) {
    auto series = [](int from, int to) {
        std::string text;
        for (int n = from; n <= to; ++n)
            text += std::to_string(n) + " ";
        return text;
    };
    struct Case {
        std::string include;
        std::string exclude;
        std::string error;
        int32_t errorField;
    } const cases[] = {
        {"1 2 3 4 5 6", "", "", 0},
        {"", series(1, 38), "使わない数字が多すぎて 6 個そろいません (残りの数字が 5 個で、あと 6 個必要です)。", 2},
        {"", series(1, 37), "", 0},
        {"1 2 3 4 5", series(6, 43),
         "使わない数字が多すぎて 6 個そろいません (残りの数字が 0 個で、あと 1 個必要です)。", 2},
        {"1 2 3 4 5", series(7, 43), "", 0},
        {"1 2 3 4 5 6", series(1, 43), "", 0}, // conflicts do not count as excluded
        {"1 2 3 4 5 6 99", "", "", 0},         // out of range never counts towards the six
    };
    for (const Case& c : cases) {
        const NumberListCheck check = checkNumberLists(c.include, c.exclude);
        EXPECT_EQ(check.error, c.error) << c.include << " / " << c.exclude;
        EXPECT_EQ(check.errorField, c.errorField) << c.include << " / " << c.exclude;
    }
}

TEST(CheckNumberLists, warningsInOrderAndWhichBoxCausedThem) {
    struct Case {
        std::string include;
        std::string exclude;
        Numbers include_;
        Numbers exclude_;
        Numbers conflicts;
        Texts warnings;
        int32_t warningField;
    } const cases[] = {
        {"1 2",
         "2 3",
         {1, 2},
         {3},
         {2},
         {"使わない数字: 02 は「必ず含める数字」にもあるので、含める側を優先します"},
         2},
        {"44",
         "x",
         {},
         {},
         {},
         {"必ず含める数字: 「44」 は 1〜43 の範囲外なので無視します",
          "使わない数字: 「x」 は数字として読めないので無視します"},
         1},
        {"1 2 3 4 5 6 99",
         "",
         {1, 2, 3, 4, 5, 6},
         {},
         {},
         {"必ず含める数字: 「99」 は 1〜43 の範囲外なので無視します"},
         1},
        {"3 3 0 x 44 9 9 y",
         "50 7 z 7 3 9 3 ９",
         {3, 9},
         {7},
         {3, 9},
         {"必ず含める数字: 「0」、「44」 は 1〜43 の範囲外なので無視します",
          "必ず含める数字: 「x」、「y」 は数字として読めないので無視します",
          "必ず含める数字: 03、09 が 2 回以上書かれています (1 回として扱います)",
          "使わない数字: 「50」 は 1〜43 の範囲外なので無視します",
          "使わない数字: 「z」 は数字として読めないので無視します",
          "使わない数字: 07、03、09 が 2 回以上書かれています (1 回として扱います)",
          "使わない数字: 03、09 は「必ず含める数字」にもあるので、含める側を優先します"},
         1},
        {"5",
         "5 5",
         {5},
         {},
         {5},
         {"使わない数字: 05 が 2 回以上書かれています (1 回として扱います)",
          "使わない数字: 05 は「必ず含める数字」にもあるので、含める側を優先します"},
         2},
        {"", "", {}, {}, {}, {}, 0},
        {"１２ ３", "40、41", {12, 3}, {40, 41}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        const NumberListCheck check = checkNumberLists(c.include, c.exclude);
        EXPECT_EQ(check.error, "");
        EXPECT_EQ(check.include, c.include_) << c.include;
        EXPECT_EQ(check.exclude, c.exclude_) << c.exclude;
        EXPECT_EQ(check.conflicts, c.conflicts) << c.exclude;
        EXPECT_EQ(check.warnings, c.warnings) << c.include << " / " << c.exclude;
        EXPECT_EQ(check.warningField, c.warningField) << c.include << " / " << c.exclude;
    }
}

} // namespace
} // namespace sorabito
