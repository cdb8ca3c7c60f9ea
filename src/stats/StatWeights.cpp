#include "stats/StatWeights.h"

#include <cstdio>

namespace sorabito {

std::string statWeightsText(const StatWeights& weights) {
    char buffer[256];
    if (weights.pairWindow < 1) {
        std::snprintf(buffer, sizeof buffer, "重視度  出遅れ %d / 相性ペア %d / 空白ゾーン %d  (相性は全期間)",
                      weights.gapWeight, weights.pairWeight, weights.zoneWeight);
    } else {
        std::snprintf(buffer, sizeof buffer, "重視度  出遅れ %d / 相性ペア %d / 空白ゾーン %d  (相性は直近 %d 回)",
                      weights.gapWeight, weights.pairWeight, weights.zoneWeight, weights.pairWindow);
    }
    return buffer;
}

} // namespace sorabito
