#pragma once

#include "data/DrawRecord.h"

#include <cstdint>
#include <vector>

namespace sorabito {

// How often two numbers came up in the same draw within the window, against independent draws.
struct PairStat {
    int32_t first = 0;  // the smaller number
    int32_t second = 0; // the larger number
    int32_t together = 0;
    double expected = 0.0;
    double chiSquare = 0.0;
    bool aboveExpected = false;

    bool operator==(const PairStat&) const = default;
};

// (5/42) / (6/43): chance of both of two numbers among six, over the product of their single chances.
inline constexpr double kPairK = 215.0 / 252.0;
// 5 % critical value of chi-square with one degree of freedom.
inline constexpr double kPairSignificance = 3.84;

// Every pair a < b over the newest `window` draws (below 1 or above the table size: the whole table). The rows
// above expectation come first, strongest chi-square first, then the others, weakest chi-square first; equal
// keys keep ascending (first, second) order. Empty for an empty table.
std::vector<PairStat> computePairStats(const DrawTable& table, int32_t window);

} // namespace sorabito
