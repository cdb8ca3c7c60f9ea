#pragma once

#include "data/GameSpec.h"
#include "stats/PairStats.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace sorabito {

// Chi-square of every pair that came up together significantly more often than expected; 0 elsewhere.
class PairBoard {
public:
    // Either order of the two numbers; 0 for numbers outside 1..maxNumber.
    double at(int32_t a, int32_t b) const { return cells_[indexOf(a, b)]; }
    // For a < b, both within 1..maxNumber: no reordering or range check, for scoring loops.
    double atAscending(int32_t a, int32_t b) const {
        return cells_[static_cast<size_t>(a) * kSide + static_cast<size_t>(b)];
    }
    void set(int32_t a, int32_t b, double chiSquare);
    void clear() { cells_.fill(0.0); }

private:
    static constexpr int kSide = kLoto6.maxNumber + 1;
    static size_t indexOf(int32_t a, int32_t b) {
        if (a > b)
            std::swap(a, b);
        if (a < 1 || b >= kSide)
            return 0; // cell (0, 0) is never set
        return static_cast<size_t>(a) * kSide + static_cast<size_t>(b);
    }
    std::array<double, kSide * kSide> cells_{};
};

// The board of a pair analysis: rows above expectation with a chi-square of at least kPairSignificance.
PairBoard buildPairBoard(const std::vector<PairStat>& rows);

} // namespace sorabito
