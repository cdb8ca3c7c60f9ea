#include "theory/ParameterText.h"

#include "data/Format.h"

namespace sorabito {

std::string theoryWeightsText(const TheoryWeights& weights) {
    return formatText("重視度  ホット&コールド %d / 奇偶 %d / 大小 %d / 合計 %d / 末尾 %d  (直近 %d 回)",
                      weights.hotCold, weights.oddEven, weights.highLow, weights.sum, weights.tail, weights.hotWindow);
}

std::string theoryParameterText(const TheoryWeights& weights, bool automatic) {
    return (automatic ? "自動配分  " : "") + theoryWeightsText(weights);
}

} // namespace sorabito
