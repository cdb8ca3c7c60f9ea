#pragma once

#include "data/GameSpec.h"

#include <cstdint>

namespace sorabito {

// The user's weights of the three statistical measures (0..100) and the pair window (100, 300, 500 or 0 for
// the whole period).
struct StatWeights {
    int32_t gapWeight = 50;
    int32_t pairWeight = 50;
    int32_t zoneWeight = 50;
    int32_t pairWindow = kLoto6.defaultPairWindow;

    bool operator==(const StatWeights&) const = default;
};

// No measure counts: nothing to score by, so no statistical prediction runs.
inline bool allWeightsZero(const StatWeights& w) {
    return w.gapWeight + w.pairWeight + w.zoneWeight == 0;
}

} // namespace sorabito
