#include "BenchData.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace sorabito::bench {

DrawTable generateDrawTable(int count, uint32_t seed) {
    std::mt19937 rng(seed);
    const GameSpec& spec = gameSpec();
    std::uniform_int_distribution<int32_t> ball(1, spec.maxNumber);
    DrawTable table;
    table.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        DrawRecord r;
        r.round = i + 1;
        char date[16];
        std::snprintf(date, sizeof date, "%04d/%02d/%02d", 2000 + (i / 104) % 9000, 1 + (i / 8) % 12, 1 + (i % 28));
        r.date = date;
        std::array<bool, 44> used{};
        for (int k = 0; k < spec.pickCount;) {
            int32_t n = ball(rng);
            if (!used[static_cast<size_t>(n)]) {
                used[static_cast<size_t>(n)] = true;
                r.numbers[static_cast<size_t>(k++)] = n;
            }
        }
        std::sort(r.numbers.begin(), r.numbers.begin() + spec.pickCount);
        do
            r.bonus[0] = ball(rng);
        while (used[static_cast<size_t>(r.bonus[0])]);
        for (int t = 0; t < spec.tierCount; ++t) {
            r.tierWinners[static_cast<size_t>(t)] = static_cast<int64_t>(rng() % 100000) * (t + 1);
            r.tierPrize[static_cast<size_t>(t)] = 200000000 / (1 + t * t * 100);
        }
        r.carryOver = rng() % 3 == 0 ? 500000000 : 0;
        r.sales = 1500000000 + rng() % 1000000;
        table.push_back(std::move(r));
    }
    return table;
}

} // namespace sorabito::bench
