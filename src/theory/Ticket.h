#pragma once

#include "data/GameSpec.h"

#include <array>
#include <cstdint>

namespace sorabito {

// Five theory weights (0..100) and the hot window (5..20) a profile is built with.
struct TheoryWeights {
    int32_t hotCold = 50;
    int32_t oddEven = 50;
    int32_t highLow = 50;
    int32_t sum = 50;
    int32_t tail = 50;
    int32_t hotWindow = 10;

    bool operator==(const TheoryWeights&) const = default;
};

// No theory counts: nothing to score by, so no prediction runs.
inline bool allWeightsZero(const TheoryWeights& w) {
    return w.hotCold + w.oddEven + w.highLow + w.sum + w.tail == 0;
}

// One scored ticket. The statistical generation stores its three measure scores in the first three score
// fields and fills overdueCount, pairCount and zoneHits.
struct Ticket {
    std::array<int32_t, kNumberSlots> numbers{}; // six ascending numbers, seventh slot 0
    double total = 0.0;
    double hotScore = 0.0;
    double oddEvenScore = 0.0;
    double highLowScore = 0.0;
    double sumScore = 0.0;
    double tailScore = 0.0;
    int32_t hotCount = 0;
    int32_t oddCount = 0;
    int32_t lowCount = 0;
    int32_t sum = 0;
    int32_t overdueCount = 0;
    int32_t pairCount = 0;
    int32_t zoneHits = 0;

    bool operator==(const Ticket&) const = default;
};

} // namespace sorabito
