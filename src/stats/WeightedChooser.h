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
        // A fixed number of steps, each moving on only while the sum is below the target: once one stays, all
        // later ones stay too, and the loop's branch is always taken the same way.
        for (size_t step = 0; step < steps_; ++step)
            at += (at + 1 < runningSums_.size() && runningSums_[at] < target) ? 1 : 0;
        // Rounding at a guide boundary could leave one more step; it practically never does.
        while (at + 1 < runningSums_.size() && runningSums_[at] < target)
            ++at;
        return at;
    }

private:
    static constexpr size_t kGuideSize = 256;
    std::vector<double> runningSums_;
    std::array<size_t, kGuideSize> guide_{};
    size_t steps_ = 0; // the most steps any guide entry needs
};

} // namespace sorabito
