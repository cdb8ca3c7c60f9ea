/*
 * Judges one ticket against one draw and adds such outcomes to running counts, a win without a
 * known prize being counted apart from the yen won.
 */
#include "evidence/PrizeTally.h"

#include "history/HistoryMatching.h"

#include <algorithm>

namespace sorabito {

TicketOutcome judgeTicket(const int32_t* numbers, const DrawRecord& draw, const GameSpec& spec) {
    TicketOutcome outcome;
    const int32_t* end = numbers + spec.pickCount;
    const auto drawBegin = draw.numbers.begin();
    const auto drawEnd = drawBegin + spec.pickCount;
    for (const int32_t* it = numbers; it != end; ++it) {
        // The first find returns `it` only at a number's first place in the ticket, so 5, 5, 9
        // scores 5 once.
        if (std::find(numbers, it, *it) == it && std::find(drawBegin, drawEnd, *it) != drawEnd)
            ++outcome.mainMatches;
    }
    outcome.bonusMatched = draw.bonus[0] >= 1 && std::find(numbers, end, draw.bonus[0]) != end;
    outcome.tier = prizeTier(outcome.mainMatches, outcome.bonusMatched, spec);
    if (outcome.tier > 0) {
        const auto t = static_cast<size_t>(outcome.tier - 1);
        // Without winners the prize stays empty, which add counts as an unknown amount, not 0 yen.
        outcome.prize = draw.tierWinners[t] > 0 ? std::optional<int64_t>(draw.tierPrize[t]) : std::nullopt;
    }
    return outcome;
}

void PrizeTally::add(const TicketOutcome& outcome) {
    ++tickets;
    if (outcome.tier >= 1 && outcome.tier <= kPrizeTiers)
        ++tierHits[static_cast<size_t>(outcome.tier - 1)];
    if (outcome.prize)
        won += *outcome.prize;
    else
        ++unknownAmountHits;
}

} // namespace sorabito
