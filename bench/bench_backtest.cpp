#include "data/DrawDatabaseFile.h"
#include "evidence/Backtest.h"
#include "evidence/RandomReturn.h"
#include "payout/BacktestPayout.h"
#include "support/RealHistory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stop_token>
#include <string>
#include <thread>

namespace {

using namespace sorabito;
using testing::realHistory;

// The default run: the newest 300 rounds, the three methods with five tickets each, and the random control,
// on every core (Arg 0) or on one thread (Arg 1).
void BM_backtest300(benchmark::State& state) {
    BacktestRequest request;
    request.seed = 2024;
    request.threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const BacktestResult result = runBacktest(realHistory(), request);
        if (result.problem != BacktestProblem::None || result.testedRounds.size() != 300)
            state.SkipWithError("the real table did not give 300 rounds");
        benchmark::DoNotOptimize(result.methods.data());
    }
}
BENCHMARK(BM_backtest300)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Random play's return band over the newest 300 rounds with five tickets each: tier counts, not tickets.
void BM_randomReturnBand(benchmark::State& state) {
    const DrawTable& table = realHistory();
    std::vector<const DrawRecord*> draws;
    for (size_t i = table.size() - 300; i < table.size(); ++i)
        draws.push_back(&table[i]);
    const std::vector<int64_t> tickets(draws.size(), 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(randomReturnBand(draws, tickets).high);
}
BENCHMARK(BM_randomReturnBand)->Unit(benchmark::kMillisecond);

// The payout column of the default run: every ticket valued with the popularity model, the fit made anew (Arg 0)
// or handed in as the window's cache hands it (Arg 1).
void BM_backtestPayouts(benchmark::State& state) {
    BacktestRequest request;
    request.seed = 2086;
    const BacktestResult result = runBacktest(realHistory(), request);
    const PopularityModel fitted = fitPopularityModel(realHistory(), result.testedRounds.front() - 1);
    for (auto _ : state) {
        const auto payouts = backtestPayouts(realHistory(), result, state.range(0) == 1 ? &fitted : nullptr);
        if (!payouts)
            state.SkipWithError("no popularity model");
        benchmark::DoNotOptimize(payouts);
    }
}
BENCHMARK(BM_backtestPayouts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// From a cancel to the return of the run.
void BM_backtestCancel(benchmark::State& state) {
    BacktestRequest request;
    request.seed = 7;
    for (auto _ : state) {
        std::stop_source source;
        std::chrono::steady_clock::time_point cancelledAt;
        std::jthread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            cancelledAt = std::chrono::steady_clock::now();
            source.request_stop();
        });
        const BacktestResult result = runBacktest(realHistory(), request, {}, source.get_token());
        const auto returned = std::chrono::steady_clock::now();
        canceller.join();
        if (!result.cancelled)
            state.SkipWithError("the run ended before the cancel");
        state.SetIterationTime(std::chrono::duration<double>(returned - cancelledAt).count());
    }
}
BENCHMARK(BM_backtestCancel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
