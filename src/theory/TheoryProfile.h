#pragma once

#include "data/DrawRecord.h"
#include "data/GameSpec.h"
#include "theory/TheoryProfileTypes.h"

#include <algorithm>
#include <cstdint>

namespace sorabito {

// Sum bucket b = (sum - 21) / 10, clamped to 0..24. Inline: every scored ticket asks.
inline int sumBucket(int sum) {
    return std::clamp((sum - 21) / 10, 0, kSumBuckets - 1);
}

// Profile of the oldest min(count, table size) draws with the window clamped to the game's hot-window bounds.
TheoryProfile buildTheoryProfile(const DrawTable& table, int64_t count, int32_t window,
                                 const GameSpec& spec = gameSpec());

} // namespace sorabito
