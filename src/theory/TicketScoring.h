#pragma once

#include "data/GameSpec.h"
#include "theory/TheoryProfile.h"
#include "theory/Ticket.h"

#include <cstdint>
#include <span>

namespace sorabito {

// Scores one combination against a profile. `numbers` holds the combination in any order; only its first
// pickCount entries are read (a Ticket's seven slots can be passed as they are).
Ticket scoreTicket(const GameSpec& spec, const TheoryProfile& profile, const TheoryWeights& weights,
                   std::span<const int32_t> numbers);

} // namespace sorabito
