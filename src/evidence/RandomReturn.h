#pragma once

#include "data/DrawRecord.h"
#include "evidence/RandomPlayOdds.h"

#include <cstdint>
#include <span>

namespace sorabito {

inline constexpr int kReturnBandPlays = 20000;

// `draws[r]` is played with `tickets[r]` uniformly random tickets. The band simulates how many tickets win
// each tier (not the tickets themselves) with a fixed seed, so the same rounds always give the same band.
ReturnBand randomReturnBand(std::span<const DrawRecord* const> draws, std::span<const int64_t> tickets,
                            const RandomPlayOdds& odds = randomPlayOdds(), int plays = kReturnBandPlays,
                            uint64_t seed = 0x5EED0F1A7C4BULL);

// The yen a winner of tier t (1..5) of this draw is credited with: the published prize, 0 without winners.
int64_t creditedPrize(const DrawRecord& draw, int tier);

} // namespace sorabito
