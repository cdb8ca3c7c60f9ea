/*
 * Feeds the index and per-round parsers with Shift-JIS bytes and checks what they accept and what
 * they store. The default RoundFile is well formed, so a test replaces one line, sends the file
 * through parse() and knows that the replaced line decided the result. The last test runs the same
 * parsers over real files when these are present.
 */
#include "data/OfficialFiles.h"

#include "support/Sjis.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

using test::sjis;

const std::string kOfficialDir = std::string(SORABITO_REAL_DATA_DIR) + "/official/";

// A per-round file laid out as the results site serves it; each piece can be swapped for a test.
struct RoundFile {
    std::string title = "A52";
    std::string header = "第2157回ロト６,数字選択式全国自治宝くじ,令和8年11月23日,東京 宝くじドリーム館";
    std::string between = "支払期間,令和8年11月24日から令和9年11月23日まで";
    std::string numbers = "本数字,13,20,22,34,38,39,ボーナス数字,33";
    std::vector<std::string> tiers = {"１等,該当なし,該当なし", "２等,4口,17288100円", "３等,138口,541100円",
                                      "４等,7931口,9900円", "５等,132811口,1000円"};
    std::vector<std::string> closing = {"キャリーオーバー,233461295円", "販売実績額,1302363000円"};
    std::vector<std::string> trailer = {"１等,申込数字が本数字６個と全て一致"};

    // Joins the pieces as UTF-8 in file order and converts the whole text once. An empty string
    // still yields an empty line, while a cleared list yields no line at all; tests that need
    // lines to vanish therefore clear the list.
    std::string bytes() const {
        std::string text;
        for (const std::string* line : {&title, &header, &between, &numbers})
            text += *line + "\r\n";
        for (const auto* group : {&tiers, &closing, &trailer}) {
            for (const std::string& line : *group)
                text += line + "\r\n";
        }
        return sjis(text);
    }
};

bool parse(const RoundFile& file, DrawRecord& record) {
    return parseRoundFile(file.bytes(), record);
}

TEST(ParseRoundMarker, NeedsTheLeadingDaiAndAUsableNumber) {
    // Zero stands for "no round", so a marker without digits, one that is not at the start and a
    // number above 1,000,000 give the same answer. The last case is only the first byte of 第 in
    // Shift-JIS, a character cut in half.
    const std::pair<std::string, int32_t> cases[] = {
        {sjis("第12回"), 12},
        {sjis("第2157回ロト６"), 2157},
        {sjis("第1000000回"), 1000000},
        {sjis("第1000001回"), 0},
        {sjis("第回"), 0},
        {sjis("第"), 0},
        {"12", 0},
        {sjis("x第12回"), 0},
        {"", 0},
        {std::string("\x91"), 0},
    };
    for (const auto& [field, round] : cases)
        EXPECT_EQ(parseRoundMarker(field), round) << field;
}

TEST(ParseIndexFile, GivesTheLargestRoundListed) {
    // The largest round stands between two smaller ones, so neither the first nor the last line
    // would give the right answer.
    EXPECT_EQ(parseIndexFile(sjis("A52\r\n第2156回ロト６,x\r\nA52\r\n第2158回ロト６,x\r\n第2157回,x\r\n")), 2158);
    EXPECT_EQ(parseIndexFile(sjis("A52\r\nロト６,第2158回\r\n\"第2159回\"\r\n")), 2159); // quotes are dropped
    // A marker counts only in the first field of a line; here it stands in the second.
    EXPECT_EQ(parseIndexFile(sjis("A52\r\nロト６,第2158回\r\n")), 0);
    EXPECT_EQ(parseIndexFile(sjis("第1000001回,x\r\n")), 0);
    EXPECT_EQ(parseIndexFile(""), 0);
}

TEST(ParseRoundFile, ReadsEveryPartOfAWellFormedFile) {
    DrawRecord r;
    r.sales = 1; // parsing starts from a fresh record
    r.numbers[6] = 9;
    ASSERT_TRUE(parse(RoundFile{}, r));
    DrawRecord expected;
    expected.round = 2157;
    expected.date = "2026/11/23";
    expected.numbers = {13, 20, 22, 34, 38, 39, 0};
    expected.bonus = {33, 0};
    // 該当なし holds no digits, so the first tier reads as 0 winners and a prize of 0.
    expected.tierWinners = {0, 4, 138, 7931, 132811, 0};
    expected.tierPrize = {0, 17288100, 541100, 9900, 1000, 0};
    expected.carryOver = 233461295;
    expected.sales = 1302363000;
    EXPECT_EQ(r, expected);
}

TEST(ParseRoundFile, DateForms) {
    // Era years are converted by offset: 令和7 is 2018 + 7 = 2025 and 平成31 is 1988 + 31 = 2019, with
    // 元年 read as year 1. Without an era the year must be at least 100. Month and day are padded
    // but not checked against the calendar, so 13/40 passes.
    const std::pair<const char*, const char*> accepted[] = {
        {"令和7年5月8日", "2025/05/08"},  {"平成31年4月30日", "2019/04/30"}, {"2025年5月8日", "2025/05/08"},
        {"2025/5/8", "2025/05/08"},       {"100/1/2", "0100/01/02"},         {"令和1/13/40", "2019/13/40"},
        {"令和元年5月9日", "2019/05/09"}, {"平成元年1月8日", "1989/01/08"},
    };
    for (const auto& [field, date] : accepted) {
        RoundFile file;
        file.header = std::string("第2157回,x,") + field;
        DrawRecord r;
        EXPECT_TRUE(parse(file, r)) << field;
        EXPECT_EQ(r.date, date) << field;
    }
    // Each of these lacks a part, has a year below 100 without an era, or names an era the parser
    // does not convert, such as 昭和.
    for (const char* field :
         {"7年5月8日", "99/1/2", "2025年5月", "令和7年", "", "昭和60年1月2日", "元年5月9日", "令和元年5月"}) {
        RoundFile file;
        file.header = std::string("第2157回,x,") + field;
        DrawRecord r;
        EXPECT_FALSE(parse(file, r)) << field;
    }
}

TEST(ParseRoundFile, TheFirstHeaderLineDecidesTheDate) {
    RoundFile file;
    // The date lacks its day, yet the complete header on the next line is not tried instead.
    file.header = "第2157回,x,2025年5月";
    file.between = "第2157回,x,2025年5月8日";
    DrawRecord r;
    EXPECT_FALSE(parse(file, r));

    file.header = "第2157回,2025年5月8日"; // two fields: not a header line
    EXPECT_TRUE(parse(file, r));
    EXPECT_EQ(r.date, "2025/05/08");

    // Without a round marker in its first field this is no header line either. The line after it
    // must be emptied, since it still holds a usable header from above.
    file.header = "回号,x,2025年5月8日";
    file.between = "";
    EXPECT_FALSE(parse(file, r));
}

TEST(ParseRoundFile, NumbersLine) {
    struct Case {
        const char* line;
        bool accepted;
        int32_t bonus;
    };
    // The six main numbers come out sorted and must be distinct and within 1 to 43, or the file is
    // rejected. The bonus is treated more mildly: empty or 44 becomes 0 and the file stands. The
    // label has to open the line exactly, without a quote or space before it.
    const Case cases[] = {
        {"本数字,39,38,34,22,20,13,ボーナス数字,33", true, 33},
        {"本数字,13,20,22,34,38,39,ボーナス数字,", true, 0},
        {"本数字,13,20,22,34,38,39,ボーナス数字,44", true, 0},
        {"本数字,13,20,22,34,38,39,ボーナス数字", false, 0}, // eight fields
        {"本数字,0,20,22,34,38,39,ボーナス数字,33", false, 0},
        {"本数字,13,20,22,34,38,44,ボーナス数字,33", false, 0},
        {"本数字,13,20,22,34,38,13,ボーナス数字,33", false, 0},
        {"\"本数字\",13,20,22,34,38,39,ボーナス数字,33", false, 0},
        {" 本数字,13,20,22,34,38,39,ボーナス数字,33", false, 0},
    };
    for (const Case& c : cases) {
        RoundFile file;
        file.numbers = c.line;
        DrawRecord r;
        EXPECT_EQ(parse(file, r), c.accepted) << c.line;
        if (c.accepted) {
            EXPECT_EQ(r.numbers, (std::array<int32_t, 7>{13, 20, 22, 34, 38, 39, 0})) << c.line;
            EXPECT_EQ(r.bonus[0], c.bonus) << c.line;
        }
    }
    RoundFile noNumbers;
    noNumbers.numbers = "数字,13,20,22,34,38,39,ボーナス数字,33";
    DrawRecord r;
    EXPECT_FALSE(parse(noNumbers, r));
}

TEST(ParseRoundFile, TierLinesAndTheFifthTierRule) {
    DrawRecord r;
    RoundFile file;
    // The third and fourth lines carry no tier label and still fill their tiers: the lines after
    // the numbers are taken by position.
    file.tiers = {"１等,1口,200,000,000円", "２等,該当なし,該当なし", "3,3,3", "4,4,4", "５等,5口,1000円"};
    // Unquoted "200,000,000円" splits: field 2 holds only "200".
    ASSERT_TRUE(parse(file, r));
    EXPECT_EQ(r.tierWinners, (std::array<int64_t, 6>{1, 0, 3, 4, 5, 0}));
    EXPECT_EQ(r.tierPrize, (std::array<int64_t, 6>{200, 0, 3, 4, 1000, 0}));

    file.tiers[0] = "１等,1口,\"200,000,000円\"";
    ASSERT_TRUE(parse(file, r));
    EXPECT_EQ(r.tierPrize[0], 200000000);

    // The prize of 1000円 does not help: without fifth tier winners the whole file is refused,
    // which matches the rule of hasPrizeData.
    file.tiers[4] = "５等,該当なし,1000円";
    EXPECT_FALSE(parse(file, r));
    file.tiers[4] = "５等,0口,1000円";
    EXPECT_FALSE(parse(file, r));

    // Start again from a good file, because the fifth tier left above would cause the rejection by
    // itself.
    file = RoundFile{};
    file.tiers[2] = "３等,138口";
    EXPECT_FALSE(parse(file, r));

    // A file that ends before its tier lines leaves the fifth tier empty and is rejected.
    file = RoundFile{};
    // The lists after the tiers are cleared too, so that none of their lines can stand in the
    // place of a missing tier line.
    file.tiers = {"１等,1口,1円", "２等,1口,1円"};
    file.closing.clear();
    file.trailer.clear();
    EXPECT_FALSE(parse(file, r));
}

TEST(ParseRoundFile, ClosingLines) {
    DrawRecord r;
    RoundFile file;
    file.closing.clear();
    file.trailer.clear();
    ASSERT_TRUE(parse(file, r));
    EXPECT_EQ(r.carryOver, 0);
    EXPECT_EQ(r.sales, 0);

    // The two amounts are found by their labels, so either order works.
    file.closing = {"販売実績額,1302363000円", "キャリーオーバー,5円"};
    ASSERT_TRUE(parse(file, r));
    EXPECT_EQ(r.carryOver, 5);
    EXPECT_EQ(r.sales, 1302363000);

    // Only the two lines right after the tiers count, and an unknown line stops the search.
    file.closing = {"備考,1", "キャリーオーバー,5円"};
    ASSERT_TRUE(parse(file, r));
    EXPECT_EQ(r.carryOver, 0);
    // A label without an amount field stops the search as well, which leaves the sales on the next
    // line unread.
    file.closing = {"キャリーオーバー", "販売実績額,7円"};
    ASSERT_TRUE(parse(file, r));
    EXPECT_EQ(r.sales, 0);
    // The second carry-over overwrites the first, and the sales line is third and so out of reach.
    file.closing = {"キャリーオーバー,1円", "キャリーオーバー,2円", "販売実績額,7円"};
    ASSERT_TRUE(parse(file, r));
    EXPECT_EQ(r.carryOver, 2);
    EXPECT_EQ(r.sales, 0);
}

TEST(ParseRoundFile, GarbageIsRejected) {
    DrawRecord r;
    for (const std::string& bytes : {std::string(), std::string("\r\n\r\n"), sjis("第1回,,\n本数字"),
                                     std::string("\x91\xe6\x31,\x91,\x91\xe6"), std::string(64, '\xff')})
        EXPECT_FALSE(parseRoundFile(bytes, r));
}

TEST(OfficialFiles, RealFilesFromTheResultsSite) {
    const std::string index = test::readBytes(kOfficialDir + "list-loto6.csv");
    const std::string round2157 = test::readBytes(kOfficialDir + "A1022157.CSV");
    const std::string round2158 = test::readBytes(kOfficialDir + "A1022158.CSV");
    // An empty read counts as an absent file. One missing file skips the whole test, including the
    // checks the other two could serve.
    if (index.empty() || round2157.empty() || round2158.empty())
        GTEST_SKIP() << "real official files not present";
    EXPECT_EQ(parseIndexFile(index), 2158);

    DrawRecord r;
    ASSERT_TRUE(parseRoundFile(round2157, r));
    EXPECT_EQ(r.round, 2157);
    EXPECT_EQ(r.date, "2026/11/23");
    EXPECT_EQ(r.numbers, (std::array<int32_t, 7>{13, 20, 22, 34, 38, 39, 0}));
    EXPECT_EQ(r.bonus[0], 33);
    EXPECT_EQ(r.tierWinners, (std::array<int64_t, 6>{0, 4, 138, 7931, 132811, 0}));
    EXPECT_EQ(r.carryOver, 233461295);

    // The record still holds round 2157 with its carry-over of 233461295, so the 0 expected below
    // also shows that parsing clears old values.
    ASSERT_TRUE(parseRoundFile(round2158, r));
    EXPECT_EQ(r.round, 2158);
    EXPECT_EQ(r.date, "2026/11/26");
    EXPECT_EQ(r.numbers, (std::array<int32_t, 7>{5, 13, 15, 23, 27, 42, 0}));
    EXPECT_EQ(r.bonus[0], 16);
    EXPECT_EQ(r.tierWinners, (std::array<int64_t, 6>{1, 6, 239, 12129, 196521, 0}));
    EXPECT_EQ(r.tierPrize, (std::array<int64_t, 6>{471702200, 11912400, 322900, 6700, 1000, 0}));
    EXPECT_EQ(r.carryOver, 0);
    EXPECT_EQ(r.sales, 1477760000);
}

} // namespace
} // namespace sorabito
