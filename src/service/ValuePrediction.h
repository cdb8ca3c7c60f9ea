#pragma once

#include "service/PayoutBasis.h"
#include "service/PredictionService.h"

#include <functional>

namespace sorabito {

// Two proposed tickets of a value run share at most this many numbers.
inline constexpr int32_t kValueMaxShared = 3;

// Caption of the value run's message boxes.
inline constexpr const char* kValueCaption = "払戻の多い組み合わせ";

// A value run ("V"): of every combination that honours the include and exclude lists, the tickets with the
// highest expected payout for the target round, apart from each other by the overlap rule. Refusals in the
// order the user meets them: draws, lists, then a model that could not be fitted or no ticket. `basis` is asked
// for only once the lists passed (it may have to wait for a fit). The tickets carry their neutral five-theory
// scores, as a stored run shown again does.
PredictionOutcome runValuePrediction(const DrawTable& table, const std::function<const PayoutBasis&()>& basis,
                                     const PredictionRequest& request, PredictionFrontEnd& frontEnd);

} // namespace sorabito
