#include "evidence/RandomReturn.h"
#include "data/DrawDatabaseFile.h"
#include "evidence/PrizeTally.h"

#include "support/DrawTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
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

// A small game in which every outcome of a few tickets can be listed: one ticket in 20 wins 1等, 2等 and so on up
// to four in 20 for 5等, so that 6 outcomes a ticket and 5 tickets give 7,776 cases.
RandomPlayOdds smallOdds() {
    RandomPlayOdds odds;
    odds.combinations = 20;
    odds.ways = {1, 1, 2, 3, 4};
    return odds;
}

// Chance of each yen total, by listing every outcome of every ticket.
std::map<int64_t, double> listedTotals(const std::vector<const DrawRecord*>& draws, const std::vector<int64_t>& tickets,
                                       const RandomPlayOdds& odds) {
    std::vector<const DrawRecord*> ticketRound;
    for (size_t r = 0; r < draws.size(); ++r)
        for (int64_t k = 0; k < tickets[r]; ++k)
            ticketRound.push_back(draws[r]);
    std::map<int64_t, double> totals;
    std::vector<int> tier(ticketRound.size(), 0); // 0 for no prize, else 1..5
    while (true) {
        double chance = 1.0;
        int64_t won = 0;
        for (size_t i = 0; i < tier.size(); ++i) {
            if (tier[i] == 0) {
                int64_t losing = odds.combinations;
                for (int64_t w : odds.ways)
                    losing -= w;
                chance *= static_cast<double>(losing) / static_cast<double>(odds.combinations);
            } else {
                chance *= static_cast<double>(odds.ways[static_cast<size_t>(tier[i] - 1)]) /
                          static_cast<double>(odds.combinations);
                won += creditedPrize(*ticketRound[i], tier[i]);
            }
        }
        totals[won] += chance;
        size_t i = 0;
        while (i < tier.size() && ++tier[i] == 6)
            tier[i++] = 0;
        if (i == tier.size())
            break;
    }
    return totals;
}

// The least total x with P(total <= x) >= share.
int64_t listedPoint(const std::map<int64_t, double>& totals, double share) {
    double below = 0.0;
    for (const auto& [won, chance] : totals) {
        below += chance;
        if (below >= share * (1.0 - 1e-12))
            return won;
    }
    return totals.rbegin()->first;
}

TEST(RandomReturn, exactDistributionMatchesEveryListedOutcome) {
    // Three rounds of 2, 1 and 2 tickets; round 2 had no 1等 winner, and 4等 pays differently each round.
    DrawTable table = testing::randomDrawTable(3, 5);
    const std::array<std::array<int64_t, 5>, 3> prizes{
        {{90000, 3000, 1300, 700, 200}, {0, 5000, 1100, 500, 200}, {120000, 4000, 1500, 900, 200}}};
    for (size_t r = 0; r < table.size(); ++r)
        for (size_t t = 0; t < 5; ++t) {
            table[r].tierPrize[t] = prizes[r][t];
            table[r].tierWinners[t] = prizes[r][t] > 0 ? 3 : 0;
        }
    std::vector<const DrawRecord*> draws;
    for (const DrawRecord& d : table)
        draws.push_back(&d);
    const std::vector<int64_t> tickets{2, 1, 2};
    const RandomPlayOdds odds = smallOdds();
    const std::map<int64_t, double> totals = listedTotals(draws, tickets, odds);

    struct Case {
        int64_t cap;
        const char* what;
    };
    for (const Case& c : {Case{1000000, "a cap above every total"}, Case{6000, "a cap inside the totals"},
                          Case{2500, "a cap below one 2等"}}) {
        const ReturnDistribution d = randomReturnDistribution(draws, tickets, odds, c.cap);
        EXPECT_EQ(d.step, 100) << c.what; // the prizes' greatest common divisor: nothing rounded
        double beyond = 0.0;
        for (const auto& [won, chance] : totals) {
            if (won >= c.cap) {
                beyond += chance;
                continue;
            }
            ASSERT_LT(static_cast<size_t>(won / d.step), d.mass.size()) << c.what;
            EXPECT_NEAR(d.mass[static_cast<size_t>(won / d.step)], chance, 1e-15) << c.what << ", " << won << " yen";
        }
        EXPECT_NEAR(d.beyond, beyond, 1e-15) << c.what;
        double listedMass = 0.0;
        for (double m : d.mass)
            listedMass += m;
        EXPECT_NEAR(listedMass + d.beyond, 1.0, 1e-12) << c.what << ": no chance lost or made";
    }

    const ReturnBand band = randomReturnBand(draws, tickets, odds);
    const double paid = 5 * 200.0;
    EXPECT_DOUBLE_EQ(band.low * paid, static_cast<double>(listedPoint(totals, 0.025)));
    EXPECT_DOUBLE_EQ(band.median * paid, static_cast<double>(listedPoint(totals, 0.5)));
    EXPECT_DOUBLE_EQ(band.high * paid, static_cast<double>(listedPoint(totals, 0.975)));
    double mean = 0.0;
    for (const auto& [won, chance] : totals)
        mean += static_cast<double>(won) * chance;
    EXPECT_NEAR(band.expected * paid, mean, 1e-9);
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
    std::printf(
        "1786-2085, 1,500 random tickets: expected %.2f %%, median %.2f %%, 95 %% of plays %.2f %% to %.2f %%\n",
        100 * band.expected, 100 * band.median, 100 * band.low, 100 * band.high);
    // The exact band's top and middle: 134.9 % (a simulation of 20,000 plays put the top at 137.6 %) and 18.7 %,
    // far below the mean that the rare 1等 and 2等 lift.
    EXPECT_NEAR(band.high, 1.349, 0.0005);
    EXPECT_NEAR(band.median, 0.187, 0.0005);
    EXPECT_LT(band.low, 0.15);
    EXPECT_GT(band.high, 0.3);
}

} // namespace
} // namespace sorabito
