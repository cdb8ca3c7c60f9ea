#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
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

    // The same choice for u = draw / 2^32, the uniform number a 32-bit engine output stands for. Draws are
    // split into 4,096 cells by their top twelve bits; for a cell whose every draw falls on one position (all
    // but the few that straddle a boundary) the position is read from a table, with no search at all.
    size_t chooseDraw(uint32_t draw) const {
        const uint8_t sole = soleInCell_[draw >> kCellShift];
        return sole != kSeveral ? sole : choose(static_cast<double>(draw) * (1.0 / 4294967296.0));
    }

private:
    static constexpr size_t kGuideSize = 256;
    static constexpr int kCellShift = 20;
    static constexpr size_t kCells = size_t{1} << (32 - kCellShift);
    static constexpr uint8_t kSeveral = 0xFF;
    std::array<uint8_t, kCells> soleInCell_{}; // the cell's one position, or kSeveral
    std::vector<double> runningSums_;
    std::array<size_t, kGuideSize> guide_{};
    size_t steps_ = 0; // the most steps any guide entry needs
};

} // namespace sorabito
