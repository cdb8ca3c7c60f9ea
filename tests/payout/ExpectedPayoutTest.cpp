#include "payout/ExpectedPayout.h"
#include "payout/PayoutKernel.h"

#include "SmallGame.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace sorabito {
namespace {

using testing::allPicks;
using testing::smallGame;
using testing::smallGamePopularity;

using Mask = uint32_t;

Mask maskOf(const Pick& c) {
    Mask m = 0;
    for (int32_t n : c)
        m |= Mask{1} << n;
    return m;
}

// The players of the small game: how many tickets each combination is expected to hold.
struct Players {
    std::vector<Pick> picks;
    std::vector<Mask> masks;
    std::vector<double> tickets;
};

Players players(const PopularityModel& m, double totalTickets) {
    Players p;
    p.picks = allPicks(m.maxNumber);
    for (const Pick& c : p.picks) {
        p.masks.push_back(maskOf(c));
        p.tickets.push_back(totalTickets * ticketPopularity(m, c) / static_cast<double>(p.picks.size()));
    }
    return p;
}

// The per-size offsets as the fit would find them: the mean of what the log weights leave unexplained in the
// winners of every possible draw.
void calibrateOffsets(PopularityModel& m, const Players& players) {
    const double all = static_cast<double>(players.picks.size());
    double total = 0.0;
    for (double t : players.tickets)
        total += t;
    constexpr size_t kStep = 29; // every 29th combination as the draw is plenty
    for (int j = 3; j <= 5; ++j) {
        double residual = 0.0, draws = 0.0;
        for (size_t d = 0; d < players.picks.size(); d += kStep) {
            double held = 0.0, count = 0.0;
            for (size_t t = 0; t < players.picks.size(); ++t)
                if (std::popcount(players.masks[d] & players.masks[t]) == j) {
                    held += players.tickets[t];
                    count += 1.0;
                }
            const double ratio = held / (total * count / all);
            double pairs = 0.0;
            const double numbers = testing::sumLog(m, players.picks[d], pairs);
            residual += std::log((ratio - m.machineShare) / (1.0 - m.machineShare)) -
                        (j / 6.0 * numbers + j * (j - 1.0) / 30.0 * pairs);
            draws += 1.0;
        }
        m.sizeOffset[static_cast<size_t>(j)] = residual / draws;
    }
}

// Brute force: every draw (and bonus number) under which the ticket wins a tier, other winners drawn as the
// Poisson counts of the players' tickets, the prize paid as the rules say.
std::array<double, 5> simulatedPrizes(const PayoutModel& model, const Players& players, const Pick& ticket,
                                      std::mt19937& engine) {
    const Mask own = maskOf(ticket);
    std::array<double, 5> sum{}, weight{};
    for (size_t d = 0; d < players.picks.size(); ++d) {
        const Mask drawn = players.masks[d];
        const int shared = std::popcount(own & drawn);
        if (shared < 4)
            continue;
        // The players' combinations sharing four or more numbers with the draw: the only ones in tiers 1 to 4.
        std::vector<size_t> near;
        for (size_t t = 0; t < players.picks.size(); ++t)
            if (std::popcount(players.masks[t] & drawn) >= 4)
                near.push_back(t);
        for (int32_t bonus = 1; bonus <= 20; ++bonus) {
            if ((drawn >> bonus) & 1u)
                continue;
            const bool bonusHeld = (own >> bonus) & 1u;
            const int tier = shared == 6 ? 1 : shared == 5 ? (bonusHeld ? 2 : 3) : 4;
            double others = 0.0; // the players' tickets in the same tier (the ticket's own copy aside)
            for (size_t t : near) {
                const int s = std::popcount(players.masks[t] & drawn);
                const bool b = (players.masks[t] >> bonus) & 1u;
                const int theirs = s == 6 ? 1 : s == 5 ? (b ? 2 : 3) : 4;
                if (theirs == tier)
                    others += players.tickets[t];
            }
            std::poisson_distribution<int64_t> count(others);
            const size_t i = static_cast<size_t>(tier - 1);
            const int samples = tier == 1 ? 4000 : tier == 2 ? 200 : 10;
            for (int s = 0; s < samples; ++s) {
                double prize = model.pool[i] / (1.0 + static_cast<double>(count(engine)));
                if (tier == 1)
                    prize = std::min(prize, static_cast<double>(model.firstPrizeCap));
                sum[i] += prize;
                weight[i] += 1.0;
            }
        }
    }
    std::array<double, 5> mean{};
    for (size_t i = 0; i < 4; ++i)
        mean[i] = sum[i] / weight[i];
    mean[4] = model.pool[4];
    return mean;
}

TEST(ExpectedPayout, agreesWithABruteForceSimulationOfTheSmallGame) {
    const GameSpec spec = smallGame();
    PopularityModel popularity = smallGamePopularity(-0.15);
    RoundOutlook outlook;
    outlook.round = 100;
    outlook.expectedSales = 2.0e7; // 100,000 tickets over 38,760 combinations
    outlook.era.poolShare = {0.5, 0.15, 0.17, 0.18, 0.0, 0.0};
    outlook.era.fixedPrize5 = 10;
    outlook.era.capWithoutCarry = 3000000; // below the whole 1等 pool: a lone winner is capped
    outlook.era.capWithCarry = 9000000;
    const Players crowd = players(popularity, outlook.expectedSales / kTicketPrice);
    calibrateOffsets(popularity, crowd);
    const PayoutModel model = preparePayout(popularity, outlook, spec);
    ASSERT_GT(model.pool[0], 3000000.0);

    std::mt19937 engine(7);
    const Pick tickets[] = {{1, 2, 3, 4, 5, 6}, {2, 5, 9, 13, 16, 20}, {7, 8, 14, 15, 17, 19}, {3, 6, 10, 11, 12, 18}};
    for (const Pick& ticket : tickets) {
        const TicketValue value = valueTicket(model, ticket);
        const std::array<double, 5> simulated = simulatedPrizes(model, crowd, ticket, engine);
        double payout = 0.0;
        for (size_t t = 0; t < 5; ++t) {
            payout += model.probability[t] * simulated[t];
            // 1等 is exact up to the simulation's noise; tiers 2 to 4 value the draws a ticket wins with at their
            // mean, within 7 % here, where 6 numbers of 20 make every draw far from the mean.
            EXPECT_NEAR(value.tiers[t].expectedPrize / simulated[t], 1.0, t == 0 ? 0.01 : 0.07)
                << ticket[0] << ticket[1] << " tier " << t + 1;
        }
        EXPECT_NEAR(value.expectedPayout / payout, 1.0, 0.03) << ticket[0] << " " << ticket[1];
        EXPECT_DOUBLE_EQ(expectedPayout(model, ticket), value.expectedPayout);
        EXPECT_DOUBLE_EQ(value.returnRate, value.expectedPayout / kTicketPrice);
        EXPECT_NEAR(value.popularity, ticketPopularity(popularity, ticket), 1e-12);
    }
}

TEST(ExpectedPayout, sharesAPoissonCountOfOthersAndHonoursTheCap) {
    const struct {
        double pool, lambda, cap;
    } cases[] = {{1.0e8, 0.0, 0.0},   {1.0e8, 0.5, 0.0},   {1.0e8, 3.0, 0.0},
                 {5.0e8, 0.2, 2.0e8}, {5.0e8, 4.0, 2.0e8}, {1.0e8, 2.0, 2.0e8}};
    for (const auto& c : cases) {
        // The sum over the Poisson counts, term by term.
        double expected = 0.0, pmf = std::exp(-c.lambda);
        for (int x = 0; x < 200; ++x) {
            double prize = c.pool / (1.0 + x);
            if (c.cap > 0.0)
                prize = std::min(prize, c.cap);
            expected += pmf * prize;
            pmf *= c.lambda / (x + 1.0);
        }
        EXPECT_NEAR(payout::sharedPrize(c.pool, c.lambda, c.cap) / expected, 1.0, 1e-9)
            << c.pool << " " << c.lambda << " " << c.cap;
    }
}

TEST(ExpectedPayout, uniformPlayPaysEveryTicketAlikeAndBelowItsCost) {
    RoundOutlook outlook;
    outlook.expectedSales = 1.5e9;
    outlook.era.poolShare = {0.5085, 0.1526, 0.1648, 0.1741, 0.0, 0.0};
    outlook.era.fixedPrize5 = 1000;
    outlook.era.capWithoutCarry = 200000000;
    outlook.era.capWithCarry = 600000000;
    const PayoutModel model = preparePayout(PopularityModel{}, outlook);
    const TicketValue a = valueTicket(model, {1, 2, 3, 4, 5, 6});
    const TicketValue b = valueTicket(model, {8, 19, 23, 30, 37, 42});
    EXPECT_DOUBLE_EQ(a.expectedPayout, b.expectedPayout);
    EXPECT_DOUBLE_EQ(a.popularity, 1.0);
    // Without a carry-over, a pool with no winner rolls away: less than the fund's 45 % comes back.
    EXPECT_LT(a.expectedPayout, 0.45 * kTicketPrice);
    EXPECT_GT(a.expectedPayout, 0.35 * kTicketPrice);
    // The tiers with thousands of winners pay their pool over the expected winners.
    EXPECT_NEAR(a.tiers[3].expectedPrize * a.tiers[3].expectedOthers, model.pool[3], model.pool[3] * 1e-6);
}

// Sales that follow the carry-over coming in exactly (sales = base + slope × carry-over, rounded to whole
// tickets): the regression gives back the base as the sales at no carry-over, whatever carry-over the round has.
TEST(RoundOutlook, salesWithoutCarryAreTheRegressionAtNone) {
    struct Case {
        const char* name;
        double slope;           // of the sales on the carry-over before them
        int64_t carryIntoRound; // the carry-over of the round before the target
        double expected;        // yen, the sales at that carry-over
        double expectedNone;    // yen, at none
    };
    constexpr double kBase = 1.4e9;
    // With a slope below zero the regression keeps it at zero: the mean of the sales, whatever the carry-over.
    // The 40 rounds the sales are regressed on carry 0 and 6億 in turn: the mean sales are base + slope × 3億.
    const Case cases[] = {
        {"carry-over in, sales rise with it", 0.5, 600000000, kBase + 0.5 * 6.0e8, kBase},
        {"no carry-over in", 0.5, 0, kBase, kBase},
        {"sales fall with the carry-over: no slope", -0.2, 600000000, kBase - 0.2 * 3.0e8, kBase - 0.2 * 3.0e8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawTable table;
        for (int32_t round = 1; round <= 41; ++round) {
            DrawRecord d;
            d.round = round;
            d.carryOver = round == 41 ? c.carryIntoRound : (round % 2 == 0 ? 600000000 : 0);
            const double carryBefore = table.empty() ? 0.0 : static_cast<double>(table.back().carryOver);
            d.sales = std::llround((kBase + c.slope * carryBefore) / kTicketPrice) * kTicketPrice;
            table.push_back(d);
        }
        const RoundOutlook outlook = roundOutlook(table, PrizeRules{}, 42);
        EXPECT_EQ(outlook.carryOver, c.carryIntoRound);
        EXPECT_NEAR(outlook.expectedSales, c.expected, 1000.0);
        EXPECT_NEAR(outlook.salesWithoutCarry, c.expectedNone, 1000.0);
        const RoundOutlook none = withoutCarryOver(outlook);
        EXPECT_EQ(none.carryOver, 0);
        EXPECT_NEAR(none.expectedSales, c.expectedNone, 1000.0);
        EXPECT_EQ(none.round, outlook.round);
    }
}

// The model without the carry-over is the one prepared afresh for the round at no carry-over (sales from the same
// regression, the cap without a carry-over): every ticket valued alike. With a carry-over it pays less; without
// one it is the model itself.
TEST(ExpectedPayout, theSameRoundWithoutTheCarryOverIsPreparedAfreshAtNone) {
    const GameSpec spec = testing::smallGame();
    const PopularityModel popularity = testing::smallGamePopularity(-0.15);
    struct Case {
        int64_t carryOver;
        double sales, salesWithoutCarry;
    };
    for (const Case& c : {Case{8000000, 2.4e7, 2.0e7}, Case{0, 2.0e7, 2.0e7}}) {
        SCOPED_TRACE(c.carryOver);
        RoundOutlook outlook;
        outlook.round = 100;
        outlook.expectedSales = c.sales;
        outlook.salesWithoutCarry = c.salesWithoutCarry;
        outlook.carryOver = c.carryOver;
        outlook.era.poolShare = {0.5, 0.15, 0.17, 0.18, 0.0, 0.0};
        outlook.era.fixedPrize5 = 10;
        outlook.era.capWithoutCarry = 3000000;
        outlook.era.capWithCarry = 9000000;
        const PayoutModel model = preparePayout(popularity, outlook, spec);
        const PayoutModel none = withoutCarryOver(model);
        RoundOutlook atNone = outlook;
        atNone.carryOver = 0;
        atNone.expectedSales = c.salesWithoutCarry;
        const PayoutModel afresh = preparePayout(popularity, atNone, spec);
        EXPECT_EQ(none.firstPrizeCap, 3000000);
        EXPECT_EQ(none.outlook.carryOver, 0);
        for (size_t t = 0; t < 5; ++t)
            EXPECT_DOUBLE_EQ(none.pool[t], afresh.pool[t]) << t;
        for (const Pick& ticket : {Pick{1, 2, 3, 4, 5, 6}, Pick{2, 5, 9, 13, 16, 20}, Pick{7, 8, 14, 15, 17, 19}}) {
            const double without = expectedPayout(none, ticket);
            EXPECT_NEAR(without, expectedPayout(afresh, ticket), 1e-9 * without);
            if (c.carryOver > 0)
                EXPECT_LT(without, expectedPayout(model, ticket));
            else
                EXPECT_DOUBLE_EQ(without, expectedPayout(model, ticket));
        }
    }
}

// The gain over the average ticket, tier by tier by hand: probability × expected prize of the ticket less the
// average's. Tiers 1 and 2 rest on the whole six; tiers 3 to 5 on the number subsets the validation checks.
TEST(ExpectedPayout, gainOverTheAverageTicketSplitsByTier) {
    struct Case {
        std::array<double, 5> probability, prize, average;
        double subsets, wholeTicket;
    };
    const Case cases[] = {
        // per tier 30, 9, 12, 14, 25 against 20, 6, 10, 13, 25: 1等・2等 +10 +3, 3等〜5等 +2 +1 +0
        {{1e-7, 1e-6, 4e-5, 2e-3, 0.025}, {3e8, 9e6, 3e5, 7e3, 1e3}, {20, 6, 10, 13, 25}, 3.0, 13.0},
        // a popular ticket loses on every shared tier: 5, 3, 8, 12, 25 against 20, 6, 10, 13, 25
        {{1e-7, 1e-6, 4e-5, 2e-3, 0.025}, {5e7, 3e6, 2e5, 6e3, 1e3}, {20, 6, 10, 13, 25}, -3.0, -18.0},
        // more from the subsets than from the whole ticket: 21, 6, 16, 16, 25 against 20, 6, 10, 13, 25
        {{1e-7, 1e-6, 4e-5, 2e-3, 0.025}, {2.1e8, 6e6, 4e5, 8e3, 1e3}, {20, 6, 10, 13, 25}, 9.0, 1.0},
    };
    for (const Case& c : cases) {
        TicketValue value;
        AverageTicket average;
        for (size_t t = 0; t < 5; ++t) {
            value.tiers[t].probability = c.probability[t];
            value.tiers[t].expectedPrize = c.prize[t];
            value.expectedPayout += c.probability[t] * c.prize[t];
            average.tiers[t] = c.average[t];
            average.payout += c.average[t];
        }
        const PayoutGain gain = gainOverAverage(value, average);
        EXPECT_NEAR(gain.subsets, c.subsets, 1e-9);
        EXPECT_NEAR(gain.wholeTicket, c.wholeTicket, 1e-9);
        EXPECT_NEAR(gain.total(), value.expectedPayout - average.payout, 1e-9);
    }
}

} // namespace
} // namespace sorabito
