#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sorabito {

// The plain values of the expected-payout engine that the front ends show; the computations live beside them.

// Six ascending numbers of one ticket.
using Pick = std::array<int32_t, 6>;

// One fitted feature: its display name (Japanese) and its weight on the log scale of how many tickets hold a
// number set (0 = no effect; +0.1 = about 10 % more tickets per unit of the feature).
struct PopularityFeature {
    std::string name;
    double weight = 0.0;
};

// One tier of a ticket's valuation.
struct TierPayout {
    int32_t tier = 0;            // 1..5
    double probability = 0.0;    // of winning this tier in the round (one draw)
    double expectedOthers = 0.0; // other winning tickets of this tier expected when this one wins
    double expectedPrize = 0.0;  // yen one winner is expected to receive
};

struct TicketValue {
    Pick numbers{};
    double popularity = 0.0; // 1.0 = an average ticket
    std::array<TierPayout, 5> tiers{};
    double expectedPayout = 0.0; // yen per ticket of kTicketPrice, summed over tiers, for one round
    double returnRate = 0.0;     // expectedPayout / kTicketPrice
};

// How well winner counts of rounds the fit never saw are predicted, per tier (index 0 = 3等, 1 = 4等, 2 = 5等).
struct TierAccuracy {
    double r2 = 0.0;       // share of the variance of log(actual / uniform-play winners) explained
    double spearman = 0.0; // rank correlation of predicted and actual prizes (5等: of winner counts)
    int32_t rounds = 0;
};

struct ValidationBlock {
    int32_t firstRound = 0;
    int32_t lastRound = 0;
    std::array<TierAccuracy, 3> model{};
};

struct PopularityValidation {
    int32_t cutRound = 0;      // the fit read rounds up to here
    int32_t heldOutRounds = 0; // rounds after the cut that were predicted
    std::array<TierAccuracy, 3> model{};
    std::array<TierAccuracy, 3> yardstick{}; // ridge on per-number and shape indicators, no sales
    std::vector<ValidationBlock> blocks;     // the held-out rounds in consecutive blocks
};

} // namespace sorabito
