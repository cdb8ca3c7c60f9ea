// Wheels: the proof of a guarantee, the search for one, and the exact figures of a set of tickets.
//
//   cmake --build build --target bench_wheel
//   build/bin/bench_wheel --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "wheel/SetFigures.h"
#include "wheel/WheelProof.h"
#include "wheel/WheelSearch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <random>

namespace sorabito {
namespace {

// 100 tickets on 20 numbers holding "3 if p" (a wheel with random tickets added), so that the proof tries all
// C(20,p) subsets.
std::vector<PositionMask> hundredTickets(int drawn) {
    WheelSearchOptions options;
    options.effort = 0.2;
    std::vector<PositionMask> tickets = findWheel({20, 3, drawn}, options).tickets;
    std::mt19937 rng(5);
    while (tickets.size() < 100) {
        PositionMask t = 0;
        while (std::popcount(t) < 6)
            t |= 1u << (rng() % 20);
        tickets.push_back(t);
    }
    tickets.resize(100);
    return tickets;
}

void BM_ProveHundredTicketsOnTwenty(benchmark::State& state) {
    const auto tickets = hundredTickets(static_cast<int>(state.range(0)));
    const WheelGuarantee g{20, 3, static_cast<int32_t>(state.range(0))};
    for (auto _ : state) {
        const WheelProof proof = proveWheel(g, tickets);
        benchmark::DoNotOptimize(proof);
        if (!proof.proven)
            state.SkipWithError("not proven");
    }
}
BENCHMARK(BM_ProveHundredTicketsOnTwenty)->Arg(3)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_FiguresOfTwentyTickets(benchmark::State& state) {
    std::mt19937 rng(9);
    std::vector<std::array<int32_t, 6>> tickets;
    for (int i = 0; i < 20; ++i) {
        std::array<int32_t, 6> t{};
        uint64_t used = 0;
        for (auto& n : t) {
            do
                n = static_cast<int32_t>(rng() % 43) + 1;
            while (used & (uint64_t{1} << n));
            used |= uint64_t{1} << n;
        }
        std::sort(t.begin(), t.end());
        tickets.push_back(t);
    }
    const std::array<double, 5> amounts{2e8, 1e7, 3e5, 7e3, 1e3};
    HitCondition hit{{1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34}, 4};
    for (auto _ : state)
        benchmark::DoNotOptimize(setFigures(tickets, amounts, DrawGame{}, &hit));
}
BENCHMARK(BM_FiguresOfTwentyTickets)->Unit(benchmark::kMillisecond);

// A whole search, construction or annealing, and its proof, on all cores; the counter is the wheel's size.
void BM_FindWheel(benchmark::State& state) {
    const WheelGuarantee g{static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
                           static_cast<int32_t>(state.range(2))};
    size_t size = 0;
    for (auto _ : state) {
        const WheelResult result = findWheel(g, {});
        if (!result.proof.proven)
            state.SkipWithError("not proven");
        size = result.tickets.size();
    }
    state.counters["tickets"] = static_cast<double>(size);
    state.counters["bound"] = wheelLowerBound(g);
}
BENCHMARK(BM_FindWheel)
    ->ArgNames({"n", "t", "p"})
    ->Args({12, 3, 3})
    ->Args({22, 3, 3})
    ->Args({12, 5, 5})
    ->Args({15, 3, 3})
    ->Args({18, 3, 3})
    ->Args({20, 3, 3})
    ->Args({16, 4, 4})
    ->Args({20, 4, 4})
    ->Args({20, 3, 6})
    ->Args({20, 4, 6})
    ->Args({20, 4, 5})
    ->Args({20, 3, 4})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace sorabito
