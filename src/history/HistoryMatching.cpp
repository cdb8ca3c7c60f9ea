/*
 * Scores stored tickets against the draws of their rounds. buildRoundLookup indexes the table
 * once, matchEntry finds an entry's draw there and counts its hits, and prizeTier turns the counts
 * into a tier. An entry whose round has no draw comes back with the default result.
 */
#include "history/HistoryMatching.h"

#include "theory/PredictionBatch.h"

#include <algorithm>

namespace sorabito {

int32_t prizeTier(int32_t mainMatches, bool bonusMatched, const GameSpec& spec) {
    for (int32_t t = 0; t < spec.tierCount; ++t) {
        const TierRule& rule = spec.tierRules[static_cast<size_t>(t)];
        // The first fitting rule wins, so one that demands the bonus has to stand before one with
        // the same main count that does not.
        if (rule.mainRequired == mainMatches && (rule.bonusRequired == 0 || bonusMatched))
            return t + 1;
    }
    return 0;
}

RoundLookup buildRoundLookup(const DrawTable& table) {
    RoundLookup lookup;
    lookup.reserve(table.size());
    // If a round occurs twice, the later row replaces the earlier.
    for (const DrawRecord& draw : table)
        lookup[draw.round] = &draw;
    return lookup;
}

MatchResult matchEntry(const HistoryEntry& entry, const RoundLookup& lookup) {
    const GameSpec& spec = gameSpec();
    MatchResult result;
    const auto found = lookup.find(entry.round);
    if (found == lookup.end())
        return result;
    const DrawRecord& draw = *found->second;
    result.drawn = true;
    const auto ticketBegin = entry.numbers.begin();
    const auto ticketEnd = ticketBegin + spec.pickCount;
    const auto drawBegin = draw.numbers.begin();
    const auto drawEnd = drawBegin + spec.pickCount;
    // A hand-edited file may repeat a number; it still matches only once.
    for (auto it = ticketBegin; it != ticketEnd; ++it) {
        // With picks 5, 5, 9 the second 5 is found at the first position and adds nothing.
        const bool repeated = std::find(ticketBegin, it, *it) != it;
        result.mainMatches += !repeated && std::find(drawBegin, drawEnd, *it) != drawEnd ? 1 : 0;
    }
    // A bonus below 1 counts as none; otherwise a 0 among the picks would match it.
    result.bonusMatched = draw.bonus[0] >= 1 && std::find(ticketBegin, ticketEnd, draw.bonus[0]) != ticketEnd;
    result.tier = prizeTier(result.mainMatches, result.bonusMatched, spec);
    return result;
}

} // namespace sorabito
