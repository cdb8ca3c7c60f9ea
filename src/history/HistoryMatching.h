#pragma once

#include "data/DrawRecord.h"
#include "data/GameSpec.h"
#include "history/HistoryEntry.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace sorabito {

// Outcome of one stored ticket against the draw of its round. The other fields mean nothing unless drawn.
struct MatchResult {
    bool drawn = false;
    int32_t mainMatches = 0;
    bool bonusMatched = false;
    int32_t tier = 0; // 1..5, 0 for no prize

    bool operator==(const MatchResult&) const = default;
};

// First tier rule whose main count equals the matches and whose bonus demand is met; 0 when none fits.
int32_t prizeTier(int32_t mainMatches, bool bonusMatched, const GameSpec& spec = gameSpec());

// Draws by round. Points into the table it was built from, so it is rebuilt whenever the table changes.
using RoundLookup = std::unordered_map<int32_t, const DrawRecord*>;
RoundLookup buildRoundLookup(const DrawTable& table);

MatchResult matchEntry(const HistoryEntry& entry, const RoundLookup& lookup);

} // namespace sorabito
