#include "stats/StatScoring.h"

#include "stats/Overdue.h"
#include "theory/CombinationSet.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace sorabito {

namespace {
constexpr double kOverdueScale = 2.5;   // Z at which a number earns the full overdue score
constexpr double kOverdueCounted = 1.0; // Z from which a number counts as overdue
constexpr double kPairCap = 10.0;       // chi-square that earns a pair its full share
constexpr double kPairShare = 0.5;      // two full pairs give the full pair score
constexpr int32_t kZoneTarget = 3;      // blank bands worth touching at most
} // namespace

StatRunTables prepareStatTables(const DrawTable& table, const StatWeights& weights) {
    StatRunTables tables;
    tables.weights = weights;
    for (const OverdueEntry& entry : computeOverdue(table))
        tables.z[static_cast<size_t>(entry.number)] = entry.z;
    tables.pairs = buildPairBoard(computePairStats(table, weights.pairWindow));
    for (const ZoneStat& zone : computeBlankZones(table)) {
        if (zone.blankDraws >= kBlankZoneThreshold) {
            tables.blankZone[static_cast<size_t>(zoneOfNumber(zone.low))] = true;
            ++tables.blankCount;
        }
    }
    return tables;
}

StatScorer::StatScorer(const StatRunTables& tables) : tables_(tables) {
    const GameSpec& spec = gameSpec();
    for (int32_t n = 1; n <= spec.maxNumber; ++n) {
        const auto at = static_cast<size_t>(n);
        const double z = tables.z[at];
        const uint64_t bit = uint64_t{1} << n;
        overdueShare_[at] = std::clamp(z / kOverdueScale, 0.0, 1.0);
        oddNumbers_ |= n % 2 != 0 ? bit : 0;
        lowNumbers_ |= n <= spec.lowMax ? bit : 0;
        overdueNumbers_ |= z >= kOverdueCounted ? bit : 0;
        zoneBit_[at] = static_cast<uint16_t>(1u << zoneOfNumber(n));
        for (int32_t partner = n + 1; partner <= spec.maxNumber; ++partner)
            partnersAbove_[at] |= tables.pairs.atAscending(n, partner) > 0.0 ? uint64_t{1} << partner : 0;
    }
    for (int32_t zone = 0; zone < kZoneCount; ++zone)
        blankZones_ |= tables.blankZone[static_cast<size_t>(zone)] ? static_cast<uint16_t>(1u << zone) : 0;
    const StatWeights& w = tables.weights;
    weightSum_ = static_cast<double>(w.gapWeight) + w.pairWeight + w.zoneWeight;
}

template <bool kFill>
std::optional<double> StatScorer::evaluate(uint64_t mask, const int32_t* sorted, Ticket* ticket) const {
    const GameSpec& spec = gameSpec();
    const int picks = spec.pickCount;
    const int32_t oddCount = countNumbers(mask & oddNumbers_);
    const int32_t lowCount = countNumbers(mask & lowNumbers_);
    int32_t sum = 0;
    for (int i = 0; i < picks; ++i)
        sum += sorted[i];
    if (oddCount == 0 || oddCount == picks || lowCount == 0 || lowCount == picks || sum < spec.sumLimitMin ||
        sum > spec.sumLimitMax)
        return std::nullopt;

    double overdue = 0.0;
    uint16_t zones = 0;
    for (int i = 0; i < picks; ++i) {
        const auto at = static_cast<size_t>(sorted[i]);
        overdue += overdueShare_[at];
        zones |= zoneBit_[at];
    }
    const double overdueScore = overdue / picks;

    int32_t pairCount = 0;
    double pairTotal = 0.0;
    // Each number's marked partners above it, in ascending order: the pairs the loop over (i, j > i) would
    // find, added in the same order, without looking at the unmarked ones (most tickets hold none).
    for (int i = 0; i < picks; ++i) {
        const int32_t first = sorted[i];
        uint64_t partners = partnersAbove_[static_cast<size_t>(first)] & mask;
        while (partners != 0) {
            const double chiSquare = tables_.pairs.atAscending(first, std::countr_zero(partners));
            partners &= partners - 1;
            ++pairCount;
            pairTotal += std::min(chiSquare, kPairCap) / kPairCap;
        }
    }
    const double pairScore = std::min(kPairShare * pairTotal, 1.0);

    const int32_t distinct = countNumbers(zones);
    const int32_t blankHits = countNumbers(static_cast<uint16_t>(zones & blankZones_));
    const double zoneScore =
        tables_.blankCount > 0
            ? std::min(static_cast<double>(blankHits) / std::min(tables_.blankCount, kZoneTarget), 1.0)
            : std::min(static_cast<double>(distinct) / spec.pickCount, 1.0);

    const StatWeights& w = tables_.weights;
    const double total =
        weightSum_ > 0.0
            ? (w.gapWeight * overdueScore + w.pairWeight * pairScore + w.zoneWeight * zoneScore) * 100.0 / weightSum_
            : 0.0;
    if constexpr (kFill) {
        for (int i = 0; i < picks; ++i)
            ticket->numbers[static_cast<size_t>(i)] = sorted[i];
        ticket->oddCount = oddCount;
        ticket->lowCount = lowCount;
        ticket->sum = sum;
        ticket->overdueCount = countNumbers(mask & overdueNumbers_);
        ticket->pairCount = pairCount;
        ticket->zoneHits = blankHits;
        ticket->total = total;
        ticket->hotScore = overdueScore;
        ticket->oddEvenScore = pairScore;
        ticket->highLowScore = zoneScore;
    }
    return total;
}

std::optional<Ticket> StatScorer::score(uint64_t mask, const int32_t* sorted) const {
    Ticket ticket;
    if (!evaluate<true>(mask, sorted, &ticket))
        return std::nullopt;
    return ticket;
}

std::optional<double> StatScorer::total(uint64_t mask, const int32_t* sorted) const {
    return evaluate<false>(mask, sorted, nullptr);
}

std::optional<Ticket> scoreStatTicket(std::span<const int32_t> numbers, const StatRunTables& tables) {
    const GameSpec& spec = gameSpec();
    if (static_cast<int32_t>(numbers.size()) != spec.pickCount)
        return std::nullopt;
    uint64_t mask = 0;
    for (int32_t n : numbers) {
        if (n < 1 || n > spec.maxNumber)
            return std::nullopt;
        mask |= uint64_t{1} << n;
    }
    if (countNumbers(mask) != spec.pickCount)
        return std::nullopt; // a number given twice is no combination
    std::array<int32_t, kNumberSlots> sorted{};
    std::copy(numbers.begin(), numbers.end(), sorted.begin());
    for (size_t i = 1; i < numbers.size(); ++i)
        for (size_t j = i; j > 0 && sorted[j - 1] > sorted[j]; --j)
            std::swap(sorted[j - 1], sorted[j]);
    return StatScorer(tables).score(mask, sorted.data());
}

} // namespace sorabito
