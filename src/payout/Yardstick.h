#pragma once

#include "payout/PopularityFeatures.h"

#include <array>
#include <vector>

namespace sorabito {

// The plain benchmark the model must be compared with, on its own target and split: per tier, a ridge regression
// of log(actual / uniform-play winners at the round's sales) on one indicator per number, the count of numbers up
// to 31, the runs and the pairs sharing a last digit, with an intercept per era of the prize rules. Fitted on
// fitRows (the penalty chosen on their newest fifth, as the model's are); returns, per held-out row, the
// predicted log ratio of 3等, 4等 and 5等.
std::vector<std::array<double, 3>> yardstickLogRatios(const std::vector<popularity::RoundRow>& fitRows,
                                                      const std::vector<popularity::RoundRow>& heldOut,
                                                      int32_t maxNumber, int32_t eras);

} // namespace sorabito
