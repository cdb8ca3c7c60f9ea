#pragma once

#include "data/DrawRecord.h"
#include "payout/PopularityValidation.h"

#include <array>
#include <vector>

namespace sorabito {

// R² of log(actual / uniform) against predicted (uniform play predicts 0), and the rank correlation of the
// actual and predicted prizes.
TierAccuracy scoreTier(const std::vector<double>& actual, const std::vector<double>& predicted,
                       const std::vector<double>& actualPrize, const std::vector<double>& predictedPrize);

// The plain benchmark the model must beat: per tier, a ridge regression on one indicator per number, the
// count of numbers up to 31, the runs and the pairs sharing a last digit, fitted on rounds up to cutRound to
// log winners less the median of the 8 rounds on each side. It needs no sales. Scored on the later rounds.
std::array<TierAccuracy, 3> yardstickAccuracy(const DrawTable& table, int32_t cutRound);

} // namespace sorabito
