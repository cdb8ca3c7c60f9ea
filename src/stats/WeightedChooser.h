#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace sorabito {

// Weighted choice over fixed positive weights: the first position whose running sum is not below u times
// the total. A guide table of where each 1/256 of the total begins turns the search into about one step.
class WeightedChooser {
public:
    // Running sums of the weights, ascending, at least one.
    explicit WeightedChooser(std::vector<double> runningSums);

    // Position chosen by a uniform number u in [0, 1).
    size_t choose(double u) const {
        const double target = u * runningSums_.back();
        size_t at = guide_[std::min(static_cast<size_t>(u * kGuideSize), kGuideSize - 1)];
        while (at + 1 < runningSums_.size() && runningSums_[at] < target)
            ++at;
        return at;
    }

private:
    static constexpr size_t kGuideSize = 256;
    std::vector<double> runningSums_;
    std::array<size_t, kGuideSize> guide_{};
};

} // namespace sorabito
