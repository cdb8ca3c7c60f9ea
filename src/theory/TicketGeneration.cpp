#include "theory/TicketGeneration.h"

#include "theory/TicketScoring.h"

#include <algorithm>
#include <bit>
#include <unordered_set>
#include <utility>

namespace sorabito {

namespace {

// Combinations are compared as sets of numbers; one bit per number fits every game up to 63.
using NumberMask = uint64_t;
inline constexpr int32_t kMaskableMax = 63;
static_assert(kLoto6.maxNumber <= kMaskableMax);

NumberMask maskOf(const Ticket& ticket) {
    NumberMask mask = 0;
    for (int32_t n : ticket.numbers) {
        if (n >= 1 && n <= kMaskableMax)
            mask |= NumberMask{1} << n;
    }
    return mask;
}

bool inRange(int32_t n, const GameSpec& spec) {
    return n >= 1 && n <= spec.maxNumber;
}

} // namespace

CandidatePool buildCandidatePool(std::span<const int32_t> include, std::span<const int32_t> exclude,
                                 const GameSpec& spec) {
    CandidatePool result;
    std::vector<bool> isIncluded(static_cast<size_t>(spec.maxNumber) + 1, false);
    std::vector<bool> isExcluded(isIncluded.size(), false);
    for (int32_t n : include) {
        if (inRange(n, spec))
            isIncluded[static_cast<size_t>(n)] = true;
    }
    for (int32_t n = 1; n <= spec.maxNumber; ++n) {
        if (isIncluded[static_cast<size_t>(n)]) {
            if (static_cast<int32_t>(result.included.size()) < spec.pickCount)
                result.included.push_back(n);
            else
                isIncluded[static_cast<size_t>(n)] = false; // beyond the six smallest
        }
    }
    for (int32_t n : exclude) {
        if (inRange(n, spec) && !isIncluded[static_cast<size_t>(n)])
            isExcluded[static_cast<size_t>(n)] = true;
    }
    for (int32_t n = 1; n <= spec.maxNumber; ++n) {
        if (!isIncluded[static_cast<size_t>(n)] && !isExcluded[static_cast<size_t>(n)])
            result.pool.push_back(n);
    }
    result.free = spec.pickCount - static_cast<int32_t>(result.included.size());
    result.ok = static_cast<int32_t>(result.pool.size()) >= result.free;
    return result;
}

int overlapLimitFor(int32_t freePlaces) {
    return freePlaces >= 4 ? 2 : 6;
}

std::vector<Ticket> selectTickets(std::vector<Ticket> candidates, int count, int overlapLimit) {
    std::vector<Ticket> chosen;
    if (count <= 0 || candidates.empty())
        return chosen;

    // Sorting (total, position) pairs keeps equal totals in production order, as a stable sort would.
    std::vector<std::pair<double, size_t>> order(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i)
        order[i] = {candidates[i].total, i};
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });

    const size_t wanted = static_cast<size_t>(count);
    chosen.reserve(std::min(wanted, candidates.size()));
    std::vector<NumberMask> chosenMasks;
    chosenMasks.reserve(chosen.capacity());
    auto take = [&](size_t index, NumberMask mask) {
        chosen.push_back(candidates[index]);
        chosenMasks.push_back(mask);
    };

    for (const auto& [total, index] : order) {
        if (chosen.size() >= wanted)
            break;
        const NumberMask mask = maskOf(candidates[index]);
        const bool apart = std::all_of(chosenMasks.begin(), chosenMasks.end(),
                                       [&](NumberMask other) { return std::popcount(mask & other) <= overlapLimit; });
        if (apart)
            take(index, mask);
    }
    for (const auto& [total, index] : order) {
        if (chosen.size() >= wanted)
            break;
        const NumberMask mask = maskOf(candidates[index]);
        if (std::find(chosenMasks.begin(), chosenMasks.end(), mask) == chosenMasks.end())
            take(index, mask);
    }
    return chosen;
}

std::vector<Ticket> generateTickets(const TheoryProfile& profile, const TheoryWeights& weights, int count,
                                    std::span<const int32_t> include, std::span<const int32_t> exclude,
                                    std::mt19937& engine, const GameSpec& spec) {
    if (count <= 0 || spec.maxNumber > kMaskableMax || spec.pickCount > kNumberSlots)
        return {};
    CandidatePool pool = buildCandidatePool(include, exclude, spec);
    if (!pool.ok)
        return {};

    std::vector<Ticket> candidates;
    candidates.reserve(kRandomCombinations);
    std::unordered_set<NumberMask> produced;
    produced.reserve(kRandomCombinations);

    const TicketScorer score(spec, profile, weights);
    std::array<int32_t, kNumberSlots> combination{};
    const size_t fixed = pool.included.size();
    std::copy(pool.included.begin(), pool.included.end(), combination.begin());
    for (int round = 0; round < kRandomCombinations; ++round) {
        // Each shuffle continues from the order the previous one left.
        for (uint32_t j = 1; j < pool.pool.size(); ++j) {
            const uint32_t k = std::uniform_int_distribution<uint32_t>(0, j)(engine);
            if (k != j)
                std::swap(pool.pool[j], pool.pool[k]);
        }
        NumberMask mask = 0;
        for (size_t i = 0; i < fixed; ++i)
            mask |= NumberMask{1} << combination[i];
        for (int32_t i = 0; i < pool.free; ++i) {
            combination[fixed + static_cast<size_t>(i)] = pool.pool[static_cast<size_t>(i)];
            mask |= NumberMask{1} << pool.pool[static_cast<size_t>(i)];
        }
        if (!produced.insert(mask).second)
            continue;
        candidates.push_back(score(std::span<const int32_t>(combination.data(), static_cast<size_t>(spec.pickCount))));
    }
    return selectTickets(std::move(candidates), count, overlapLimitFor(pool.free));
}

} // namespace sorabito
