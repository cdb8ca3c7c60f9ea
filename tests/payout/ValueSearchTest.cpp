#include "payout/ValueSearch.h"

#include "payout/PopularityFeatures.h"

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

// Every combination valued one by one.
std::vector<std::pair<double, Pick>> valueAll(const PayoutModel& model) {
    std::vector<std::pair<double, Pick>> all;
    for (const Pick& c : allPicks(model.popularity.maxNumber))
        all.emplace_back(expectedPayout(model, c), c);
    return all;
}

// Brute force: value every combination one by one, sort, take each best one that keeps apart.
std::vector<Pick> bruteForce(const PayoutModel& model, const ValueSearchRequest& request, double& average,
                             const std::vector<std::pair<double, Pick>>& all) {
    std::vector<std::pair<double, Pick>> valued;
    average = 0.0;
    for (const auto& entry : all) {
        const double value = entry.first;
        const Pick& c = entry.second;
        average += value / static_cast<double>(all.size());
        const auto has = [&](int32_t n) { return std::find(c.begin(), c.end(), n) != c.end(); };
        if (std::all_of(request.include.begin(), request.include.end(), has) &&
            std::none_of(request.exclude.begin(), request.exclude.end(), has) &&
            std::find(request.skip.begin(), request.skip.end(), c) == request.skip.end() &&
            (request.outsideSupport || withinSupport(model.popularity, c)))
            valued.emplace_back(value, c);
    }
    std::stable_sort(valued.begin(), valued.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Pick> chosen;
    for (const auto& entry : valued) {
        const Pick& c = entry.second;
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
        const auto all = valueAll(model);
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
            const std::vector<Pick> expected = bruteForce(model, request, average, all);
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

// A game of 32 numbers with whole patterns and a support, as a fitted model has them: rare pattern tickets at
// their factors, all-birthday sixes at theirs, and the search kept to the support unless asked.
PayoutModel patternedModel() {
    PopularityModel popularity = testing::smallGamePopularity(-0.1, 32);
    popularity.patternContext.lastSix = maskOfPick({2, 5, 9, 17, 23, 30});
    popularity.patternContext.pastSixes = {maskOfPick({1, 3, 6, 10, 15, 20})};
    for (int k = 0; k < kWholePatterns; ++k)
        popularity.patternLog[static_cast<size_t>(k)] = 0.5 * (k - 4); // from unpopular to popular
    popularity.patternLog[static_cast<size_t>(WholePattern::AllBirthdays)] = -0.3;
    popularity.patternSupport[static_cast<size_t>(WholePattern::AllBirthdays)] = 100;
    popularity.patternSupport[static_cast<size_t>(WholePattern::FullRun)] = 100;
    popularity.rareTickets = rarePatternTickets(32, popularity.patternContext);
    for (uint64_t mask : popularity.rareTickets) {
        Pick c{};
        size_t k = 0;
        for (int32_t n = 1; n <= 32; ++n)
            if ((mask >> n) & 1u)
                c[k++] = n;
        double log = -1e9;
        const PatternSet set = wholePatternsOf(c, 32, popularity.patternContext);
        for (int p = 0; p < kWholePatterns; ++p)
            if ((set >> p) & 1u)
                log = std::max(log, popularity.patternLog[static_cast<size_t>(p)]);
        popularity.rareTicketLog.push_back(log);
    }
    popularity.supportKnown = true;
    popularity.featureLow.fill(-1e9f);
    popularity.featureHigh.fill(1e9f);
    popularity.featureHigh[static_cast<size_t>(popularity::kNumberFeatures) + popularity::Run] =
        1.0f; // one pair in a row at most
    popularity.weightLow = -0.5;
    popularity.weightHigh = 1e9;
    RoundOutlook outlook;
    outlook.expectedSales = 4.0e8;
    outlook.era.poolShare = {0.5, 0.15, 0.17, 0.18, 0.0, 0.0};
    outlook.era.fixedPrize5 = 1000;
    outlook.era.capWithoutCarry = 200000000;
    outlook.era.capWithCarry = 600000000;
    GameSpec spec = testing::smallGame();
    spec.maxNumber = 32;
    return preparePayout(popularity, outlook, spec);
}

TEST(ValueSearch, keepsToTheSupportAndValuesWholePatterns) {
    const PayoutModel model = patternedModel();
    const PopularityModel& p = model.popularity;
    // A rare pattern ticket's own holders follow its factor; an all-birthday six follows that term's.
    for (const auto& [six, pattern] : {std::pair{Pick{27, 28, 29, 30, 31, 32}, WholePattern::FullRun},
                                       std::pair{Pick{2, 5, 9, 17, 23, 30}, WholePattern::LastSix},
                                       std::pair{Pick{1, 4, 9, 16, 25, 31}, WholePattern::AllBirthdays}}) {
        double pairs = 0.0;
        const double numbers = testing::sumLog(p, six, pairs);
        const double expected =
            p.machineShare + (1.0 - p.machineShare) * std::exp(numbers + pairs + p.sizeOffset[6] +
                                                               p.patternLog[static_cast<size_t>(pattern)]);
        EXPECT_NEAR(valueTicket(model, six).popularity, expected, 1e-12) << six[0];
    }
    int outside = 0;
    const auto all = valueAll(model);
    for (bool outsideSupport : {false, true}) {
        ValueSearchRequest request{8, {}, {}, 3};
        request.outsideSupport = outsideSupport;
        double average = 0.0;
        const std::vector<Pick> expected = bruteForce(model, request, average, all);
        const ValueSearchResult result = searchBestTickets(model, request);
        ASSERT_EQ(result.tickets.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(result.tickets[i].numbers, expected[i]) << "ticket " << i;
            EXPECT_EQ(result.tickets[i].withinSupport, withinSupport(p, expected[i]));
            EXPECT_TRUE(outsideSupport || result.tickets[i].withinSupport);
            outside += !result.tickets[i].withinSupport;
        }
        EXPECT_NEAR(result.averagePayout, average, average * 1e-9);
    }
    EXPECT_GT(outside, 0) << "unchecked, the search goes outside the support";
}

// One walk's candidates answer later requests as a walk of their own would: stricter lists, another count, the
// next-best set past the ones shown; and say so when they cannot.
TEST(ValueSearch, answersLaterRequestsFromOneWalksCandidates) {
    const PayoutModel model = patternedModel();
    const auto all = valueAll(model);
    const ValueCandidates pool = collectValueCandidates(model, {20, {}, {}, 3}, 4096 * 20);
    ASSERT_FALSE(pool.complete);
    ValueSearchRequest first{10, {}, {}, 3};
    const std::optional<ValueSearchResult> shown = proposeFromCandidates(model, pool, first);
    ASSERT_TRUE(shown);
    ValueSearchRequest next = first;
    for (const TicketValue& v : shown->tickets)
        next.skip.push_back(v.numbers);
    ValueSearchRequest stricter{5, {7}, {1, 2}, 2};
    for (const ValueSearchRequest& request : {first, next, stricter}) {
        double average = 0.0;
        const std::vector<Pick> expected = bruteForce(model, request, average, all);
        const std::optional<ValueSearchResult> answer = proposeFromCandidates(model, pool, request);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->tickets.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(answer->tickets[i].numbers, expected[i]) << i;
        EXPECT_NEAR(answer->averagePayout, average, average * 1e-9);
        // The sampled average stands in for the walk's exact one.
        EXPECT_NEAR(averageTicketPayout(model), average, average * 0.005);
    }
    const std::optional<ValueSearchResult> second = proposeFromCandidates(model, pool, next);
    for (const TicketValue& v : second->tickets)
        EXPECT_EQ(std::count(next.skip.begin(), next.skip.end(), v.numbers), 0);
    // A pool of a few, or walked with lists the request does not have, cannot tell.
    EXPECT_FALSE(proposeFromCandidates(model, collectValueCandidates(model, first, 4), first));
    EXPECT_FALSE(proposeFromCandidates(model, collectValueCandidates(model, stricter, 4096 * 20), first));
    ValueSearchRequest outside = first;
    outside.outsideSupport = true;
    EXPECT_FALSE(proposeFromCandidates(model, pool, outside));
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
            // From the fixed sample of combinations: within a tenth of a per cent.
            EXPECT_NEAR(average.tiers[t], mean[t], std::abs(mean[t]) * 1e-3) << "tier " << t + 1;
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
