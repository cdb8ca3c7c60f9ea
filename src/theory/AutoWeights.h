#pragma once

#include "data/DrawRecord.h"
#include "data/GameSpec.h"
#include "theory/Ticket.h"

namespace sorabito {

inline constexpr int kAutoWeightsMinDraws = 80;
inline constexpr int kAutoWeightsTestedDraws = 50;

// Weights from a back-test over the newest 50 draws, each judged by the draws before it. The defaults when
// the table holds fewer than 80 draws.
TheoryWeights autoWeights(const DrawTable& table, const GameSpec& spec = gameSpec());

} // namespace sorabito
