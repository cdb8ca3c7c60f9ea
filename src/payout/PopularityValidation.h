#pragma once

#include "data/DrawRecord.h"
#include "payout/PayoutTypes.h"
#include "payout/PopularityFeatures.h"
#include "payout/PrizeRules.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace sorabito {

// Fits on rounds up to cutRound and predicts every later round from its drawn numbers and sales alone.
PopularityValidation validatePopularityModel(const DrawTable& table, int32_t cutRound = 1800, int32_t blockSize = 100);

// What one predictor said of one held-out round beside what happened, per tier (index 0 = 3等): the log ratio of
// winners to uniform play's, and the prize that follows (5等: the winners instead, its prize being fixed).
struct TierPredictions {
    std::array<double, 3> logRatio{}, predictedLogRatio{};
    std::array<double, 3> prize{}, predictedPrize{};
};

// One held-out round as every check scores it: the model's and the yardstick's predictions, and the 1等 and 2等
// log-likelihood gains over uniform play when the round has a bonus number.
struct HeldOutRow {
    int32_t round = 0;
    TierPredictions model;
    TierPredictions yardstick;
    std::optional<std::array<double, 2>> wholeTicketGains;
};

// Predicts one held-out round: model must be readied for row.round (focusPopularityModel), yardstickLog is the
// yardstick's predicted log ratios, and rules turn predicted winners into prizes. Reads the table at row.round
// only (its 1等/2等 winners and bonus number).
HeldOutRow predictHeldOutRound(const PopularityModel& model, const DrawTable& table, const popularity::RoundRow& row,
                               const std::array<double, 3>& yardstickLog, const PrizeRules& rules);

// Scores held-out rounds given in ascending order, however they were predicted: every figure with its interval
// from resampling the rounds, the blocks of blockSize rounds, the 1等/2等 gains. Leaves cutRound to the caller.
PopularityValidation scoreHeldOutRows(const std::vector<HeldOutRow>& rows, int32_t blockSize = 100);

} // namespace sorabito
