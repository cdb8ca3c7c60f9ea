#include "service/TrendReport.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

DrawTable tableOf(const std::vector<std::array<int32_t, 6>>& draws) {
    DrawTable table;
    for (const auto& numbers : draws) {
        DrawRecord d;
        d.round = static_cast<int32_t>(table.size()) + 1;
        d.date = "2024/01/01";
        std::copy(numbers.begin(), numbers.end(), d.numbers.begin());
        table.push_back(d);
    }
    return table;
}

TEST(TrendReport, TwelveEqualDrawsGiveTheHandWrittenReport) {
    const DrawTable table = tableOf(std::vector<std::array<int32_t, 6>>(12, {1, 2, 3, 4, 5, 6}));
    // Seven draws (positions 5..11) each hold six numbers of the five before; the newest five draws hold
    // tails 1..6 five times each, so the few-list names the larger unused digits first.
    EXPECT_EQ(
        buildTrendReport(table, 5),
        "集計: 第1回〜第12回 (12回分)\r\n\r\n"
        "■ ホット&コールド (直近5回)\r\n  ホット 6個 / コールド 37個\r\n  1口に含まれるホットは 6個 が最多 "
        "(100%)\r\n\r\n"
        "■ 奇数と偶数の偏り\r\n  奇3:偶3 が最多 (100%)、2:4〜4:2 で 100%\r\n  前回: 奇3:偶3\r\n\r\n"
        "■ 大小の偏り (小 01〜22 / 大 23〜43)\r\n  小6:大0 が最多 (100%)、2:4〜4:2 で 0%\r\n  前回: 小6:大0\r\n\r\n"
        "■ 合計の偏り\r\n  平均 21、100〜170 の範囲が 0%\r\n  前回: 21 (小さめ→次は大きめに戻りやすい)\r\n\r\n"
        "■ 末尾の偏り (直近5回)\r\n  多い末尾: 1(5回), 2(5回), 3(5回)\r\n  少ない末尾: 9(0回), 8(0回), 7(0回)\r\n");
}

TEST(TrendReport, TiesPickTheSmallerCountAndTheSumRemarkStartsAbove170) {
    // Odd counts 2 and 4 once each: the smaller count is named. No hot histogram yet (2 draws, window 5): 0%.
    const std::string at170 = buildTrendReport(tableOf({{2, 4, 6, 7, 9, 40}, {23, 25, 28, 29, 30, 35}}), 3);
    EXPECT_NE(at170.find("■ ホット&コールド (直近5回)\r\n"), std::string::npos) << "window clamped to 5";
    EXPECT_NE(at170.find("  1口に含まれるホットは 0個 が最多 (0%)\r\n"), std::string::npos);
    EXPECT_NE(at170.find("  奇2:偶4 が最多 (50%)、2:4〜4:2 で 100%\r\n  前回: 奇4:偶2\r\n"), std::string::npos);
    EXPECT_NE(at170.find("  前回: 170\r\n\r\n"), std::string::npos);
    const std::string at171 = buildTrendReport(tableOf({{2, 4, 6, 7, 9, 40}, {23, 25, 28, 29, 30, 36}}), 10);
    EXPECT_NE(at171.find("  前回: 171 (大きめ→次は小さめに戻りやすい)\r\n"), std::string::npos);
}

TEST(TrendReport, EmptyTableSaysNoDataIsLoaded) {
    EXPECT_EQ(buildTrendReport({}, 10), "当せんデータが読み込まれていません。");
}

} // namespace
} // namespace sorabito
