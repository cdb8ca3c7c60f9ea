#pragma once

#include "data/DrawRecord.h"
#include "stats/BlankZones.h"
#include "stats/PairBoard.h"
#include "stats/StatWeights.h"
#include "theory/Ticket.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace sorabito {

// Everything a statistical run scores against, built once at its start.
struct StatRunTables {
    StatWeights weights;
    std::array<double, kLoto6.maxNumber + 1> z{}; // Z value of the wait of each number, index = number
    PairBoard pairs;
    std::array<bool, kZoneCount> blankZone{};
    int32_t blankCount = 0;
};

// Z values and blank bands over the whole table; pairs over the weights' pair window.
StatRunTables prepareStatTables(const DrawTable& table, const StatWeights& weights);

// Scores six ascending numbers, or rejects them: all odd or all even, all low or all high, or a sum outside
// sumLimitMin..sumLimitMax. The measure scores go to hotScore (overdue), oddEvenScore (pairs) and
// highLowScore (blank zones).
std::optional<Ticket> scoreStatTicket(std::span<const int32_t> numbers, const StatRunTables& tables);

} // namespace sorabito
