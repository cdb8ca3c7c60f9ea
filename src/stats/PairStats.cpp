#include "stats/PairStats.h"

#include <algorithm>
#include <array>

namespace sorabito {

namespace {
constexpr int kSide = 64; // larger than any maxNumber + 1
} // namespace

std::vector<PairStat> computePairStats(const DrawTable& table, int32_t window) {
    const GameSpec& spec = gameSpec();
    const int32_t drawCount = static_cast<int32_t>(table.size());
    int32_t n = window;
    if (n < 1 || n > drawCount)
        n = drawCount;
    if (n == 0)
        return {};

    std::array<int32_t, kSide> freq{};
    std::array<std::array<int32_t, kSide>, kSide> both{};
    for (int32_t i = drawCount - n; i < drawCount; ++i) {
        const auto& numbers = table[static_cast<size_t>(i)].numbers;
        for (int a = 0; a < spec.pickCount; ++a) {
            const int32_t x = numbers[static_cast<size_t>(a)];
            if (x < 1 || x > spec.maxNumber)
                continue;
            ++freq[static_cast<size_t>(x)];
            for (int b = a + 1; b < spec.pickCount; ++b) {
                const int32_t y = numbers[static_cast<size_t>(b)];
                if (y < 1 || y > spec.maxNumber || y == x)
                    continue;
                ++both[static_cast<size_t>(std::min(x, y))][static_cast<size_t>(std::max(x, y))];
            }
        }
    }

    const double draws = static_cast<double>(n);
    std::vector<PairStat> rows;
    rows.reserve(static_cast<size_t>(spec.maxNumber * (spec.maxNumber - 1) / 2));
    for (int32_t a = 1; a < spec.maxNumber; ++a) {
        for (int32_t b = a + 1; b <= spec.maxNumber; ++b) {
            PairStat row;
            row.first = a;
            row.second = b;
            row.together = both[static_cast<size_t>(a)][static_cast<size_t>(b)];
            row.expected = static_cast<double>(freq[static_cast<size_t>(a)]) *
                           static_cast<double>(freq[static_cast<size_t>(b)]) / draws * kPairK;
            const double variance = (1.0 - row.expected / draws) * row.expected;
            const double diff = static_cast<double>(row.together) - row.expected;
            row.chiSquare = variance > 0.0 ? diff * diff / variance : 0.0;
            row.aboveExpected = static_cast<double>(row.together) > row.expected;
            rows.push_back(row);
        }
    }

    std::stable_sort(rows.begin(), rows.end(), [](const PairStat& x, const PairStat& y) {
        if (x.aboveExpected != y.aboveExpected)
            return x.aboveExpected;
        return x.aboveExpected ? x.chiSquare > y.chiSquare : x.chiSquare < y.chiSquare;
    });
    return rows;
}

} // namespace sorabito
