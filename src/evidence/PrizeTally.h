#pragma once

#include "data/DrawRecord.h"
#include "data/GameSpec.h"

#include <array>
#include <cstdint>
#include <optional>

namespace sorabito {

inline constexpr int64_t kTicketPrice = 200; // yen
inline constexpr int kPrizeTiers = 5;

// One ticket against one draw, valued with that draw's published prizes.
struct TicketOutcome {
    int32_t mainMatches = 0;
    bool bonusMatched = false;
    int32_t tier = 0; // 1..5, 0 for no prize
    // Yen won; empty when the tier had no winners that round, so no amount was published.
    std::optional<int64_t> prize = 0;

    bool operator==(const TicketOutcome&) const = default;
};

// `numbers` holds pickCount numbers; a number given twice matches once.
TicketOutcome judgeTicket(const int32_t* numbers, const DrawRecord& draw, const GameSpec& spec = gameSpec());

// Tickets, hits per tier and yen won of a set of judged tickets.
struct PrizeTally {
    int64_t tickets = 0;
    std::array<int64_t, kPrizeTiers> tierHits{};
    int64_t unknownAmountHits = 0; // hits in a tier that had no winners that round ("金額不明")
    int64_t won = 0;

    void add(const TicketOutcome& outcome);
    int64_t cost() const { return tickets * kTicketPrice; }
    // Yen won per yen paid; 0 when nothing was paid.
    double returnRate() const { return tickets > 0 ? static_cast<double>(won) / static_cast<double>(cost()) : 0.0; }

    bool operator==(const PrizeTally&) const = default;
};

} // namespace sorabito
