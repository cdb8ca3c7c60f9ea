#pragma once

#include "data/DrawRecord.h"
#include "evidence/PrizeTally.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sorabito {

// How a round's prize fund was split while one set of rules held. The pari-mutuel tiers 1 to 4 share what
// is left of the fund once the fixed tier 5 is paid; a tier without a winner rolls its pool into the carry-over.
struct PrizeEra {
    int32_t firstRound = 0;
    int32_t lastRound = 0;                      // newest round of the table under these rules
    std::array<double, kTierSlots> poolShare{}; // tiers 1..4 (index 0..3): share of the fund less tier 5
    int64_t fixedPrize5 = 0;                    // what one tier-5 winner is paid
    int64_t capWithoutCarry = 0;                // most a 1等 winner is paid when no carry-over came in
    int64_t capWithCarry = 0;                   // most a 1等 winner is paid on top of a carry-over
    int32_t rounds = 0;                         // rounds of the table the shares were read from
};

// The rules found in the draw table: eras ascending by round, and the share of sales that is paid out.
struct PrizeRules {
    double fundShare = 0.45; // share of sales that forms the prize fund
    std::vector<PrizeEra> eras;
};

// Reads the eras and their shares from the published prizes and winner counts: a new era starts where the
// ratio of the tier-3 to the tier-2 pool jumps. Only rounds up to throughRound (0: all) are read.
PrizeRules findPrizeRules(const DrawTable& table, int32_t throughRound = 0);

// Whether the eras found look like the game's rule changes, of which there are few: prize data whose pool ratios
// jump all the time would give an era to nearly every round, and a fit with a column per era that takes minutes
// and means nothing. Every fit of the popularity model refuses rules that are not plausible.
inline constexpr size_t kMostPrizeEras = 12;
bool plausiblePrizeRules(const PrizeRules& rules);

// The era a round falls in (the newest era for rounds after the table); nullptr when there is none.
const PrizeEra* eraOfRound(const PrizeRules& rules, int32_t round);

// The round's sales recovered from its tier 2 to 4 pools and its tier-5 winners; 0 when the record has no
// usable prize data. A record that carries its sales returns them unchanged.
int64_t recoverSales(const DrawRecord& draw, const PrizeRules& rules);

// Winning probability of each tier (index tier - 1) for one ticket against one draw, from the game's counts.
std::array<double, kTierSlots> tierProbabilities(const GameSpec& spec = gameSpec());

} // namespace sorabito
