#include "stats/WeightedChooser.h"

#include <algorithm>
#include <utility>

namespace sorabito {

WeightedChooser::WeightedChooser(std::vector<double> runningSums) : runningSums_(std::move(runningSums)) {
    const double total = runningSums_.back();
    size_t at = 0;
    for (size_t j = 0; j < kGuideSize; ++j) {
        const double start = total * static_cast<double>(j) / kGuideSize;
        while (at + 1 < runningSums_.size() && runningSums_[at] < start)
            ++at;
        guide_[j] = at;
    }
    // A choice in entry j ends at most where entry j + 1 starts (the last one at the last position).
    for (size_t j = 0; j < kGuideSize; ++j) {
        const size_t end = j + 1 < kGuideSize ? guide_[j + 1] : runningSums_.size() - 1;
        steps_ = std::max(steps_, end - guide_[j]);
    }
    // The target grows with the draw, so a cell's choices lie between those of its first and last draw.
    for (size_t cell = 0; cell < kCells; ++cell) {
        const auto first = static_cast<uint32_t>(cell << kCellShift);
        const uint32_t last = first | ((uint32_t{1} << kCellShift) - 1);
        const size_t low = choose(static_cast<double>(first) * (1.0 / 4294967296.0));
        const size_t high = choose(static_cast<double>(last) * (1.0 / 4294967296.0));
        soleInCell_[cell] = low == high && low < kSeveral ? static_cast<uint8_t>(low) : kSeveral;
    }
}

} // namespace sorabito
