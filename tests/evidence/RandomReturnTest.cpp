#include "evidence/RandomReturn.h"
#include "data/DrawDatabaseFile.h"
#include "evidence/PrizeTally.h"

#include "support/DrawTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace sorabito {
namespace {

using testing::makeDraw;

// Ten rounds whose prizes differ; round 4 had no 1等 winner and round 7 no 4等 winner.
DrawTable roundsWithPrizes() {
    DrawTable table = testing::randomDrawTable(10, 3);
    for (DrawRecord& draw : table) {
        const int64_t r = draw.round;
        draw.tierWinners = {r == 4 ? 0 : 1, 4, 150, r == 7 ? 0 : 7000, 110000, 0};
        draw.tierPrize = {200000000 + r, 10000000 + 1000 * r, 300000 + 100 * r, 6000 + 100 * r, 1000, 0};
    }
    return table;
}

TEST(RandomReturn, expectedReturnIsTheOddsTimesEachRoundsCreditedPrizes) {
    const DrawTable table = roundsWithPrizes();
    std::vector<const DrawRecord*> draws;
    for (const DrawRecord& d : table)
        draws.push_back(&d);
    const std::vector<int64_t> tickets{5, 5, 5, 1, 5, 5, 20, 5, 5, 5};
    const RandomPlayOdds odds = randomPlayOdds();
    double won = 0.0;
    for (size_t r = 0; r < table.size(); ++r)
        for (int t = 1; t <= 5; ++t)
            won += static_cast<double>(tickets[r]) * static_cast<double>(creditedPrize(table[r], t)) /
                   odds.oneInN[static_cast<size_t>(t - 1)];
    const ReturnBand band = randomReturnBand(draws, tickets);
    EXPECT_NEAR(band.expected, won / (200.0 * 61), 1e-12);
    EXPECT_EQ(creditedPrize(table[3], 1), 0); // no winner, no published amount
    EXPECT_EQ(creditedPrize(table[6], 4), 0);
    EXPECT_EQ(creditedPrize(table[6], 5), 1000);
    EXPECT_EQ(creditedPrize(table[6], 0), 0);
    // The same rounds always give the same band.
    const ReturnBand again = randomReturnBand(draws, tickets);
    EXPECT_EQ(band.low, again.low);
    EXPECT_EQ(band.high, again.high);
    EXPECT_EQ(randomReturnBand({}, {}).high, 0.0);
}

// The first `count` places of a Fisher-Yates shuffle: a uniform choice of distinct numbers.
void pickUniform(std::array<int32_t, 43>& all, int count, std::mt19937& engine) {
    for (size_t i = 0; i < static_cast<size_t>(count); ++i)
        std::swap(all[i], all[std::uniform_int_distribution<size_t>(i, all.size() - 1)(engine)]);
}

TEST(RandomReturn, bandAgreesWithASlowSimulationOfTickets) {
    // The slow way: real uniform tickets judged against uniform draws with the rounds' prizes.
    const DrawTable table = roundsWithPrizes();
    std::vector<const DrawRecord*> draws;
    for (const DrawRecord& d : table)
        draws.push_back(&d);
    const std::vector<int64_t> tickets(table.size(), 100); // 1,000 tickets, 200,000 yen a play
    constexpr int kPlays = 4000;
    std::mt19937 engine(11);
    std::array<int32_t, 43> all{};
    std::iota(all.begin(), all.end(), 1);
    std::vector<double> returns;
    for (int play = 0; play < kPlays; ++play) {
        int64_t won = 0;
        for (size_t r = 0; r < table.size(); ++r) {
            DrawRecord draw = table[r];
            pickUniform(all, 7, engine);
            std::copy_n(all.begin(), 6, draw.numbers.begin());
            draw.bonus[0] = all[6];
            for (int64_t t = 0; t < tickets[r]; ++t) {
                pickUniform(all, 6, engine);
                won += judgeTicket(all.data(), draw).prize.value_or(0);
            }
        }
        returns.push_back(static_cast<double>(won) / 200000.0);
    }
    std::sort(returns.begin(), returns.end());
    const ReturnBand band = randomReturnBand(draws, tickets);
    // The low end comes from 5等 and 4等 (one 5等 is 0.005, one 4等 about 0.033); 1,000 tickets win 3等
    // (1.5 each) in 3.5 % of plays, so the high end sits among plays with one 3等, where the slow plays'
    // quantile is known to about one 4等.
    EXPECT_NEAR(band.low, returns[static_cast<size_t>(0.025 * (kPlays - 1) + 0.5)], 0.012);
    EXPECT_NEAR(band.high, returns[static_cast<size_t>(0.975 * (kPlays - 1) + 0.5)], 0.035);
    EXPECT_GT(band.high, 1.5);
    EXPECT_LT(band.low, band.expected);
    EXPECT_GT(band.high, band.low + 0.1);
}

TEST(RandomReturn, realRoundsGiveRandomPlayUnderHalfItsStake) {
    // Rounds 1786 to 2085 as published: one random ticket is worth about 92.5 yen of its 200.
    const ReadResult<DrawTable> recordsRead = readDrawFile(std::string(SORABITO_REAL_DATA_DIR) + "/Loto6data_all.csv");
    ASSERT_TRUE(recordsRead);
    const DrawTable& records = *recordsRead;
    DrawTable table;
    mergeDraws(table, records);
    ASSERT_GE(table.size(), 2085u);
    std::vector<const DrawRecord*> draws;
    for (const DrawRecord& d : table)
        if (d.round >= 1786 && d.round <= 2085)
            draws.push_back(&d);
    ASSERT_EQ(draws.size(), 300u);
    const ReturnBand band = randomReturnBand(draws, std::vector<int64_t>(300, 5));
    EXPECT_NEAR(band.expected, 0.463, 0.0005);
    std::printf("1786-2085, 1,500 random tickets: expected %.2f %%, 95 %% of plays %.2f %% to %.2f %%\n",
                100 * band.expected, 100 * band.low, 100 * band.high);
    EXPECT_LT(band.low, 0.15);
    EXPECT_GT(band.high, 0.3);
}

} // namespace
} // namespace sorabito
