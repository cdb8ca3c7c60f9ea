#pragma once

#include "payout/ExpectedPayout.h"

#include <cmath>
#include <vector>

namespace sorabito::testing {

// LOTO 6 rules on 20 numbers: 38,760 combinations, small enough to value each by brute force.
inline GameSpec smallGame() {
    GameSpec spec = kLoto6;
    spec.maxNumber = 20;
    spec.lowMax = 10;
    return spec;
}

// Every combination of six of the game's numbers, ascending.
inline std::vector<Pick> allPicks(int32_t top) {
    std::vector<Pick> all;
    Pick c{};
    for (c[0] = 1; c[0] <= top; ++c[0])
        for (c[1] = c[0] + 1; c[1] <= top; ++c[1])
            for (c[2] = c[1] + 1; c[2] <= top; ++c[2])
                for (c[3] = c[2] + 1; c[3] <= top; ++c[3])
                    for (c[4] = c[3] + 1; c[4] <= top; ++c[4])
                        for (c[5] = c[4] + 1; c[5] <= top; ++c[5])
                            all.push_back(c);
    return all;
}

inline double sumLog(const PopularityModel& m, const Pick& c, double& pairs) {
    const size_t stride = static_cast<size_t>(m.maxNumber + 1);
    double numbers = 0.0;
    pairs = 0.0;
    for (size_t a = 0; a < 6; ++a) {
        numbers += m.numberLog[static_cast<size_t>(c[a])];
        for (size_t b = a + 1; b < 6; ++b)
            pairs += m.pairLog[static_cast<size_t>(c[a]) * stride + static_cast<size_t>(c[b])];
    }
    return numbers;
}

// A hand-made popularity on the small game: per-number preferences, a pair effect, a machine-picked share;
// the combination offset normalised exactly over every combination.
inline PopularityModel smallGamePopularity(double pairWeight, int32_t top = 20) {
    PopularityModel m;
    m.maxNumber = top;
    m.machineShare = 0.3;
    m.coefficients = {1.0};
    const size_t stride = static_cast<size_t>(top + 1);
    for (int32_t n = 1; n <= top; ++n)
        m.numberLog[static_cast<size_t>(n)] = 0.35 * std::sin(1.7 * n) + (n <= 12 ? 0.1 : -0.1);
    m.pairLog.assign(stride * stride, 0.0);
    for (int32_t x = 1; x <= top; ++x)
        for (int32_t y = 1; y <= top; ++y)
            if (std::abs(x - y) == 1 || (x != y && x % 10 == y % 10))
                m.pairLog[static_cast<size_t>(x) * stride + static_cast<size_t>(y)] = pairWeight;
    double sum = 0.0;
    const std::vector<Pick> all = allPicks(top);
    for (const Pick& c : all) {
        double pairs = 0.0;
        const double numbers = sumLog(m, c, pairs);
        sum += std::exp(numbers + pairs);
    }
    m.sizeOffset[6] = -std::log(sum / static_cast<double>(all.size()));
    return m;
}

} // namespace sorabito::testing
