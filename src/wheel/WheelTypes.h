#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sorabito {

// A wheel works on positions 0..n-1 of the chosen numbers: a ticket is a bit mask of six positions. Which number
// sits at which position never changes what the wheel guarantees.
using PositionMask = uint32_t;

inline constexpr int kWheelMinNumbers = 7;
inline constexpr int kWheelMaxNumbers = 30;
inline constexpr int kWheelTicketSize = 6;
inline constexpr int kWheelMinMatch = 3;
inline constexpr int kWheelMaxMatch = 6;
inline constexpr int kWheelMaxBudget = 10000;

// "t if p": whenever at least p of a draw's six main numbers are among the n chosen, some ticket holds at least
// t of them. t if t is the covering design C(n,6,t); t if 6 the lotto design L(n,6,6,t).
struct WheelGuarantee {
    int32_t numbers = 0; // n
    int32_t match = 0;   // t
    int32_t drawn = 0;   // p

    bool operator==(const WheelGuarantee&) const = default;
};

// The check of a set of tickets against a guarantee: every p-subset of the positions was tried in turn.
struct WheelProof {
    bool proven = false;
    uint64_t subsetsChecked = 0;                // p-subsets tried (all of them when proven)
    std::optional<PositionMask> firstUncovered; // the first p-subset no ticket holds t of
};

// What findWheel did to reach its tickets.
enum class WheelMethod { Construction, Search };

struct WheelProgress {
    int32_t bestTickets = 0; // size of the best proven wheel so far (0: none yet)
    double workDone = 0.0;   // share of the search's work budget spent, 0..1
};

struct WheelSearchOptions {
    uint64_t seed = 1;
    int32_t threads = 0;           // 0: every core; the result does not depend on it
    std::optional<int32_t> budget; // a number of tickets instead of the full guarantee
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(const WheelProgress&)> progress; // called from the search threads, one at a time
    double effort = 1.0;                                // scales the work budget (tests and benchmarks)
};

struct WheelResult {
    std::vector<PositionMask> tickets;
    WheelMethod method = WheelMethod::Search;
    WheelProof proof;            // the full guarantee's proof (proven only when the tickets reach it)
    uint64_t subsets = 0;        // C(n, p)
    uint64_t coveredSubsets = 0; // p-subsets some ticket holds t of, counted exactly
    int32_t lowerBound = 0;      // the Schönheim bound for t if t; the trivial bound otherwise
    bool cancelled = false;
};

// The placement of a wheel's positions onto the chosen numbers with the highest sum of expected payouts.
struct WheelPlacement {
    std::vector<int32_t> numberAtPosition; // numberAtPosition[i]: the chosen number at position i
    double plainSum = 0.0;                 // sorted numbers onto positions 0..n-1
    double placedSum = 0.0;                // never below plainSum
};

// A game to enumerate draws of: pick main numbers of 1..maxNumber, then one bonus from the rest.
struct DrawGame {
    int32_t maxNumber = 43;
    int32_t pick = 6;
};

inline constexpr int kSetTiers = 5;

// What a set of tickets does over every equally likely (draw, bonus) pair of the game, exactly.
struct SetChance {
    std::array<double, kSetTiers> atLeastOneTier{}; // P(some ticket wins tier k+1)
    double atLeastOneAny = 0.0;                     // P(some ticket wins anything)
    std::vector<double> prizesPerDraw;              // P(exactly k tickets win something), k = 0..tickets
    double expectedTotal = 0.0;                     // expected sum of the tickets' prizes per draw, yen
};

struct SetDraw {
    std::array<int32_t, 6> numbers{};
    int32_t bonus = 0;
    double total = 0.0; // yen the set wins
    int32_t prizes = 0; // tickets that win
};

struct SetFigures {
    uint64_t outcomes = 0; // (draw, bonus) pairs enumerated, each equally likely
    SetChance set;
    SetChance random; // the same number of independent uniformly random tickets
    // Among draws with at least p main numbers in S: the least and the most the set wins.
    std::optional<SetDraw> worstHit;
    std::optional<SetDraw> bestHit;
    uint64_t hitOutcomes = 0;
};

} // namespace sorabito
