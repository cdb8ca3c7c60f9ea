#include "evidence/MatchStatistics.h"
#include "evidence/RandomPlayOdds.h"
#include "history/HistoryMatching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <span>
#include <vector>

namespace sorabito {
namespace {

TEST(RandomPlayOdds, matchTheCountOfEveryTicketAgainstOneDraw) {
    // Every one of the C(43, 6) tickets against the draw 1..6 with bonus 7.
    std::array<int64_t, 6> tierTickets{};
    int64_t tickets = 0;
    double matchSum = 0.0;
    for (int a = 1; a <= 38; ++a)
        for (int b = a + 1; b <= 39; ++b)
            for (int c = b + 1; c <= 40; ++c)
                for (int d = c + 1; d <= 41; ++d)
                    for (int e = d + 1; e <= 42; ++e)
                        for (int f = e + 1; f <= 43; ++f) {
                            const int main = (a <= 6) + (b <= 6) + (c <= 6) + (d <= 6) + (e <= 6) + (f <= 6);
                            const bool bonus = a == 7 || b == 7 || c == 7 || d == 7 || e == 7 || f == 7;
                            ++tierTickets[static_cast<size_t>(prizeTier(main, bonus))];
                            ++tickets;
                            matchSum += main;
                        }
    const RandomPlayOdds odds = randomPlayOdds();
    EXPECT_EQ(odds.combinations, tickets);
    EXPECT_EQ(odds.combinations, 6096454);
    const std::array<int64_t, 5> ways{1, 6, 216, 9990, 155400};
    for (size_t t = 0; t < 5; ++t) {
        EXPECT_EQ(odds.ways[t], tierTickets[t + 1]) << t + 1;
        EXPECT_EQ(odds.ways[t], ways[t]) << t + 1;
    }
    EXPECT_DOUBLE_EQ(odds.meanMatches, matchSum / static_cast<double>(tickets));
    EXPECT_NEAR(odds.meanMatches, 36.0 / 43.0, 1e-12);
    // The odds as they are published: 1 in 6,096,454, 1,016,076, 28,224, 610 and about 39.2.
    const std::array<double, 5> published{6096454, 1016076, 28224, 610, 39.2};
    for (size_t t = 0; t < 5; ++t)
        EXPECT_NEAR(odds.oneInN[t], published[t], t < 4 ? 0.5 : 0.05) << t + 1;
    // Hypergeometric variance: n K (N - K) (N - n) / (N^2 (N - 1)) with N 43, K = n = 6.
    EXPECT_NEAR(odds.matchVariance, 6.0 * 6 * 37 * 37 / (43.0 * 43 * 42), 1e-12);
}

// Every draw of a small game (pickCount numbers out of maxNumber), as bit masks.
std::vector<uint64_t> allDraws(int numbers, int picks) {
    std::vector<uint64_t> draws;
    for (uint64_t mask = 0; mask < (uint64_t{1} << numbers); ++mask)
        if (std::popcount(mask) == picks)
            draws.push_back(mask << 1); // bit n for the number n
    return draws;
}

TEST(RoundMatchVariance, equalsTheVarianceOverEveryDrawOfASmallGame) {
    GameSpec small = kLoto6;
    small.maxNumber = 12;
    small.pickCount = 4;
    using Tickets = std::vector<std::array<int32_t, kNumberSlots>>;
    const Tickets cases[] = {
        {{1, 2, 3, 4}},                                            // one ticket: the hypergeometric variance
        {{1, 2, 3, 4}, {1, 2, 3, 4}},                              // the same ticket twice: four times it
        {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}},             // apart: the totals pull against each other
        {{1, 2, 3, 4}, {1, 2, 5, 6}, {1, 3, 5, 7}, {2, 8, 9, 12}}, // overlapping
        {{3, 3, 7, 9}, {3, 7, 11, 12}},                            // a repeated number counts once
        {},
    };
    const std::vector<uint64_t> draws = allDraws(small.maxNumber, small.pickCount);
    ASSERT_EQ(draws.size(), 495u);
    for (const Tickets& tickets : cases) {
        SampleMoments totals;
        double sum = 0.0, squares = 0.0;
        for (uint64_t draw : draws) {
            int total = 0;
            for (const auto& ticket : tickets) {
                uint64_t mask = 0;
                for (int s = 0; s < small.pickCount; ++s)
                    mask |= uint64_t{1} << ticket[static_cast<size_t>(s)];
                total += std::popcount(mask & draw);
            }
            sum += total;
            squares += static_cast<double>(total) * total;
        }
        const double n = static_cast<double>(draws.size());
        const double exact = squares / n - (sum / n) * (sum / n);
        EXPECT_NEAR(roundMatchVariance(tickets, small), exact, 1e-9) << tickets.size();
    }
    // The real game: one ticket has the hypergeometric variance of its matches.
    const std::array<int32_t, kNumberSlots> one{1, 2, 3, 4, 5, 6, 0};
    EXPECT_NEAR(roundMatchVariance(std::span(&one, 1)), randomPlayOdds().matchVariance, 1e-12);
}

// The total matches of `tickets` against a draw given as a bit mask.
int matchTotal(const std::vector<std::array<int32_t, kNumberSlots>>& tickets, uint64_t draw, int picks) {
    int total = 0;
    for (const auto& ticket : tickets) {
        uint64_t mask = 0;
        for (int s = 0; s < picks; ++s)
            mask |= uint64_t{1} << ticket[static_cast<size_t>(s)];
        total += std::popcount(mask & draw);
    }
    return total;
}

TEST(ExactMatchTotal, equalsTheCountOverEveryDrawOfASmallGame) {
    GameSpec small = kLoto6;
    small.maxNumber = 10;
    small.pickCount = 3;
    using Tickets = std::vector<std::array<int32_t, kNumberSlots>>;
    // Two rounds of tickets: the total's chances are counted over every pair of draws (120 x 120).
    struct Case {
        Tickets first;
        Tickets second;
    };
    const Case cases[] = {
        {{{1, 2, 3}}, {{4, 5, 6}}},
        {{{1, 2, 3}, {1, 2, 3}}, {{1, 4, 7}, {2, 5, 8}, {3, 6, 9}}}, // a ticket twice; tickets apart
        {{{1, 1, 2}, {2, 9, 10}}, {}},                               // a repeated number; a round without tickets
    };
    const std::vector<uint64_t> draws = allDraws(small.maxNumber, small.pickCount);
    ASSERT_EQ(draws.size(), 120u);
    for (const Case& c : cases) {
        std::map<int, double> counted;
        for (uint64_t a : draws)
            for (uint64_t b : draws)
                counted[matchTotal(c.first, a, 3) + matchTotal(c.second, b, 3)] += 1.0 / (120.0 * 120.0);
        ExactMatchTotal total;
        total.addRound(c.first, 0, small);
        total.addRound(c.second, 0, small);
        double listed = 0.0;
        for (size_t i = 0; i < total.distribution().size(); ++i) {
            const int t = static_cast<int>(total.lowest()) + static_cast<int>(i);
            EXPECT_NEAR(total.distribution()[i], counted.count(t) ? counted[t] : 0.0, 1e-12) << t;
            listed += total.distribution()[i];
        }
        EXPECT_NEAR(listed, 1.0, 1e-12);
        // Each total's p-value from the counted chances: twice the smaller tail.
        for (const auto& [t, chance] : counted) {
            double low = 0.0, high = 0.0;
            for (const auto& [u, q] : counted) {
                low += u <= t ? q : 0.0;
                high += u >= t ? q : 0.0;
            }
            EXPECT_NEAR(total.pValueOf(t), std::min(1.0, 2.0 * std::min(low, high)), 1e-12) << t;
        }
    }
}

// Under uniform draws the exact p-value keeps its level on each side, where the normal approximation does not:
// five rounds of five tickets have a total of matches skewed to the high side. The chance of p <= a is summed
// exactly over the total's distribution (checked above against every draw), for tables of seeded uniform
// tickets; the unit is the round.
TEST(ExactMatchTotal, keepsTheLevelOnEachSideInShortRuns) {
    using Tickets = std::vector<std::array<int32_t, kNumberSlots>>;
    std::mt19937 engine(5);
    double worstNormalHigh = 0.0;
    for (int table = 0; table < 20; ++table) {
        ExactMatchTotal exact;
        RoundUnitMatches normal;
        for (int round = 0; round < 5; ++round) {
            Tickets tickets;
            for (int k = 0; k < 5; ++k) {
                std::array<int32_t, 43> all{};
                std::iota(all.begin(), all.end(), 1);
                std::shuffle(all.begin(), all.end(), engine);
                std::array<int32_t, kNumberSlots> ticket{};
                std::copy_n(all.begin(), 6, ticket.begin());
                tickets.push_back(ticket);
            }
            exact.addRound(tickets, 0);
            normal.addRound(5, 0, roundMatchVariance(tickets));
        }
        const double expected = 25.0 * 36.0 / 43.0;
        for (double level : {0.01, 0.05, 0.10}) {
            double low = 0.0, high = 0.0, normalHigh = 0.0;
            for (size_t i = 0; i < exact.distribution().size(); ++i) {
                const int64_t t = exact.lowest() + static_cast<int64_t>(i);
                const double chance = exact.distribution()[i];
                if (exact.pValueOf(t) <= level)
                    (static_cast<double>(t) < expected ? low : high) += chance;
                // The normal test of the same total (mean matches per ticket t / 25).
                RoundUnitMatches shifted = normal;
                shifted.addRound(0, t, 0.0);
                if (static_cast<double>(t) > expected && shifted.pValue(36.0 / 43.0) <= level)
                    normalHigh += chance;
            }
            EXPECT_LE(low, level / 2 + 1e-12) << table << " at " << level;
            EXPECT_LE(high, level / 2 + 1e-12) << table << " at " << level;
            if (level == 0.05)
                worstNormalHigh = std::max(worstNormalHigh, normalHigh);
        }
    }
    EXPECT_GT(worstNormalHigh, 0.03) << "the normal approximation is lopsided here, which this test must see";
}

TEST(RoundUnitMatches, intervalAndTestUseTheRoundTotals) {
    RoundUnitMatches matches;
    EXPECT_DOUBLE_EQ(matches.pValue(0.8), 1.0);
    matches.addRound(5, 6, 4.0);
    matches.addRound(5, 2, 5.0);
    matches.addRound(5, 7, 7.0);
    EXPECT_EQ(matches.rounds(), 3);
    EXPECT_EQ(matches.tickets(), 15);
    EXPECT_DOUBLE_EQ(matches.mean(), 1.0);
    // Standard error of the mean per ticket: sqrt(4 + 5 + 7) / 15.
    EXPECT_NEAR(matches.high() - matches.mean(), 1.959964 * 4.0 / 15.0, 1e-6);
    EXPECT_NEAR(matches.mean() - matches.low(), 1.959964 * 4.0 / 15.0, 1e-6);
    // z = (15 - 0.8 * 15) / 4 = 0.75.
    EXPECT_NEAR(matches.pValue(0.8), 0.453255, 1e-6);
    EXPECT_NEAR(normalTwoSidedP(1.959963984540054), 0.05, 1e-12);
    EXPECT_DOUBLE_EQ(normalTwoSidedP(0.0), 1.0);
    EXPECT_DOUBLE_EQ(normalTwoSidedP(-2.5), normalTwoSidedP(2.5));
}

TEST(Holm, adjustsStepDownAndKeepsTheOrder) {
    const struct {
        std::vector<double> p;
        std::vector<double> adjusted;
    } cases[] = {
        {{0.01, 0.04, 0.03}, {0.03, 0.06, 0.06}}, // 3 x 0.01; 2 x 0.03 = 0.06; max(0.06, 1 x 0.04)
        {{0.02, 0.5}, {0.04, 0.5}},
        {{0.3, 0.2, 0.9}, {0.6, 0.6, 0.9}}, // 3 x 0.2; max(0.6, 2 x 0.3); max(0.6, 0.9)
        {{0.6, 0.7}, {1.0, 1.0}},           // capped at 1
        {{0.04}, {0.04}},                   // one question: unchanged
        {{}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<double> adjusted = holmAdjusted(c.p);
        ASSERT_EQ(adjusted.size(), c.adjusted.size());
        for (size_t i = 0; i < adjusted.size(); ++i)
            EXPECT_NEAR(adjusted[i], c.adjusted[i], 1e-12) << i;
    }
}

} // namespace
} // namespace sorabito
