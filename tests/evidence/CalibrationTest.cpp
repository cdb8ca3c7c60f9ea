#include "evidence/Backtest.h"
#include "evidence/MatchStatistics.h"

#include "support/DrawTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sorabito {
namespace {

// On draws that are uniformly random nothing can beat chance, so a 95 % interval must cover 36/43 in about
// 95 % of runs and p < 0.05 must come in about 5 %. Twenty tickets a round share many numbers (the overlap
// rules allow two or three each), which is where an interval of independent tickets fails: the same runs
// are judged that way too, and it must fall outside the band that the round as the unit keeps.
TEST(BacktestCalibration, intervalAndTestHoldTheirLevelOnUniformDraws) {
    constexpr int kRuns = 300;
    constexpr int kRounds = 10;
    // With 300 runs the share of a 5 % event has a standard deviation of 1.26 %: the band is about 3.2 of it.
    constexpr double kMissLow = 0.01;
    constexpr double kMissHigh = 0.09;
    const double expected = 36.0 / 43.0;

    BacktestRequest request;
    request.methods = {BacktestMethod::Parameter, BacktestMethod::Statistical};
    request.ticketsPerRound = 20;
    request.theoryWeights = {50, 50, 50, 50, 50, 10};
    request.statWeights = {50, 50, 50, 100};
    std::array<int, 2> missed{};      // interval misses 36/43
    std::array<int, 2> significant{}; // raw p < 0.05
    std::array<int, 2> naiveMissed{}; // the interval of independent tickets misses 36/43
    int anyAdjusted = 0;              // some method called "not chance" after Holm
    for (int run = 0; run < kRuns; ++run) {
        const DrawTable table = testing::randomDrawTable(kBacktestEarlierDraws + kRounds, 1000 + run);
        request.seed = static_cast<uint32_t>(run);
        const BacktestResult result = runBacktest(table, request);
        ASSERT_EQ(result.problem, BacktestProblem::None);
        ASSERT_EQ(result.methods.size(), 3u);
        bool any = false;
        for (size_t m = 0; m < 2; ++m) {
            const MethodSummary& summary = result.methods[m];
            missed[m] += summary.ciLow > expected || summary.ciHigh < expected;
            significant[m] += *summary.pValue < 0.05;
            any = any || *summary.pValueAdjusted < 0.05;
            SampleMoments tickets;
            for (const RoundTickets& round : summary.rounds)
                for (const TicketOutcome& outcome : round.outcomes)
                    tickets.add(outcome.mainMatches);
            const double half = 1.959964 * std::sqrt(tickets.variance() / static_cast<double>(tickets.count()));
            naiveMissed[m] += std::fabs(tickets.mean() - expected) > half;
        }
        anyAdjusted += any;
    }
    for (size_t m = 0; m < 2; ++m) {
        SCOPED_TRACE(m == 0 ? "parameter" : "statistical");
        const double miss = static_cast<double>(missed[m]) / kRuns;
        const double p05 = static_cast<double>(significant[m]) / kRuns;
        const double naive = static_cast<double>(naiveMissed[m]) / kRuns;
        std::printf("%s: interval misses 36/43 in %.1f %%, p < 0.05 in %.1f %%; per ticket it would miss in %.1f %%\n",
                    m == 0 ? "parameter" : "statistical", 100 * miss, 100 * p05, 100 * naive);
        EXPECT_GE(miss, kMissLow);
        EXPECT_LE(miss, kMissHigh);
        EXPECT_GE(p05, kMissLow);
        EXPECT_LE(p05, kMissHigh);
        EXPECT_GT(naive, kMissHigh);
    }
    const double family = static_cast<double>(anyAdjusted) / kRuns;
    std::printf("some method below 0.05 after Holm: %.1f %% of runs\n", 100 * family);
    EXPECT_LE(family, kMissHigh);
}

} // namespace
} // namespace sorabito
