#include "evidence/HistoryValuation.h"

#include "history/HistoryMatching.h"
#include "theory/PredictionBatch.h"

#include <algorithm>

namespace sorabito {

HistoryValuation valueHistory(const HistoryList& history, const DrawTable& table) {
    HistoryValuation valuation;
    for (const char* code : {PredictionMode::Automatic, PredictionMode::Parameter, PredictionMode::Statistical})
        valuation.modes.push_back({code, {}});
    const RoundLookup lookup = buildRoundLookup(table);
    for (const HistoryEntry& entry : history) {
        const auto found = lookup.find(entry.round);
        if (found == lookup.end()) {
            ++valuation.undrawnTickets;
            continue;
        }
        const TicketOutcome outcome = judgeTicket(entry.numbers.data(), *found->second);
        auto mode = std::find_if(valuation.modes.begin(), valuation.modes.end(),
                                 [&](const ModeValuation& m) { return m.mode == entry.mode; });
        if (mode == valuation.modes.end())
            mode = valuation.modes.insert(valuation.modes.end(), {entry.mode, {}});
        mode->tally.add(outcome);
        valuation.total.add(outcome);
    }
    return valuation;
}

} // namespace sorabito
