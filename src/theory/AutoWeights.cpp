#include "theory/AutoWeights.h"

#include "theory/TheoryProfileBuilder.h"
#include "theory/TicketScoring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace sorabito {

namespace {

constexpr int kTheories = 5;
using Averages = std::array<double, kTheories>;

int32_t scaledWeight(double average, double largest) {
    const long weight = largest > 0 ? std::lround(average * 100.0 / largest) : 50;
    return static_cast<int32_t>(std::clamp<long>(weight, 5, 100));
}

} // namespace

TheoryWeights autoWeights(const DrawTable& table, const GameSpec& spec) {
    TheoryWeights weights;
    weights.hotWindow = spec.defaultHotWindow;
    const auto drawCount = static_cast<int64_t>(table.size());
    if (drawCount < kAutoWeightsMinDraws)
        return weights;

    const TheoryWeights even; // the weights do not change the five theory scores
    double best = -1.0;
    Averages chosen{};
    for (int32_t window : spec.hotWindowChoices) {
        Averages sums{};
        // The profiles of growing prefixes come from one builder; it yields the same profile as a fresh build.
        TheoryProfileBuilder builder(table, window, spec);
        for (int64_t i = drawCount - kAutoWeightsTestedDraws; i < drawCount; ++i) {
            builder.advanceTo(i);
            const DrawRecord& draw = table[static_cast<size_t>(i)];
            const Ticket t =
                scoreTicket(spec, builder.profile(), even,
                            std::span<const int32_t>(draw.numbers.data(), static_cast<size_t>(spec.pickCount)));
            const Averages scores{t.hotScore, t.oddEvenScore, t.highLowScore, t.sumScore, t.tailScore};
            for (int k = 0; k < kTheories; ++k)
                sums[static_cast<size_t>(k)] += scores[static_cast<size_t>(k)];
        }
        Averages averages{};
        for (int k = 0; k < kTheories; ++k)
            averages[static_cast<size_t>(k)] = sums[static_cast<size_t>(k)] / kAutoWeightsTestedDraws;
        // Only the two window-dependent theories decide; on a tie the earlier (smaller) window stays.
        const double fit = averages[0] + averages[4];
        if (fit > best) {
            best = fit;
            weights.hotWindow = window;
            chosen = averages;
        }
    }

    const double largest = std::max(0.0, *std::max_element(chosen.begin(), chosen.end()));
    weights.hotCold = scaledWeight(chosen[0], largest);
    weights.oddEven = scaledWeight(chosen[1], largest);
    weights.highLow = scaledWeight(chosen[2], largest);
    weights.sum = scaledWeight(chosen[3], largest);
    weights.tail = scaledWeight(chosen[4], largest);
    return weights;
}

} // namespace sorabito
