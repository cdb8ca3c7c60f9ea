#include "support/DrawTables.h"

#include "stats/BlankZones.h"
#include "stats/FrequencyRanking.h"
#include "stats/Overdue.h"
#include "stats/PairStats.h"
#include "stats/StatGeneration.h"
#include "theory/Mt19937.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using namespace sorabito;

const DrawTable& table() {
    static const DrawTable t = testing::pricedDrawTable(2000);
    return t;
}

void BM_GenerateStatTickets20(benchmark::State& state) {
    const StatWeights weights{50, 50, 50, 300};
    const std::vector<int32_t> none;
    Mt19937 engine(1); // the runs' engine, std::mt19937's sequence
    for (auto _ : state)
        benchmark::DoNotOptimize(generateStatTickets(table(), weights, 20, none, none, engine));
}
BENCHMARK(BM_GenerateStatTickets20)->Unit(benchmark::kMillisecond);

void BM_ComputePairStats(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(computePairStats(table(), static_cast<int32_t>(state.range(0))));
}
BENCHMARK(BM_ComputePairStats)->Arg(300)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_ComputeOverdue(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(computeOverdue(table()));
}
BENCHMARK(BM_ComputeOverdue)->Unit(benchmark::kMicrosecond);

void BM_ComputeBlankZones(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(computeBlankZones(table()));
}
BENCHMARK(BM_ComputeBlankZones)->Unit(benchmark::kMicrosecond);

void BM_RankFrequencies(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(rankFrequencies(table()));
}
BENCHMARK(BM_RankFrequencies)->Unit(benchmark::kMicrosecond);

} // namespace
