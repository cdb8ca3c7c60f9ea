#pragma once

#include "data/DrawRecord.h"
#include "payout/PayoutTypes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace sorabito {

// Fits on rounds up to cutRound and predicts every later round from its drawn numbers and sales alone.
PopularityValidation validatePopularityModel(const DrawTable& table, int32_t cutRound = 1800, int32_t blockSize = 100);

} // namespace sorabito
