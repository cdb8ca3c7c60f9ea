#include "support/DrawTables.h"

#include "theory/AutoWeights.h"
#include "theory/Mt19937.h"
#include "theory/TheoryProfile.h"
#include "theory/TicketGeneration.h"
#include "theory/TicketScoring.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

namespace {

using namespace sorabito;

const DrawTable& table2000() {
    static const DrawTable table = testing::pricedDrawTable(2000);
    return table;
}

void BM_buildTheoryProfile(benchmark::State& state) {
    const DrawTable& table = table2000();
    for (auto _ : state)
        benchmark::DoNotOptimize(buildTheoryProfile(table, static_cast<int64_t>(table.size()), 10));
}
BENCHMARK(BM_buildTheoryProfile)->Unit(benchmark::kMicrosecond);

void BM_scoreTicket(benchmark::State& state) {
    const DrawTable& table = table2000();
    const TheoryProfile profile = buildTheoryProfile(table, static_cast<int64_t>(table.size()), 10);
    const TheoryWeights weights;
    size_t i = 0;
    for (auto _ : state) {
        const auto& numbers = table[i++ % table.size()].numbers;
        benchmark::DoNotOptimize(scoreTicket(gameSpec(), profile, weights, numbers));
    }
}
BENCHMARK(BM_scoreTicket);

// Twenty tickets with no lists, and with two included and ten excluded numbers.
void BM_generateTickets(benchmark::State& state) {
    const DrawTable& table = table2000();
    const TheoryProfile profile = buildTheoryProfile(table, static_cast<int64_t>(table.size()), 10);
    const TheoryWeights weights;
    const std::vector<int32_t> include = state.range(0) ? std::vector<int32_t>{7, 21} : std::vector<int32_t>{};
    const std::vector<int32_t> exclude =
        state.range(0) ? std::vector<int32_t>{1, 2, 3, 4, 5, 40, 41, 42, 43, 30} : std::vector<int32_t>{};
    Mt19937 engine(2024); // the runs' engine, std::mt19937's sequence
    for (auto _ : state)
        benchmark::DoNotOptimize(generateTickets(profile, weights, 20, include, exclude, engine));
}
BENCHMARK(BM_generateTickets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_autoWeights(benchmark::State& state) {
    const DrawTable& table = table2000();
    for (auto _ : state)
        benchmark::DoNotOptimize(autoWeights(table));
}
BENCHMARK(BM_autoWeights)->Unit(benchmark::kMicrosecond);

} // namespace
