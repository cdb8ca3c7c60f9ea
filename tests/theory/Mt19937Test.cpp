#include "theory/Mt19937.h"
#include "stats/StatGeneration.h"
#include "theory/TheoryProfile.h"
#include "theory/TicketGeneration.h"

#include "support/DrawTables.h"

#include <gtest/gtest.h>

#include <random>

namespace sorabito {
namespace {

TEST(Mt19937, givesTheStandardSequenceForAnySeed) {
    for (uint32_t seed : {0u, 1u, 5489u, 2024u, 0x9E3779B9u, 0xFFFFFFFFu}) {
        std::mt19937 standard(seed);
        Mt19937 fast(seed);
        // Several renewals of the 624-word state.
        for (int i = 0; i < 5000; ++i)
            ASSERT_EQ(fast(), standard()) << seed << " " << i;
        // The standard distributions read only the outputs and the range, so they agree as well.
        std::uniform_int_distribution<size_t> pick(0, 42);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(pick(fast), pick(standard)) << seed << " " << i;
    }
    EXPECT_EQ(Mt19937()(), std::mt19937()());
}

TEST(Mt19937, generatorsGiveTheSameTicketsWithEitherEngine) {
    const DrawTable table = testing::randomDrawTable(200, 12);
    const TheoryWeights weights{70, 40, 60, 30, 80, 15};
    const TheoryProfile profile = buildTheoryProfile(table, static_cast<int64_t>(table.size()), weights.hotWindow);
    const std::vector<int32_t> include{7};
    const std::vector<int32_t> none;
    for (uint32_t seed : {3u, 77u}) {
        std::mt19937 a(seed);
        Mt19937 b(seed);
        const auto standard = generateTickets(profile, weights, 20, include, none, a);
        const auto fast = generateTickets(profile, weights, 20, include, none, b);
        ASSERT_EQ(standard.size(), 20u);
        ASSERT_EQ(fast.size(), standard.size());
        for (size_t i = 0; i < standard.size(); ++i)
            EXPECT_EQ(fast[i].numbers, standard[i].numbers) << i;
        std::mt19937 c(seed);
        Mt19937 d(seed);
        const StatWeights stat{60, 40, 30, 100};
        const auto statStandard = generateStatTickets(table, stat, 20, none, include, c);
        const auto statFast = generateStatTickets(table, stat, 20, none, include, d);
        ASSERT_EQ(statStandard.size(), 20u);
        ASSERT_EQ(statFast.size(), statStandard.size());
        for (size_t i = 0; i < statStandard.size(); ++i)
            EXPECT_EQ(statFast[i].numbers, statStandard[i].numbers) << i;
        // Both engines are left in the same state.
        EXPECT_EQ(a(), b());
        EXPECT_EQ(c(), d());
    }
}

} // namespace
} // namespace sorabito
