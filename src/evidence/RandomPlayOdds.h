#pragma once

#include "data/GameSpec.h"
#include "evidence/PrizeTally.h"

#include <array>
#include <cstdint>

namespace sorabito {

// What a ticket chosen at random can expect, counted exactly from the game's combinations.
struct RandomPlayOdds {
    int64_t combinations = 0;                 // ways to draw the main numbers: C(43, 6)
    std::array<int64_t, kPrizeTiers> ways{};  // tickets that win each tier against one draw
    std::array<double, kPrizeTiers> oneInN{}; // combinations / ways: the odds "1 in N"
    double meanMatches = 0.0;                 // pickCount * pickCount / maxNumber (36/43)
    double matchVariance = 0.0;               // of the main matches of one ticket (hypergeometric)
};

RandomPlayOdds randomPlayOdds(const GameSpec& spec = gameSpec());

} // namespace sorabito
