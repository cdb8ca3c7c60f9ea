#pragma once

#include "data/DrawRecord.h"

#include <array>
#include <cstdint>
#include <vector>

namespace sorabito {

// How well winner counts of rounds the fit never saw are predicted, per tier (index 0 = 3等, 1 = 4等, 2 = 5等).
struct TierAccuracy {
    double r2 = 0.0;       // share of the variance of log(actual / uniform-play winners) explained
    double spearman = 0.0; // rank correlation of predicted and actual prizes (5等: of winner counts)
    int32_t rounds = 0;
};

struct ValidationBlock {
    int32_t firstRound = 0;
    int32_t lastRound = 0;
    std::array<TierAccuracy, 3> model{};
};

struct PopularityValidation {
    int32_t cutRound = 0;      // the fit read rounds up to here
    int32_t heldOutRounds = 0; // rounds after the cut that were predicted
    std::array<TierAccuracy, 3> model{};
    std::array<TierAccuracy, 3> yardstick{}; // ridge on per-number and shape indicators, no sales
    std::vector<ValidationBlock> blocks;     // the held-out rounds in consecutive blocks
};

// Fits on rounds up to cutRound and predicts every later round from its drawn numbers and sales alone.
PopularityValidation validatePopularityModel(const DrawTable& table, int32_t cutRound = 1800, int32_t blockSize = 100);

} // namespace sorabito
