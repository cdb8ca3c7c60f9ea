#pragma once

#include "data/DrawRecord.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sorabito {

// One band of numbers and the draws since any of its numbers last came up.
struct ZoneStat {
    int32_t low = 0;
    int32_t high = 0;
    int32_t blankDraws = 0;

    bool operator==(const ZoneStat&) const = default;
};

inline constexpr int32_t kZoneCount = 9;
inline constexpr int32_t kZoneWidth = 5;
// A band silent for this many draws or more is a blank zone.
inline constexpr int32_t kBlankZoneThreshold = 3;

// Band index 0..8 of a number: bands of five, the last one running to the highest number.
inline int32_t zoneOfNumber(int32_t number) {
    return std::clamp((number - 1) / kZoneWidth, 0, kZoneCount - 1);
}

// The nine bands in band order over the whole table.
std::vector<ZoneStat> computeBlankZones(const DrawTable& table);

// State text of a band as the zone list shows it (UTF-8): blank, drawn last time, or empty.
std::string_view zoneStateText(int32_t blankDraws);

} // namespace sorabito
