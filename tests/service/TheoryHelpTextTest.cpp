#include "service/TheoryHelpText.h"

#include "theory/TheoryTestSupport.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

TEST(TheoryHelpTextTest, FixedFiguresAndTheShareOfTwoToFourOddNumbers) {
    const std::string empty = theoryHelpText({});
    EXPECT_EQ(empty.rfind("■ ホット&コールド理論\n直近 5〜20 回に出た数字をホット", 0), 0u);
    EXPECT_NE(empty.find("当せん数字の奇数・偶数の個数は [奇2:偶4] [奇3:偶3] [奇4:偶2] で約 80% を占めます。"),
              std::string::npos);
    EXPECT_NE(empty.find("01〜22 を小、23〜43 を大として、小大の個数が [小2:大4] [小3:大3] [小4:大2] に収まる"),
              std::string::npos);
    EXPECT_NE(empty.find("6 個の合計は 100〜170 の範囲に集まりやすく、平均は約 132 です。"), std::string::npos);
    EXPECT_NE(empty.find("自分なりの黄金率を見つけてください。\n「おまかせ予想」は、直近 50 回の"), std::string::npos);

    // Odd counts 1, 3, 3, 6: two of four draws have two to four odd numbers; without the last, 2 of 3 rounds to 67.
    const DrawTable half =
        testing::tableOf({{1, 2, 4, 6, 8, 10}, {1, 3, 5, 2, 4, 6}, {1, 3, 5, 2, 4, 6}, {1, 3, 5, 7, 9, 11}});
    EXPECT_NE(theoryHelpText(half).find("で約 50% を占めます"), std::string::npos);
    const DrawTable twoThirds = testing::tableOf({{1, 2, 4, 6, 8, 10}, {1, 3, 5, 2, 4, 6}, {1, 3, 5, 2, 4, 6}});
    EXPECT_NE(theoryHelpText(twoThirds).find("で約 67% を占めます"), std::string::npos);
}

} // namespace
} // namespace sorabito
