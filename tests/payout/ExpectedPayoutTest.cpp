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

} // namespace
} // namespace sorabito
