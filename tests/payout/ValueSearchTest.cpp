#include "payout/ValueSearch.h"

#include "SmallGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

namespace sorabito {
namespace {

using testing::allPicks;

// The pattern clamp, when given, holds the pair part within [floor, ceiling] as a fitted model does.
PayoutModel smallGameModel(double patternFloor = -1e300, double patternCeiling = 1e300) {
    PopularityModel popularity = testing::smallGamePopularity(-0.1);
    popularity.patternFloor = patternFloor;
    popularity.patternCeiling = patternCeiling;
    popularity.sizeOffset[4] = -0.05;
    popularity.sizeOffset[5] = -0.08;
    RoundOutlook outlook;
    outlook.expectedSales = 2.0e7;
    outlook.era.poolShare = {0.5, 0.15, 0.17, 0.18, 0.0, 0.0};
    outlook.era.fixedPrize5 = 10;
    outlook.era.capWithoutCarry = 3000000;
    outlook.era.capWithCarry = 9000000;
    return preparePayout(popularity, outlook, testing::smallGame());
}

// Brute force: value every combination one by one, sort, take each best one that keeps apart.
std::vector<Pick> bruteForce(const PayoutModel& model, const ValueSearchRequest& request, double& average) {
    std::vector<std::pair<double, Pick>> valued;
    average = 0.0;
    const std::vector<Pick> all = allPicks(20);
    for (const Pick& c : all) {
        const double value = valueTicket(model, c).expectedPayout;
        average += value / static_cast<double>(all.size());
        const auto has = [&](int32_t n) { return std::find(c.begin(), c.end(), n) != c.end(); };
        if (std::all_of(request.include.begin(), request.include.end(), has) &&
            std::none_of(request.exclude.begin(), request.exclude.end(), has))
            valued.emplace_back(value, c);
    }
    std::stable_sort(valued.begin(), valued.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Pick> chosen;
    for (const auto& [value, c] : valued) {
        if (static_cast<int32_t>(chosen.size()) == request.tickets)
            break;
        const bool apart = std::all_of(chosen.begin(), chosen.end(), [&](const Pick& o) {
            int shared = 0;
            for (int32_t n : c)
                shared += std::find(o.begin(), o.end(), n) != o.end();
            return shared <= request.maxShared;
        });
        if (apart)
            chosen.push_back(c);
    }
    return chosen;
}

TEST(ValueSearch, findsWhatBruteForceFindsOnASmallGame) {
    for (const PayoutModel& model : {smallGameModel(), smallGameModel(-0.6, -0.2)}) {
        const ValueSearchRequest cases[] = {
            {5, {}, {}, 3},
            {10, {}, {}, 2},
            {4, {7}, {1, 2, 3}, 3},
            {3, {4, 9}, {}, 5},
            {20, {}, {}, 1},             // no two tickets share two numbers: fewer than 20 fit in 20 numbers
            {3, {1, 2, 3, 4, 5}, {}, 4}, // every ticket shares these five: one ticket only
        };
        for (const ValueSearchRequest& request : cases) {
            double average = 0.0;
            const std::vector<Pick> expected = bruteForce(model, request, average);
            const ValueSearchResult result = searchBestTickets(model, request);
            ASSERT_EQ(result.tickets.size(), expected.size()) << request.tickets << " " << request.maxShared;
            for (size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(result.tickets[i].numbers, expected[i]) << "ticket " << i;
                EXPECT_DOUBLE_EQ(result.tickets[i].expectedPayout, valueTicket(model, expected[i]).expectedPayout);
            }
            EXPECT_NEAR(result.averagePayout, average, average * 1e-9);
        }
        EXPECT_EQ(searchBestTickets(model, {3, {1, 2, 3, 4, 5}, {}, 4}).tickets.size(), 1u);
        EXPECT_LT(searchBestTickets(model, {20, {}, {}, 1}).tickets.size(), 20u);
    }
}

TEST(ValueSearch, countsTheCombinationsTheListsAllow) {
    const PayoutModel model = smallGameModel();
    EXPECT_EQ(searchBestTickets(model, {1, {}, {}, 3}).combinationsSearched, 38760);
    EXPECT_EQ(searchBestTickets(model, {1, {1}, {}, 3}).combinationsSearched, 11628);    // C(19, 5)
    EXPECT_EQ(searchBestTickets(model, {1, {1}, {2, 3}, 3}).combinationsSearched, 6188); // C(17, 5)
    EXPECT_TRUE(searchBestTickets(model, {0, {}, {}, 3}).tickets.empty());
    EXPECT_TRUE(searchBestTickets(model, {1, {1, 2, 3, 4, 5, 6, 7}, {}, 3}).tickets.empty());
}

// The average ticket tier by tier is the mean over every combination of each tier's probability × expected prize,
// as valuing each combination one by one gives it; the best tickets' gains over it add up to their lead.
TEST(ValueSearch, averageTicketTierByTierIsTheMeanOverEveryCombination) {
    for (const PayoutModel& model : {smallGameModel(), smallGameModel(-0.6, -0.2)}) {
        std::array<double, 5> mean{};
        const std::vector<Pick> all = allPicks(20);
        for (const Pick& c : all) {
            const TicketValue value = valueTicket(model, c);
            for (size_t t = 0; t < 5; ++t)
                mean[t] += value.tiers[t].probability * value.tiers[t].expectedPrize / static_cast<double>(all.size());
        }
        const AverageTicket average = averageTicketValue(model);
        double sum = 0.0;
        for (size_t t = 0; t < 5; ++t) {
            EXPECT_NEAR(average.tiers[t], mean[t], std::abs(mean[t]) * 1e-9) << "tier " << t + 1;
            sum += average.tiers[t];
        }
        EXPECT_NEAR(sum, average.payout, average.payout * 1e-12);
        EXPECT_DOUBLE_EQ(averageTicketPayout(model), average.payout);
        for (const TicketValue& best : searchBestTickets(model, {5, {}, {}, 3}).tickets) {
            const PayoutGain gain = gainOverAverage(best, average);
            EXPECT_NEAR(gain.total(), best.expectedPayout - average.payout, average.payout * 1e-9);
            EXPECT_GT(gain.total(), 0.0);
        }
    }
}

} // namespace
} // namespace sorabito
