#include "data/DrawDatabaseFile.h"
#include "evidence/Backtest.h"
#include "payout/BacktestPayout.h"
#include "payout/ExpectedPayout.h"
#include "payout/NumberPopularity.h"
#include "payout/PopularityModel.h"
#include "payout/PrizeRules.h"
#include "payout/ValueSearch.h"
#include "payout/WalkForward.h"
#include "service/PayoutBasis.h"
#include "support/RealHistory.h"

#include <benchmark/benchmark.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace sorabito;
using testing::realHistory;

// The real history: the popularity model needs real winner counts to find anything.
const PayoutModel& payoutModel() {
    static const PayoutModel model = [] {
        const PopularityModel popularity = fitPopularityModel(realHistory());
        const PrizeRules rules = findPrizeRules(realHistory());
        return preparePayout(popularity, roundOutlook(realHistory(), rules, popularity.targetRound));
    }();
    return model;
}

void BM_FitPopularityModel(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(fitPopularityModel(realHistory()));
}
BENCHMARK(BM_FitPopularityModel)->Unit(benchmark::kMillisecond);

// One round of the walk forward: the model and the yardstick fitted on the 2,084 rounds before the newest, and
// that round predicted and scored; the walk from round 1801 runs 285 of these.
void BM_WalkForwardOneRound(benchmark::State& state) {
    const int32_t newest = realHistory().back().round;
    for (auto _ : state)
        benchmark::DoNotOptimize(walkForwardPopularity(realHistory(), newest, newest, 1));
}
BENCHMARK(BM_WalkForwardOneRound)->Unit(benchmark::kMillisecond);

// One ticket's valuation, tier by tier, over a fixed set of random tickets.
void BM_ValueTicket(benchmark::State& state) {
    std::mt19937 engine(5);
    std::vector<int32_t> numbers(43);
    for (int32_t n = 0; n < 43; ++n)
        numbers[static_cast<size_t>(n)] = n + 1;
    std::vector<Pick> tickets(1024);
    for (Pick& c : tickets) {
        std::shuffle(numbers.begin(), numbers.end(), engine);
        std::copy_n(numbers.begin(), 6, c.begin());
        std::sort(c.begin(), c.end());
    }
    const PayoutModel& model = payoutModel();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(valueTicket(model, tickets[i++ & 1023]));
}
BENCHMARK(BM_ValueTicket)->Unit(benchmark::kMicrosecond);

// All 6,096,454 combinations valued, the best 20 kept apart.
void BM_SearchBestTickets20(benchmark::State& state) {
    const PayoutModel& model = payoutModel();
    ValueSearchRequest request;
    request.tickets = 20;
    for (auto _ : state)
        benchmark::DoNotOptimize(searchBestTickets(model, request));
}
BENCHMARK(BM_SearchBestTickets20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The average ticket's expected payout, which every valuation states beside its own.
void BM_AverageTicket(benchmark::State& state) {
    const PayoutModel& model = payoutModel();
    for (auto _ : state)
        benchmark::DoNotOptimize(averageTicketValue(model));
}
BENCHMARK(BM_AverageTicket)->Unit(benchmark::kMillisecond);

// The 期待値 page's background walk: the best combinations for runs of up to 20 tickets kept.
void BM_ValuePageWalk(benchmark::State& state) {
    const PayoutModel& model = payoutModel();
    ValueSearchRequest request;
    request.tickets = 20;
    for (auto _ : state)
        benchmark::DoNotOptimize(collectValueCandidates(model, request, 4096 * 20));
}
BENCHMARK(BM_ValuePageWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

// The page's command once its walk is there: 20 tickets from the candidates, then the next 20 past them.
void BM_ValuePageCommand(benchmark::State& state) {
    const PayoutModel& model = payoutModel();
    ValueSearchRequest wide;
    wide.tickets = 20;
    static const ValueCandidates candidates = collectValueCandidates(model, wide, 4096 * 20);
    for (auto _ : state) {
        ValueSearchRequest request;
        request.tickets = 20;
        const auto first = proposeFromCandidates(model, candidates, request);
        for (const TicketValue& v : first->tickets)
            request.skip.push_back(v.numbers);
        benchmark::DoNotOptimize(proposeFromCandidates(model, candidates, request));
    }
}
BENCHMARK(BM_ValuePageCommand)->Unit(benchmark::kMillisecond);

// What a result window waits for once the model is fitted: the round's valuation model and 20 tickets valued.
void BM_ValueTwentyShownTickets(benchmark::State& state) {
    static const PayoutBasis basis = fitPayoutBasis(realHistory());
    std::mt19937 engine(9);
    std::vector<int32_t> numbers(43);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::vector<Ticket> tickets(20);
    for (Ticket& t : tickets) {
        std::shuffle(numbers.begin(), numbers.end(), engine);
        std::copy_n(numbers.begin(), 6, t.numbers.begin());
    }
    const int32_t round = realHistory().back().round + 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(valueTickets(basis, realHistory(), round, tickets));
}
BENCHMARK(BM_ValueTwentyShownTickets)->Unit(benchmark::kMillisecond);

void BM_FindPrizeRules(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(findPrizeRules(realHistory()));
}
BENCHMARK(BM_FindPrizeRules)->Unit(benchmark::kMillisecond);

// The popularity map's figures: every combination walked once.
void BM_NumberPopularity(benchmark::State& state) {
    static const PopularityModel popularity = fitPopularityModel(realHistory());
    for (auto _ : state)
        benchmark::DoNotOptimize(numberPopularity(popularity));
}
BENCHMARK(BM_NumberPopularity)->Unit(benchmark::kMillisecond);

// The back-test window's payout column for a default run: 300 tested rounds, three methods and the random control
// with 5 tickets each, the fit before the first tested round included.
void BM_BacktestMeanPayouts300(benchmark::State& state) {
    static const BacktestResult result = [] {
        BacktestResult r;
        const int32_t newest = realHistory().back().round;
        for (int32_t round = newest - 299; round <= newest; ++round)
            r.testedRounds.push_back(round);
        std::mt19937 engine(21);
        std::vector<int32_t> numbers(43);
        std::iota(numbers.begin(), numbers.end(), 1);
        r.methods.resize(4);
        for (MethodSummary& method : r.methods)
            for (size_t k = 0; k < r.testedRounds.size(); ++k) {
                RoundTickets round;
                for (int t = 0; t < 5; ++t) {
                    std::shuffle(numbers.begin(), numbers.end(), engine);
                    std::array<int32_t, kNumberSlots> ticket{};
                    std::copy_n(numbers.begin(), 6, ticket.begin());
                    round.numbers.push_back(ticket);
                }
                method.rounds.push_back(std::move(round));
            }
        return r;
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(backtestMeanPayouts(realHistory(), result));
}
BENCHMARK(BM_BacktestMeanPayouts300)->Unit(benchmark::kMillisecond);

} // namespace
