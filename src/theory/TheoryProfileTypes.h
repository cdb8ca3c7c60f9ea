#pragma once

#include <array>
#include <cstdint>

namespace sorabito {

inline constexpr int kShapeBins = 7;    // odd, low and hot counts 0..6
inline constexpr int kSumBuckets = 25;  // ten-wide buckets from sum 21
inline constexpr int kTailDigits = 10;  // last decimal digit
inline constexpr int kNumberFlags = 44; // index 1..43, index 0 unused

// Past frequencies the five theories judge a ticket by. Fixed size, no heap storage, so it can be built and
// copied in tight loops.
struct TheoryProfile {
    int32_t drawCount = 0;
    int32_t hotWindow = 0;
    std::array<int32_t, kShapeBins> oddHistogram{};
    std::array<int32_t, kShapeBins> lowHistogram{};
    std::array<int32_t, kShapeBins> hotHistogram{};
    std::array<int32_t, kSumBuckets> sumHistogram{};
    double sumMean = 0.0;
    int32_t sumInRangeCount = 0;
    std::array<int32_t, kTailDigits> recentTailCount{};
    std::array<bool, kNumberFlags> isHot{};
    int32_t lastSum = 0;
    int32_t lastOddCount = 0;
    int32_t lastLowCount = 0;

    bool operator==(const TheoryProfile&) const = default;
};

} // namespace sorabito
