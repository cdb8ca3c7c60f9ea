#include "stats/StatGeneration.h"

#include "stats/StatScoring.h"
#include "stats/WeightedChooser.h"
#include "theory/CandidateSelection.h"
#include "theory/CombinationSet.h"
#include "theory/TicketGeneration.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace sorabito {

namespace {

constexpr double kZCap = 3.0;
constexpr double kGapWeightUnit = 50.0;

} // namespace

double statPickWeight(double z, int32_t gapWeight) {
    // A negative weight could bring a pick weight to 0 or below, and the weighted draw would never finish.
    const int32_t weight = std::clamp(gapWeight, 0, 100);
    return 1.0 + (weight / kGapWeightUnit) * std::min(std::max(z, 0.0), kZCap);
}

int statOverlapLimitFor(int32_t freePlaces) {
    return freePlaces >= 4 ? 3 : 6;
}

namespace {

template <typename Engine>
std::vector<Ticket> generateWith(const DrawTable& table, const StatWeights& weights, int count,
                                 std::span<const int32_t> include, std::span<const int32_t> exclude, Engine& engine) {
    const GameSpec& spec = gameSpec();
    static_assert(kLoto6.maxNumber < 64, "combination keys hold one bit per number");
    if (count <= 0 || table.empty())
        return {};

    const StatRunTables tables = prepareStatTables(table, weights);
    const CandidatePool pool = buildCandidatePool(include, exclude, spec);
    if (!pool.ok)
        return {};

    // Running sums of the pick weights, every weight at least 1.
    std::vector<double> runningSums;
    runningSums.reserve(pool.pool.size());
    double running = 0.0;
    for (int32_t n : pool.pool) {
        running += statPickWeight(tables.z[static_cast<size_t>(n)], weights.gapWeight);
        runningSums.push_back(running);
    }
    // Six included numbers with every other number excluded leave nothing to choose from, and nothing to choose.
    const std::optional<WeightedChooser> chooser =
        runningSums.empty() ? std::nullopt : std::optional<WeightedChooser>(std::move(runningSums));

    GenerationBuffers& buffers = GenerationBuffers::forThisThread(kStatAttempts);
    std::vector<ScoredCombination>& candidates = buffers.candidates;
    CombinationSet& produced = buffers.produced;
    const StatScorer score(tables);

    const size_t fixed = pool.included.size();
    const auto picks = static_cast<size_t>(spec.pickCount);
    NumberMask includedMask = 0;
    for (int32_t n : pool.included)
        includedMask |= NumberMask{1} << n;
    std::vector<NumberMask>& drawn = buffers.drawn;
    for (int attempt = 0; attempt < kStatAttempts; ++attempt) {
        // A choice that falls on a number already taken is drawn again: that is the same as choosing in
        // proportion to the weights with the taken ones set to 0, without rebuilding the running sums.
        uint64_t taken = 0;
        NumberMask mask = includedMask;
        for (size_t k = fixed; k < picks; ++k) {
            size_t at = 0;
            do {
                at = chooser->chooseDraw(static_cast<uint32_t>(engine()));
            } while (taken & (uint64_t{1} << at));
            taken |= uint64_t{1} << at;
            mask |= NumberMask{1} << pool.pool[at];
        }
        drawn.push_back(mask);
    }
    // A combination the filter rejects stays produced and is not scored again.
    std::array<int32_t, kNumberSlots> sorted{};
    forEachFirstDrawn(drawn, produced, [&](NumberMask mask) {
        numbersOfMask(mask, sorted.data());
        if (const std::optional<double> total = score.total(mask, sorted.data()))
            candidates.push_back({*total, mask});
    });

    std::vector<Ticket> chosen;
    for (uint32_t index : selectCombinations(candidates, count, statOverlapLimitFor(pool.free))) {
        numbersOfMask(candidates[index].numbers, sorted.data());
        chosen.push_back(*score.score(candidates[index].numbers, sorted.data()));
    }
    return chosen;
}

} // namespace

std::vector<Ticket> generateStatTickets(const DrawTable& table, const StatWeights& weights, int count,
                                        std::span<const int32_t> include, std::span<const int32_t> exclude,
                                        std::mt19937& engine) {
    return generateWith(table, weights, count, include, exclude, engine);
}

std::vector<Ticket> generateStatTickets(const DrawTable& table, const StatWeights& weights, int count,
                                        std::span<const int32_t> include, std::span<const int32_t> exclude,
                                        Mt19937& engine) {
    return generateWith(table, weights, count, include, exclude, engine);
}

} // namespace sorabito
