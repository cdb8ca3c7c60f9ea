#pragma once

#include "data/DrawRecord.h"

#include <cstdint>
#include <vector>

namespace sorabito {

// How often a number came up, as the frequency list ranks it.
struct FrequencyEntry {
    int32_t number = 0;
    int32_t count = 0;
    double rate = 0.0; // count * 100 / draws
    int32_t rank = 0;  // competition rank: 1, 2, 2, 4

    bool operator==(const FrequencyEntry&) const = default;
};

// Numbers drawn at least once, most frequent first, equal counts by ascending number.
std::vector<FrequencyEntry> rankFrequencies(const DrawTable& table);

} // namespace sorabito
