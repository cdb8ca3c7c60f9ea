#include "stats/BlankZones.h"

#include <array>

namespace sorabito {

std::vector<ZoneStat> computeBlankZones(const DrawTable& table) {
    const GameSpec& spec = gameSpec();
    const int32_t drawCount = static_cast<int32_t>(table.size());

    std::vector<ZoneStat> zones;
    zones.reserve(kZoneCount);
    for (int32_t k = 0; k < kZoneCount; ++k) {
        const int32_t high = k == kZoneCount - 1 ? spec.maxNumber : kZoneWidth * k + kZoneWidth;
        zones.push_back({kZoneWidth * k + 1, high, drawCount});
    }

    std::array<bool, kZoneCount> seen{};
    int32_t remaining = kZoneCount;
    for (int32_t i = drawCount - 1; i >= 0 && remaining > 0; --i) {
        const auto& numbers = table[static_cast<size_t>(i)].numbers;
        for (int k = 0; k < spec.pickCount; ++k) {
            const int32_t n = numbers[static_cast<size_t>(k)];
            if (n < 1 || n > spec.maxNumber)
                continue;
            const auto zone = static_cast<size_t>(zoneOfNumber(n));
            if (seen[zone])
                continue;
            seen[zone] = true;
            zones[zone].blankDraws = drawCount - 1 - i;
            --remaining;
        }
    }
    return zones;
}

std::string_view zoneStateText(int32_t blankDraws) {
    if (blankDraws >= kBlankZoneThreshold)
        return "★ 空白";
    if (blankDraws == 0)
        return "前回出た";
    return "";
}

} // namespace sorabito
