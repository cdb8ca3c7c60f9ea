#include "stats/StatWeights.h"

#include "data/Format.h"

namespace sorabito {

std::string statWeightsText(const StatWeights& weights) {
    if (weights.pairWindow < 1)
        return formatText("重視度  出遅れ %d / 相性ペア %d / 空白ゾーン %d  (相性は全期間)", weights.gapWeight,
                          weights.pairWeight, weights.zoneWeight);
    return formatText("重視度  出遅れ %d / 相性ペア %d / 空白ゾーン %d  (相性は直近 %d 回)", weights.gapWeight,
                      weights.pairWeight, weights.zoneWeight, weights.pairWindow);
}

} // namespace sorabito
