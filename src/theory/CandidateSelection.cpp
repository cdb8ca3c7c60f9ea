#include "theory/CandidateSelection.h"

#include <algorithm>
#include <bit>

namespace sorabito {

namespace {

// The ranking of the candidates, sorted lazily: a pass that needs a position beyond the sorted part sorts
// the next stretch. Best total first, then production order, so any prefix is the same as a full sort's.
// Totals are copied beside their positions so that sorting reads one contiguous array; the array is kept per
// thread, as a fresh one of this size would come from the system a page at a time.
class Ranking {
public:
    Ranking(std::span<const ScoredCombination> candidates, size_t firstStretch) : order_(storage()) {
        order_.resize(candidates.size());
        for (uint32_t i = 0; i < order_.size(); ++i)
            order_[i] = {candidates[i].total, i};
        sortUpTo(firstStretch);
    }

    size_t size() const { return order_.size(); }

    uint32_t at(size_t position) {
        if (position >= sorted_)
            sortUpTo(std::max(position + 1, sorted_ * 4));
        return order_[position].index;
    }

private:
    struct Ranked {
        double total;
        uint32_t index;
    };

    static std::vector<Ranked>& storage() {
        thread_local std::vector<Ranked> ranked;
        return ranked;
    }

    void sortUpTo(size_t end) {
        // Once a pass has gone a quarter of the way, it will likely go all of it: sort the rest at once.
        end = end * 4 > order_.size() ? order_.size() : end;
        const auto better = [](const Ranked& a, const Ranked& b) {
            return a.total != b.total ? a.total > b.total : a.index < b.index;
        };
        const auto first = order_.begin() + static_cast<std::ptrdiff_t>(sorted_);
        if (end == order_.size())
            std::sort(first, order_.end(), better);
        else
            std::partial_sort(first, order_.begin() + static_cast<std::ptrdiff_t>(end), order_.end(), better);
        sorted_ = end;
    }

    std::vector<Ranked>& order_;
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
