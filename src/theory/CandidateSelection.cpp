#include "theory/CandidateSelection.h"

#include <algorithm>
#include <bit>

namespace sorabito {

namespace {

// The ranking of the candidates, sorted lazily: a pass that needs a position beyond the sorted part sorts
// the next stretch. Best total first, then production order, so any prefix is the same as a full sort's.
class Ranking {
public:
    explicit Ranking(std::span<const ScoredCombination> candidates, size_t firstStretch)
        : candidates_(candidates), order_(candidates.size()) {
        for (uint32_t i = 0; i < order_.size(); ++i)
            order_[i] = i;
        sortUpTo(firstStretch);
    }

    size_t size() const { return order_.size(); }

    uint32_t at(size_t position) {
        if (position >= sorted_)
            sortUpTo(std::max(position + 1, sorted_ * 4));
        return order_[position];
    }

private:
    void sortUpTo(size_t end) {
        end = std::min(end, order_.size());
        const auto better = [this](uint32_t a, uint32_t b) {
            const double ta = candidates_[a].total;
            const double tb = candidates_[b].total;
            return ta != tb ? ta > tb : a < b;
        };
        std::partial_sort(order_.begin() + static_cast<std::ptrdiff_t>(sorted_),
                          order_.begin() + static_cast<std::ptrdiff_t>(end), order_.end(), better);
        sorted_ = end;
    }

    std::span<const ScoredCombination> candidates_;
    std::vector<uint32_t> order_;
    size_t sorted_ = 0;
};

} // namespace

std::vector<uint32_t> selectCombinations(std::span<const ScoredCombination> candidates, int count, int overlapLimit) {
    std::vector<uint32_t> chosen;
    if (count <= 0 || candidates.empty())
        return chosen;
    const size_t wanted = static_cast<size_t>(count);
    Ranking ranking(candidates, std::max<size_t>(64, wanted * 8));
    std::vector<NumberMask> chosenMasks;

    for (size_t position = 0; position < ranking.size() && chosen.size() < wanted; ++position) {
        const uint32_t index = ranking.at(position);
        const NumberMask mask = candidates[index].numbers;
        const bool apart = std::all_of(chosenMasks.begin(), chosenMasks.end(),
                                       [&](NumberMask other) { return std::popcount(mask & other) <= overlapLimit; });
        if (apart) {
            chosen.push_back(index);
            chosenMasks.push_back(mask);
        }
    }
    for (size_t position = 0; position < ranking.size() && chosen.size() < wanted; ++position) {
        const uint32_t index = ranking.at(position);
        const NumberMask mask = candidates[index].numbers;
        if (std::find(chosenMasks.begin(), chosenMasks.end(), mask) == chosenMasks.end()) {
            chosen.push_back(index);
            chosenMasks.push_back(mask);
        }
    }
    return chosen;
}

} // namespace sorabito
