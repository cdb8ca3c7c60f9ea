/*
 * Declares the exact prize odds of one uniformly random ticket.
 */
#pragma once

#include "data/GameSpec.h"
#include "evidence/EvidenceTypes.h"

#include <array>
#include <cstdint>

namespace sorabito {

RandomPlayOdds randomPlayOdds(const GameSpec& spec = gameSpec());

} // namespace sorabito
