#include "payout/PrizeRules.h"

#include "RealHistory.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sorabito {
namespace {

using testing::officialRound;
using testing::realHistory;

TEST(PrizeRules, findsTheTwoErasOfTheRealHistoryWithTheirSharesAndCaps) {
    const PrizeRules rules = findPrizeRules(realHistory());
    ASSERT_EQ(rules.eras.size(), 2u);
    const PrizeEra& old = rules.eras[0];
    const PrizeEra& now = rules.eras[1];
    EXPECT_EQ(old.firstRound, 1);
    EXPECT_EQ(now.firstRound, 1147); // 2017-02-09: the 1等 cap rose to 6億 with a carry-over
    EXPECT_EQ(old.lastRound, 1146);
    EXPECT_EQ(now.lastRound, 2085);
    for (const PrizeEra& era : rules.eras) {
        double sum = 0.0;
        for (int t = 0; t < 4; ++t)
            sum += era.poolShare[static_cast<size_t>(t)];
        EXPECT_NEAR(sum, 1.0, 1e-9);
        EXPECT_EQ(era.fixedPrize5, 1000);
        EXPECT_EQ(era.capWithoutCarry, 200000000);
    }
    EXPECT_EQ(old.capWithCarry, 400000000);
    EXPECT_EQ(now.capWithCarry, 600000000);
    // The tier-3 to tier-2 pool ratio: 1.20 before, 1.08 after.
    EXPECT_NEAR(old.poolShare[2] / old.poolShare[1], 1.20, 0.005);
    EXPECT_NEAR(now.poolShare[2] / now.poolShare[1], 1.08, 0.005);
    // Reading only the rounds before the change finds one era.
    EXPECT_EQ(findPrizeRules(realHistory(), 1100).eras.size(), 1u);
}

TEST(PrizeRules, recoversTheSalesOfTheRoundsWhoseOfficialFilesGiveThem) {
    const PrizeRules rules = findPrizeRules(realHistory());
    for (const char* name : {"A1022157.CSV", "A1022158.CSV"}) { // 2157 had no 1等 winner
        DrawRecord round = officialRound(name);
        const int64_t published = round.sales;
        ASSERT_GT(published, 0) << name;
        EXPECT_EQ(recoverSales(round, rules), published) << "a record that carries its sales keeps them";
        round.sales = 0;
        const double recovered = static_cast<double>(recoverSales(round, rules));
        EXPECT_NEAR(recovered / static_cast<double>(published), 1.0, 0.001) << name;
    }
}

// A round built from a known sales figure the way the prizes are paid: pools are shares of the fund less the
// fixed tier 5, each prize rounded down to 100 yen; a tier without a winner pays nothing.
DrawRecord paidRound(const PrizeEra& era, int64_t sales, std::array<int64_t, 5> winners) {
    DrawRecord d;
    d.round = era.firstRound + 10;
    d.date = "2024/01/01";
    d.numbers = {1, 2, 3, 4, 5, 6, 0};
    d.tierWinners = {winners[0], winners[1], winners[2], winners[3], winners[4], 0};
    const double fund = 0.45 * static_cast<double>(sales) - 1000.0 * static_cast<double>(winners[4]);
    for (size_t t = 0; t < 4; ++t)
        if (winners[t] > 0)
            d.tierPrize[t] =
                static_cast<int64_t>(era.poolShare[t] * fund / static_cast<double>(winners[t])) / 100 * 100;
    d.tierPrize[4] = 1000;
    return d;
}

TEST(PrizeRules, recoversSalesWhateverTierWentWithoutWinners) {
    const PrizeRules rules = findPrizeRules(realHistory());
    const struct {
        int64_t sales;
        std::array<int64_t, 5> winners;
    } cases[] = {
        {1500000000, {1, 6, 240, 12000, 190000}},
        {1500000000, {0, 6, 240, 12000, 190000}},  // 1等 rolled into the carry-over
        {1200000000, {0, 0, 180, 9000, 150000}},   // 2等 too
        {4000000000, {3, 25, 700, 33000, 520000}}, // a carry-over round's heavy sales
    };
    for (const PrizeEra& era : rules.eras)
        for (const auto& c : cases) {
            const double recovered = static_cast<double>(recoverSales(paidRound(era, c.sales, c.winners), rules));
            // Rounding each prize down to 100 yen hides up to 100 yen per winner: at most 0.2 % here.
            EXPECT_NEAR(recovered / static_cast<double>(c.sales), 1.0, 0.002) << era.firstRound << " " << c.sales;
        }
    DrawRecord noPrizes = paidRound(rules.eras[1], 1500000000, {1, 6, 240, 12000, 0});
    EXPECT_EQ(recoverSales(noPrizes, rules), 0);
}

// Under any choice of tickets, a uniformly drawn combination is won, on average over rounds, by sales / 200 times
// the tier's probability; so over an era the recovered sales must give back the winners actually counted.
TEST(PrizeRules, recoveredSalesPredictTheWinnerTotalsOfEachEra) {
    const DrawTable& table = realHistory();
    const PrizeRules rules = findPrizeRules(table);
    const std::array<double, kTierSlots> p = tierProbabilities();
    for (const PrizeEra& era : rules.eras) {
        std::array<double, 5> actual{}, expected{};
        for (const DrawRecord& d : table) {
            if (d.round < era.firstRound || d.round > era.lastRound)
                continue;
            const double tickets = static_cast<double>(recoverSales(d, rules)) / kTicketPrice;
            for (size_t t = 2; t < 5; ++t) {
                actual[t] += static_cast<double>(d.tierWinners[t]);
                expected[t] += tickets * p[t];
            }
        }
        for (size_t t = 2; t < 5; ++t)
            EXPECT_NEAR(actual[t] / expected[t], 1.0, 0.03) << "era " << era.firstRound << " tier " << t + 1;
    }
}

TEST(PrizeRules, tierProbabilitiesFollowTheGame) {
    const std::array<double, kTierSlots> p = tierProbabilities();
    const double all = 6096454.0;
    EXPECT_DOUBLE_EQ(p[0], 1.0 / all);
    EXPECT_DOUBLE_EQ(p[1], 6.0 / all);
    EXPECT_DOUBLE_EQ(p[2], 216.0 / all);
    EXPECT_DOUBLE_EQ(p[3], 9990.0 / all);
    EXPECT_DOUBLE_EQ(p[4], 155400.0 / all);
}

} // namespace
} // namespace sorabito
