#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace sorabito {

// The plain values of the evidence engines that the front ends show; the computations live beside them.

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

// What a ticket chosen at random can expect, counted exactly from the game's combinations.
struct RandomPlayOdds {
    int64_t combinations = 0;                 // ways to draw the main numbers: C(43, 6)
    std::array<int64_t, kPrizeTiers> ways{};  // tickets that win each tier against one draw
    std::array<double, kPrizeTiers> oneInN{}; // combinations / ways: the odds "1 in N"
    double meanMatches = 0.0;                 // pickCount * pickCount / maxNumber (36/43)
    double matchVariance = 0.0;               // of the main matches of one ticket (hypergeometric)
};

// What random play returns over a set of rounds, as yen won per yen paid: each ticket is credited, like any
// judged ticket, with the prize its round published per winner, and nothing in a tier that had no winners.
// The unit is the ticket: a random ticket's tier does not depend on the draw, so the tickets are independent.
struct ReturnBand {
    double expected = 0.0; // exact, from the tier odds and each round's prizes
    double low = 0.0;      // the 2.5 % point: random plays return less with a chance of at most 2.5 %
    double median = 0.0;   // half of random plays return at most this, half at least
    double high = 0.0;     // the 97.5 % point: random plays return more with a chance of at most 2.5 %
};

} // namespace sorabito
