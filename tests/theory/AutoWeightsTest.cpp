#include "theory/AutoWeights.h"
#include "theory/TicketScoring.h"

#include "theory/TheoryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sorabito {
namespace {

// The back-test the plain way: every profile built afresh from its prefix.
TheoryWeights referenceAutoWeights(const DrawTable& table) {
    TheoryWeights result;
    const int t = static_cast<int>(table.size());
    if (t < 80)
        return result;
    double best = -1;
    std::array<double, 5> chosen{};
    for (int32_t w : {5, 10, 15, 20}) {
        std::array<double, 5> sums{};
        for (int i = t - 50; i < t; ++i) {
            const Ticket s =
                scoreTicket(gameSpec(), test::referenceProfile(table, i, w), TheoryWeights{}, table[i].numbers);
            sums[0] += s.hotScore;
            sums[1] += s.oddEvenScore;
            sums[2] += s.highLowScore;
            sums[3] += s.sumScore;
            sums[4] += s.tailScore;
        }
        for (double& sum : sums)
            sum /= 50;
        if (sums[0] + sums[4] > best) {
            best = sums[0] + sums[4];
            result.hotWindow = w;
            chosen = sums;
        }
    }
    double m = 0;
    for (double a : chosen)
        m = std::max(m, a);
    int32_t* fields[] = {&result.hotCold, &result.oddEven, &result.highLow, &result.sum, &result.tail};
    for (int k = 0; k < 5; ++k)
        *fields[k] = std::clamp(m > 0 ? static_cast<int32_t>(std::round(chosen[k] * 100 / m)) : 50, 5, 100);
    return result;
}

TEST(AutoWeights, shortTablesKeepTheDefaults) {
    for (int size : {0, 1, 79})
        EXPECT_EQ(autoWeights(testing::randomDrawTable(size, 3)), TheoryWeights{}) << size;
}

TEST(AutoWeights, matchesFreshProfilesForEveryTestedDraw) {
    const struct {
        int size;
        uint32_t seed;
    } tables[] = {{80, 1}, {80, 2}, {80, 3}, {81, 4}, {100, 5}, {137, 6}, {400, 7}};
    for (const auto& t : tables) {
        const DrawTable table = testing::randomDrawTable(t.size, t.seed);
        const TheoryWeights weights = autoWeights(table);
        EXPECT_EQ(weights, referenceAutoWeights(table)) << t.size << " " << t.seed;
        const int32_t all[] = {weights.hotCold, weights.oddEven, weights.highLow, weights.sum, weights.tail};
        EXPECT_EQ(*std::max_element(std::begin(all), std::end(all)), 100) << t.size << " " << t.seed;
        EXPECT_GE(*std::min_element(std::begin(all), std::end(all)), 5) << t.size << " " << t.seed;
    }
}

TEST(AutoWeights, theSameDrawEveryTimeFavoursTheSmallestWindow) {
    // Every draw 1-6: each shape is the only one seen, so every theory scores 1, except the sum (21, below the
    // range) at 0.5. Hot plus tail is 2 in every window, so the first window stays.
    const DrawTable table(90, testing::drawOf({1, 2, 3, 4, 5, 6}));
    const TheoryWeights expected{100, 100, 100, 50, 100, 5};
    EXPECT_EQ(autoWeights(table), expected);
}

TEST(AutoWeights, aRareShapeIsFlooredAtFive) {
    // 950 draws with two odd numbers, then 50 with none: the odd/even average is 24.5 / 950 of the largest
    // (the low/high theory, always 1), which rounds to 3 and is raised to 5.
    DrawTable table(950, testing::drawOf({1, 2, 3, 4, 6, 8}));
    table.resize(1000, testing::drawOf({2, 4, 6, 8, 10, 12}));
    const TheoryWeights weights = autoWeights(table);
    EXPECT_EQ(weights.oddEven, 5);
    EXPECT_EQ(weights.highLow, 100);
}

} // namespace
} // namespace sorabito
