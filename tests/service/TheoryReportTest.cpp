#include "service/TheoryReport.h"
#include "service/OfficialFileReport.h"
#include "support/DrawTables.h"
#include "support/Sjis.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

namespace fx = sorabito::testing;

// Five draws of 01..06 after one of 38..43: with the smallest hot window only the five newest count.
DrawTable lowRunTable() {
    return fx::tableOf({{38, 39, 40, 41, 42, 43},
                        {1, 2, 3, 4, 5, 6},
                        {1, 2, 3, 4, 5, 6},
                        {1, 2, 3, 4, 5, 6},
                        {1, 2, 3, 4, 5, 6},
                        {1, 2, 3, 4, 5, 6}});
}

std::vector<std::string> column(const ReportTable& table, size_t c) {
    std::vector<std::string> cells;
    for (const auto& row : table.rows)
        cells.push_back(row.at(c));
    return cells;
}

TEST(TheoryReportTest, ProfileLinesNameTheWindowTheHotNumbersAndTheLastDraw) {
    const ProfileReport report = profileReport(lowRunTable(), 6, 5);
    EXPECT_EQ(report.heading, "集計: 6回分  直近: 5回");
    EXPECT_EQ(report.hotLine, "ホット: 01 02 03 04 05 06");
    EXPECT_EQ(report.lastLine, "前回: 合計 21  奇3:偶3  小6:大0");
    EXPECT_EQ(report.sumLine, "合計: 平均 58.0、100〜170 の範囲 0回");

    ASSERT_EQ(report.shapes.rows.size(), 7u) << "0..6 of each shape";
    // Six low five times; six hot once: only the newest draw has a full window before it.
    EXPECT_EQ(report.shapes.rows[6], (std::vector<std::string>{"6", "0", "5", "1"}));
    // Ten-wide sum buckets from 21: 21 five times, 243 once.
    ASSERT_EQ(report.sums.rows.size(), 25u);
    EXPECT_EQ(report.sums.rows.front(), (std::vector<std::string>{"21〜30", "5"}));
    EXPECT_EQ(report.sums.rows[22], (std::vector<std::string>{"241〜250", "1"}));
    EXPECT_EQ(report.sums.rows.back()[0], "261〜270");
    EXPECT_EQ(column(report.tails, 0), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    for (const ReportTable* table : {&report.shapes, &report.sums, &report.tails}) {
        for (const ListColumn& c : table->columns)
            EXPECT_EQ(c.align, CellAlign::Right) << c.title;
    }
}

TEST(TheoryReportTest, ProfileOfNoDrawsHasNoHotNumbers) {
    const ProfileReport report = profileReport({}, 0, 10);
    EXPECT_EQ(report.heading, "集計: 0回分  直近: 10回");
    EXPECT_EQ(report.hotLine, "ホット: (なし)");
}

TEST(TheoryReportTest, ScoreRowsShowTheGivenWeightsAndTheProfilesWindow) {
    TheoryWeights weights;
    weights.hotCold = 100;
    weights.oddEven = 0;
    weights.highLow = 7;
    weights.sum = 0;
    weights.tail = 3;
    weights.hotWindow = 20;
    const int32_t numbers[] = {6, 5, 4, 3, 2, 1};
    const ScoreReport report = scoreReport(lowRunTable(), 6, 5, weights, numbers);
    EXPECT_EQ(report.weights.hotWindow, 5) << "the weights judge by the profile's window";
    EXPECT_EQ(report.ticket.hotCount, 6);
    EXPECT_EQ(report.line.numbersText, "01 02 03 04 05 06");
    EXPECT_EQ(column(report.theories, 0), (std::vector<std::string>{"ホット&コールド", "奇数と偶数の偏り", "大小の偏り",
                                                                    "合計の偏り", "末尾の偏り"}));
    EXPECT_EQ(column(report.theories, 1), (std::vector<std::string>{"100", "0", "7", "0", "3"}));
    EXPECT_EQ(report.theories.rows[0][2], "1.000") << "every number hot, as the newest draws";
    EXPECT_EQ(report.footer, "集計: 6回分  直近: 5回");
}

TEST(TheoryReportTest, NumberListLinesFollowTheReading) {
    struct Case {
        const char* include;
        const char* exclude;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", "", {"必ず含める数字: (なし)", "使わない数字: (なし)"}},
        {"1 2",
         "2 3",
         {"必ず含める数字: 01 02", "使わない数字: 03", "両方に書かれた数字 (含める側を優先): 02",
          "・使わない数字: 02 は「必ず含める数字」にもあるので、含める側を優先します"}},
        {"1,2,3,4,5,6,7",
         "",
         {"必ず含める数字: 01 02 03 04 05 06 07", "使わない数字: (なし)",
          "必ず含める数字は 6 個までです (いま 7 個書かれています)。"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberListReport(c.include, c.exclude).lines, c.lines) << c.include << " / " << c.exclude;
    }
}

TEST(OfficialFileReportTest, IndexLineAndRoundRefusal) {
    const IndexFileReport listed = readIndexFile(test::sjis("第1960回,x\r\n第1961回,y\r\n"));
    EXPECT_EQ(listed.latestRound, 1961);
    EXPECT_EQ(listed.text, "最新の回号: 第1961回");
    const IndexFileReport none = readIndexFile("x,y\r\n");
    EXPECT_EQ(none.latestRound, 0);
    EXPECT_EQ(none.text, "回号が見つかりませんでした。");

    EXPECT_FALSE(readRoundFile("x,y\r\n").ok);
    EXPECT_EQ(roundFileRefusal("in/r.csv"),
              "回別の結果ファイルとして読めませんでした (5等の当せん口数がないファイルも使えません): in/r.csv");
}

} // namespace
} // namespace sorabito
