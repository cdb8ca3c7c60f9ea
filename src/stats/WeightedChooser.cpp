#include "stats/WeightedChooser.h"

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
}

} // namespace sorabito
