#include "theory/CandidateSelection.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace sorabito {

namespace {

// The ranking of the candidates: best total first, equal totals in production order. Each total becomes a
// 64-bit key that orders as the total does, best first. A pass usually finds its tickets among the first few
// hundred, so only those are sorted at first (a partial sort that passes over most candidates with one
// comparison). A pass that reaches beyond them gets the whole ranking at once from a stable radix sort on the
// keys, 11 bits a pass, which keeps production order among equal keys and skips passes whose digit is the same
// for every key: a few sweeps over one array cost far less than a comparison sort, which mispredicts a branch
// at every other step on totals this close together. The arrays are kept per thread, as fresh ones of this
// size would come from the system a page at a time.
class Ranking {
public:
    Ranking(std::span<const ScoredCombination> candidates, size_t firstStretch)
        : candidates_(candidates), order_(storage(0)) {
        if (firstStretch * 4 >= candidates.size()) {
            sortAll();
            return;
        }
        order_.resize(candidates.size());
        for (uint32_t i = 0; i < order_.size(); ++i)
            order_[i] = {keyOf(candidates[i].total), i};
        const auto end = order_.begin() + static_cast<std::ptrdiff_t>(firstStretch);
        std::partial_sort(order_.begin(), end, order_.end(), [](const Ranked& a, const Ranked& b) {
            return a.key != b.key ? a.key < b.key : a.index < b.index;
        });
        sorted_ = firstStretch;
    }

    size_t size() const { return order_.size(); }
    uint32_t at(size_t position) {
        if (position >= sorted_)
            sortAll();
        return order_[position].index;
    }

private:
    void sortAll() {
        const size_t count = candidates_.size();
        std::vector<Ranked>& spare = storage(1);
        order_.resize(count);
        spare.resize(count);
        std::array<std::array<uint32_t, kBuckets>, kPasses> counts{};
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t key = keyOf(candidates_[i].total);
            order_[i] = {key, i};
            for (int pass = 0; pass < kPasses; ++pass)
                ++counts[static_cast<size_t>(pass)][digit(key, pass)];
        }
        std::vector<Ranked>* from = &order_;
        std::vector<Ranked>* to = &spare;
        for (int pass = 0; pass < kPasses && count > 0; ++pass) {
            std::array<uint32_t, kBuckets>& bucket = counts[static_cast<size_t>(pass)];
            if (bucket[digit((*from)[0].key, pass)] == count)
                continue;
            uint32_t start = 0;
            for (uint32_t& c : bucket)
                start += std::exchange(c, start);
            for (const Ranked& r : *from)
                (*to)[bucket[digit(r.key, pass)]++] = r;
            std::swap(from, to);
        }
        if (from != &order_)
            order_.swap(*from);
        sorted_ = count;
    }

    static constexpr int kDigitBits = 11;
    static constexpr int kPasses = (64 + kDigitBits - 1) / kDigitBits;
    static constexpr size_t kBuckets = size_t{1} << kDigitBits;

    struct Ranked {
        uint64_t key;
        uint32_t index;
    };

    static std::vector<Ranked>& storage(int which) {
        thread_local std::array<std::vector<Ranked>, 2> ranked;
        return ranked[static_cast<size_t>(which)];
    }

    static size_t digit(uint64_t key, int pass) { return (key >> (pass * kDigitBits)) & (kBuckets - 1); }

    // Ascending keys for descending totals: IEEE doubles order as sign-magnitude integers, so negative totals
    // have every bit flipped and the others only the sign; the result is then flipped for best first. Both
    // zeros are the same total, and get the same key.
    static uint64_t keyOf(double total) {
        const uint64_t bits = total == 0.0 ? 0 : std::bit_cast<uint64_t>(total);
        const uint64_t ascending = (bits >> 63) != 0 ? ~bits : bits | (uint64_t{1} << 63);
        return ~ascending;
    }

    std::span<const ScoredCombination> candidates_;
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
                                       [&](NumberMask other) { return countNumbers(mask & other) <= overlapLimit; });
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
