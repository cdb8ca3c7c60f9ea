#include "BenchData.h"

#include "data/Format.h"
#include "support/DrawTables.h"

namespace sorabito::bench {

// The tests' seeded draws, with dates and prize columns so that the file benchmarks write full lines.
DrawTable generateDrawTable(int count, uint32_t seed) {
    DrawTable table = testing::randomDrawTable(count, seed);
    std::mt19937 rng(seed);
    const GameSpec& spec = gameSpec();
    for (size_t i = 0; i < table.size(); ++i) {
        DrawRecord& r = table[i];
        const int day = static_cast<int>(i);
        r.date = formatText("%04d/%02d/%02d", 2000 + (day / 104) % 9000, 1 + (day / 8) % 12, 1 + (day % 28));
        for (int t = 0; t < spec.tierCount; ++t) {
            r.tierWinners[static_cast<size_t>(t)] = static_cast<int64_t>(rng() % 100000) * (t + 1);
            r.tierPrize[static_cast<size_t>(t)] = 200000000 / (1 + t * t * 100);
        }
        r.carryOver = rng() % 3 == 0 ? 500000000 : 0;
        r.sales = 1500000000 + rng() % 1000000;
    }
    return table;
}

} // namespace sorabito::bench
