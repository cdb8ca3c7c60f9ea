#pragma once

#include "data/DrawRecord.h"
#include "payout/PayoutTypes.h"
#include "payout/PopularityModel.h"
#include "payout/PrizeRules.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace sorabito {

// What the target round is expected to bring: its sales, the carry-over into its 1等 and the rules in force.
struct RoundOutlook {
    int32_t round = 0;
    double expectedSales = 0.0;     // yen, from the recovered sales of recent rounds and the carry-over
    int64_t carryOver = 0;          // carried into the round's 1等 pool
    double salesWithoutCarry = 0.0; // yen the same regression expects with no carry-over coming in
    double fundShare = 0.45;
    PrizeEra era;
};

// The outlook of a round from the rounds before it (a round past the table: from the newest rounds).
RoundOutlook roundOutlook(const DrawTable& table, const PrizeRules& rules, int32_t round);

// Everything one ticket's valuation needs for one round, computed once.
struct PayoutModel {
    RoundOutlook outlook;
    PopularityModel popularity;
    std::array<double, 5> probability{}; // per tier, one ticket, one draw
    std::array<double, 5> pool{};        // expected pool of tiers 1..4 (1等 with the carry-over); 5: fixed prize
    double tickets = 0.0;                // expected tickets sold
    int64_t firstPrizeCap = 0;           // most one 1等 winner is paid this round
    double combinations = 0.0;           // of the game: 1 / probability of 1等
    double sumNumberLog = 0.0;           // of the popularity's per-number log weights over every number
    double meanPairLog = 0.0;            // of the per-pair log weights over distinct pairs
    // Per subset size 3..5: variance of the winners' log ratio over the draws a ticket wins with (which of its
    // numbers the draw keeps, which others it takes).
    std::array<double, 7> drawSpread{};
};

PayoutModel preparePayout(const PopularityModel& popularity, const RoundOutlook& outlook,
                          const GameSpec& spec = gameSpec());

// The full valuation of one ticket, tier by tier.
TicketValue valueTicket(const PayoutModel& model, const Pick& numbers);

// Only the expected payout in yen (the search's measure); the same figure as valueTicket's.
double expectedPayout(const PayoutModel& model, const Pick& numbers);

// The mean over every combination of the game of a ticket's expected payout, in all and per tier (index
// tier - 1): estimated from the fixed combination sample (within a few hundredths of a yen of the mean over all
// 6,096,454), the rare whole-pattern tickets put in exactly. No walk over the combinations.
AverageTicket averageTicketValue(const PayoutModel& model);

// The same for two models of one popularity (a round with and without its carry-over) in one pass.
std::pair<AverageTicket, AverageTicket> averageTicketValues(const PayoutModel& model, const PayoutModel& other);

// averageTicketValue(model).payout: what a ticket chosen uniformly at random is expected to pay.
double averageTicketPayout(const PayoutModel& model);

// The round as it would be with no carry-over: none in the 1等 pool, the sales the regression expects at none.
RoundOutlook withoutCarryOver(const RoundOutlook& outlook);

// The same round valued with no carry-over, from the same popularity (its draw spread is reused, not measured).
PayoutModel withoutCarryOver(const PayoutModel& model);

// How much more a ticket is expected to pay than the average ticket, split by where it comes from.
PayoutGain gainOverAverage(const TicketValue& value, const AverageTicket& average);

} // namespace sorabito
