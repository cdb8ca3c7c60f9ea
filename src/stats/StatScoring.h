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

// Scores many combinations against one run's tables: each number's overdue share, band and odd/low flags
// are worked out once, so a combination costs look-ups, bit counts and the same additions, in the same
// order, as scoring it alone. Keeps a reference: it must not outlive the tables.
class StatScorer {
public:
    explicit StatScorer(const StatRunTables& tables);

    // Six ascending numbers within 1..maxNumber, as a mask (bit n for the number n) and written out.
    std::optional<Ticket> score(uint64_t mask, const int32_t* sorted) const;
    // The same ticket's total alone, or nothing when it is rejected: what a run ranks its candidates by.
    std::optional<double> total(uint64_t mask, const int32_t* sorted) const;

private:
    template <bool kFill> std::optional<double> evaluate(uint64_t mask, const int32_t* sorted, Ticket* ticket) const;

    const StatRunTables& tables_;
    std::array<double, kLoto6.maxNumber + 1> overdueShare_{};
    uint64_t oddNumbers_ = 0;
    uint64_t lowNumbers_ = 0;
    uint64_t overdueNumbers_ = 0;
    std::array<uint16_t, kLoto6.maxNumber + 1> zoneBit_{};
    std::array<uint64_t, kLoto6.maxNumber + 1> partnersAbove_{}; // bit b: the pair (n, b > n) is marked
    uint16_t blankZones_ = 0;
    double weightSum_ = 0.0;
};

// Scores six ascending numbers, or rejects them: all odd or all even, all low or all high, or a sum outside
// sumLimitMin..sumLimitMax. The measure scores go to hotScore (overdue), oddEvenScore (pairs) and
// highLowScore (blank zones).
std::optional<Ticket> scoreStatTicket(std::span<const int32_t> numbers, const StatRunTables& tables);

} // namespace sorabito
