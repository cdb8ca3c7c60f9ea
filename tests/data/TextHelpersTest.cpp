/*
 * Pins down the small text functions that split lines and CSV fields and read numbers out of mixed
 * text. They differ mainly in how they treat a number above their limit: one gives no value, one
 * gives 0 and one lowers it to the limit.
 */
#include "data/TextHelpers.h"

#include "support/Sjis.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

using Lines = std::vector<std::string>;
using test::sjis;

TEST(SplitTextLines, KeepsEmptyLinesDropsCarriageReturnsAndAnEmptyRemainder) {
    EXPECT_EQ(splitTextLines("a\r\nb\n\nc"), (Lines{"a", "b", "", "c"}));
    EXPECT_EQ(splitTextLines("a\n"), (Lines{"a"}));
    // Carriage returns are removed wherever they stand and never end a line, so a text of "\r"
    // alone leaves nothing to list.
    EXPECT_EQ(splitTextLines("x\ry\r"), (Lines{"xy"}));
    EXPECT_EQ(splitTextLines("\n\n"), (Lines{"", ""}));
    EXPECT_TRUE(splitTextLines("").empty());
    EXPECT_TRUE(splitTextLines("\r").empty());
}

TEST(SplitCsvFields, SplitsOutsideQuotesAndAlwaysYieldsAField) {
    EXPECT_EQ(splitCsvFields(""), (Lines{""}));
    EXPECT_EQ(splitCsvFields("a,b,"), (Lines{"a", "b", ""}));
    EXPECT_EQ(splitCsvFields("\"1,234,567\",x"), (Lines{"1,234,567", "x"}));
    // A quote only switches the quoted state on or off, so a doubled quote vanishes instead of
    // standing for one quote character.
    EXPECT_EQ(splitCsvFields("a\"\"b,c"), (Lines{"ab", "c"}));
    EXPECT_EQ(splitCsvFields("a\r,b\n"), (Lines{"a", "b"}));
    // An unclosed quote swallows the rest of the line.
    EXPECT_EQ(splitCsvFields("a,\"b,c"), (Lines{"a", "b,c"}));
    // Shift-JIS text passes through untouched.
    EXPECT_EQ(splitCsvFields(sjis("本数字,ボーナス数字")), (Lines{sjis("本数字"), sjis("ボーナス数字")}));
}

TEST(FirstDigitRun, ReadsTheFirstRunWithinTheBound) {
    EXPECT_EQ(firstDigitRun(sjis("第12回"), 1000000), 12);
    EXPECT_EQ(firstDigitRun("x007y8", 1000000), 7);
    EXPECT_EQ(firstDigitRun("1000000", 1000000), 1000000);
    // A first run above the bound gives no value at all; it is neither lowered to the bound nor
    // skipped in favour of a later run.
    EXPECT_EQ(firstDigitRun("1000001", 1000000), std::nullopt);
    EXPECT_EQ(firstDigitRun("99999999999999999999999", 1000000), std::nullopt);
    EXPECT_EQ(firstDigitRun(sjis("回号"), 1000000), std::nullopt);
    EXPECT_EQ(firstDigitRun("", 1000000), std::nullopt);
}

TEST(ParseBallNumber, AcceptsOneToFortyThreeOnly) {
    EXPECT_EQ(parseBallNumber("7"), 7);
    EXPECT_EQ(parseBallNumber("07"), 7);
    EXPECT_EQ(parseBallNumber("43"), 43);
    EXPECT_EQ(parseBallNumber(" 1 "), 1);
    for (const char* bad : {"0", "00", "44", "", "abc", "1000001", "-"})
        EXPECT_EQ(parseBallNumber(bad), std::nullopt) << bad;
}

TEST(ParseAmount, TakesEveryDigitAndCapsAtTenToTheFourteenth) {
    EXPECT_EQ(parseAmount(sjis("1,234,567円")), 1234567);
    // Digits are joined across whatever stands between them, which is how 1,234,567円 becomes one
    // number.
    EXPECT_EQ(parseAmount("a1b2"), 12);
    EXPECT_EQ(parseAmount(sjis("該当なし")), 0);
    EXPECT_EQ(parseAmount(""), 0);
    EXPECT_EQ(parseAmount("100000000000000"), 100000000000000);
    // One above the limit gives 0, the same as a text without digits, so a caller cannot tell the
    // two apart.
    EXPECT_EQ(parseAmount("100000000000001"), 0);
    EXPECT_EQ(parseAmount("99999999999999999999999999"), 0);
}

TEST(DigitRuns, ListsEveryRunCappedAtAMillion) {
    EXPECT_EQ(digitRuns("2024/1/5"), (std::vector<int32_t>{2024, 1, 5}));
    EXPECT_EQ(digitRuns(sjis("令和7年5月8日")), (std::vector<int32_t>{7, 5, 8}));
    // Runs that are too large are lowered to 1000000 rather than dropped, so each run keeps its
    // place in the list.
    EXPECT_EQ(digitRuns("1000000/1000001/99999999999999999999"), (std::vector<int32_t>{1000000, 1000000, 1000000}));
    EXPECT_TRUE(digitRuns("no digits").empty());
}

} // namespace
} // namespace sorabito
