#include "payout/PopularityModel.h"
#include "payout/PopularityValidation.h"

#include "RealHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace sorabito {
namespace {

using testing::realHistory;

TEST(PopularityModel, neverReadsTheRoundsAfterItsCut) {
    const PopularityModel fitted = fitPopularityModel(realHistory(), 1800);
    ASSERT_FALSE(fitted.coefficients.empty());
    EXPECT_EQ(fitted.fittedThrough, 1800);

    DrawTable changed = realHistory();
    for (DrawRecord& d : changed)
        if (d.round > 1800) { // every later round's winners and prizes, as if the players had played otherwise
            d.tierWinners[3] *= 3;
            d.tierPrize[3] /= 3;
            d.tierWinners[2] += 100;
            d.carryOver = 0;
        }
    const PopularityModel again = fitPopularityModel(changed, 1800);
    EXPECT_EQ(again.coefficients, fitted.coefficients);
    EXPECT_EQ(again.machineShare, fitted.machineShare);

    // A change inside the fitted rounds does move the fit.
    DrawTable inside = realHistory();
    inside[1700].tierWinners[3] *= 3;
    EXPECT_NE(fitPopularityModel(inside, 1800).coefficients, fitted.coefficients);
}

TEST(PopularityModel, popularityAveragesOneOverTheCombinations) {
    const PopularityModel model = fitPopularityModel(realHistory());
    ASSERT_EQ(model.fittedThrough, 2085);
    EXPECT_EQ(model.targetRound, 2086);
    std::mt19937 engine(3);
    std::vector<int32_t> numbers(43);
    std::iota(numbers.begin(), numbers.end(), 1);
    double sum = 0.0;
    constexpr int kSample = 20000;
    for (int s = 0; s < kSample; ++s) {
        std::shuffle(numbers.begin(), numbers.end(), engine);
        Pick c{};
        std::copy_n(numbers.begin(), 6, c.begin());
        std::sort(c.begin(), c.end());
        sum += ticketPopularity(model, c);
    }
    EXPECT_NEAR(sum / kSample, 1.0, 0.03);
    // A pattern no draw ever showed (six in a row, all in the thirties) counts as the least crowded drawn one.
    ASSERT_LT(model.patternFloor, model.patternCeiling);
    const Pick run{30, 31, 32, 33, 34, 35};
    double own = 0.0, pairs = 0.0;
    for (size_t a = 0; a < 6; ++a) {
        own += model.numberLog[static_cast<size_t>(run[a])];
        for (size_t b = a + 1; b < 6; ++b)
            pairs += model.pairLog[static_cast<size_t>(run[a] * 44 + run[b])];
    }
    ASSERT_LT(pairs, model.patternFloor);
    EXPECT_DOUBLE_EQ(ticketPopularity(model, run),
                     model.machineShare +
                         (1.0 - model.machineShare) * std::exp(own + model.patternFloor + model.sizeOffset[6]));
    // Players crowd the low numbers (birthdays, months) and shun the top of the sheet.
    EXPECT_GT(ticketPopularity(model, {3, 7, 12, 15, 21, 27}), 1.2);
    EXPECT_LT(ticketPopularity(model, {32, 35, 38, 40, 42, 43}), 0.8);
}

// A history where every player picks uniformly: the winners follow the sales alone. Whatever the model finds
// there is noise, and it must not predict later rounds better than uniform play does.
DrawTable uniformHistory(int rounds, uint32_t seed) {
    std::mt19937 engine(seed);
    std::vector<int32_t> numbers(43);
    std::iota(numbers.begin(), numbers.end(), 1);
    const std::array<double, 4> share{0.5085, 0.1526, 0.1648, 0.1741};
    const std::array<double, 5> chance{1.0 / 6096454, 6.0 / 6096454, 216.0 / 6096454, 9990.0 / 6096454,
                                       155400.0 / 6096454};
    DrawTable table;
    for (int r = 1; r <= rounds; ++r) {
        DrawRecord d;
        d.round = r;
        d.date = "2024/01/01";
        std::shuffle(numbers.begin(), numbers.end(), engine);
        std::copy_n(numbers.begin(), 6, d.numbers.begin());
        std::sort(d.numbers.begin(), d.numbers.begin() + 6);
        d.bonus[0] = numbers[6];
        const double tickets = std::uniform_real_distribution<double>(6.0e6, 9.0e6)(engine);
        for (size_t t = 0; t < 5; ++t)
            d.tierWinners[t] = std::poisson_distribution<int64_t>(tickets * chance[t])(engine);
        const double fund = 0.45 * tickets * 200 - 1000.0 * static_cast<double>(d.tierWinners[4]);
        for (size_t t = 0; t < 4; ++t)
            if (d.tierWinners[t] > 0)
                d.tierPrize[t] =
                    static_cast<int64_t>(share[t] * fund / static_cast<double>(d.tierWinners[t])) / 100 * 100;
        d.tierPrize[4] = 1000;
        table.push_back(d);
    }
    return table;
}

TEST(PopularityModel, findsNothingToPredictWhenPlayersPickUniformly) {
    const DrawTable table = uniformHistory(700, 11);
    const PopularityValidation validation = validatePopularityModel(table, 500);
    EXPECT_EQ(validation.heldOutRounds, 200);
    for (const TierAccuracy& tier : validation.model) {
        EXPECT_EQ(tier.rounds, 200);
        EXPECT_LT(tier.r2, 0.05);
    }
    const PopularityModel model = fitPopularityModel(table, 500);
    ASSERT_FALSE(model.coefficients.empty());
    for (const Pick& c : {Pick{1, 2, 3, 4, 5, 6}, Pick{3, 7, 12, 15, 21, 27}, Pick{32, 35, 38, 40, 42, 43}})
        EXPECT_NEAR(ticketPopularity(model, c), 1.0, 0.25) << c[0];
}

TEST(PopularityValidation, predictsTheRealRoundsAfterTheCutBetterThanTheYardstick) {
    const PopularityValidation v = validatePopularityModel(realHistory(), 1800);
    EXPECT_EQ(v.cutRound, 1800);
    EXPECT_EQ(v.heldOutRounds, 285);
    for (size_t t = 0; t < 3; ++t) {
        EXPECT_EQ(v.model[t].rounds, 285);
        EXPECT_GT(v.model[t].r2, v.yardstick[t].r2) << "tier " << t + 3;
        EXPECT_GT(v.model[t].spearman, v.yardstick[t].spearman) << "tier " << t + 3;
    }
    EXPECT_GE(v.model[1].r2, 0.6); // 4等
    EXPECT_GE(v.model[2].r2, 0.6); // 5等
    ASSERT_EQ(v.blocks.size(), 3u);
    EXPECT_EQ(v.blocks.front().firstRound, 1801);
    EXPECT_EQ(v.blocks.back().lastRound, 2085);
    int32_t rounds = 0;
    for (const ValidationBlock& b : v.blocks)
        rounds += b.model[1].rounds;
    EXPECT_EQ(rounds, 285);
}

} // namespace
} // namespace sorabito
