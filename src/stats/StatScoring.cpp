#include "stats/StatScoring.h"

#include "stats/Overdue.h"

#include <algorithm>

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

std::optional<Ticket> scoreStatTicket(std::span<const int32_t> numbers, const StatRunTables& tables) {
    const GameSpec& spec = gameSpec();
    if (static_cast<int32_t>(numbers.size()) != spec.pickCount)
        return std::nullopt;
    Ticket ticket;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const int32_t n = numbers[i];
        if (n < 1 || n > spec.maxNumber)
            return std::nullopt;
        ticket.numbers[i] = n;
        ticket.oddCount += n % 2;
        ticket.lowCount += n <= spec.lowMax ? 1 : 0;
        ticket.sum += n;
    }
    if (ticket.oddCount == 0 || ticket.oddCount == spec.pickCount || ticket.lowCount == 0 ||
        ticket.lowCount == spec.pickCount || ticket.sum < spec.sumLimitMin || ticket.sum > spec.sumLimitMax)
        return std::nullopt;

    double overdue = 0.0;
    for (int32_t n : numbers) {
        const double z = tables.z[static_cast<size_t>(n)];
        overdue += std::clamp(z / kOverdueScale, 0.0, 1.0);
        ticket.overdueCount += z >= kOverdueCounted ? 1 : 0;
    }
    const double overdueScore = overdue / spec.pickCount;

    double pairTotal = 0.0;
    for (size_t i = 0; i < numbers.size(); ++i) {
        for (size_t j = i + 1; j < numbers.size(); ++j) {
            const double chiSquare = tables.pairs.at(numbers[i], numbers[j]);
            if (chiSquare > 0.0) {
                ++ticket.pairCount;
                pairTotal += std::min(chiSquare, kPairCap) / kPairCap;
            }
        }
    }
    const double pairScore = std::min(kPairShare * pairTotal, 1.0);

    std::array<bool, kZoneCount> touched{};
    int32_t distinct = 0;
    int32_t blankHits = 0;
    for (int32_t n : numbers) {
        const auto zone = static_cast<size_t>(zoneOfNumber(n));
        if (touched[zone])
            continue;
        touched[zone] = true;
        ++distinct;
        blankHits += tables.blankZone[zone] ? 1 : 0;
    }
    const double zoneScore =
        tables.blankCount > 0 ? std::min(static_cast<double>(blankHits) / std::min(tables.blankCount, kZoneTarget), 1.0)
                              : std::min(static_cast<double>(distinct) / spec.pickCount, 1.0);
    ticket.zoneHits = blankHits;

    const StatWeights& w = tables.weights;
    const double weightSum = static_cast<double>(w.gapWeight) + w.pairWeight + w.zoneWeight;
    if (weightSum > 0.0)
        ticket.total =
            (w.gapWeight * overdueScore + w.pairWeight * pairScore + w.zoneWeight * zoneScore) * 100.0 / weightSum;
    ticket.hotScore = overdueScore;
    ticket.oddEvenScore = pairScore;
    ticket.highLowScore = zoneScore;
    return ticket;
}

} // namespace sorabito
