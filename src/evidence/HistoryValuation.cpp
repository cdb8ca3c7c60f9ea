#include "evidence/HistoryValuation.h"

#include "data/TextHelpers.h"
#include "history/HistoryMatching.h"
#include "theory/PredictionBatch.h"

#include <algorithm>
#include <array>

namespace sorabito {

bool recordedBeforeDraw(std::string_view dateTime, std::string_view drawDate) {
    const std::vector<int32_t> recorded = digitRuns(dateTime);
    const std::vector<int32_t> drawn = digitRuns(drawDate);
    if (recorded.size() < 5 || drawn.size() < 3)
        return false;
    const std::array<int32_t, 3> recordDay{recorded[0], recorded[1], recorded[2]};
    const std::array<int32_t, 3> drawDay{drawn[0], drawn[1], drawn[2]};
    return recordDay < drawDay || (recordDay == drawDay && recorded[3] < kSalesCloseHour);
}

HistoryValuation valueHistory(const HistoryList& history, const DrawTable& table) {
    HistoryValuation valuation;
    for (PredictionKind kind : {PredictionKind::Automatic, PredictionKind::Parameter, PredictionKind::Statistical})
        valuation.modes.push_back({std::string(predictionCode(kind)), {}});
    const RoundLookup lookup = buildRoundLookup(table);
    for (const HistoryEntry& entry : history) {
        const auto found = lookup.find(entry.round);
        if (found == lookup.end()) {
            ++valuation.undrawnTickets;
            continue;
        }
        const DrawRecord& draw = *found->second;
        const TicketOutcome outcome = judgeTicket(entry.numbers.data(), draw);
        if (!recordedBeforeDraw(entry.dateTime, draw.date)) {
            valuation.afterDraw.add(outcome);
            continue;
        }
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
