#include "service/HistoryReplay.h"

#include "history/HistoryRecording.h"
#include "theory/TheoryProfile.h"
#include "theory/TicketScoring.h"

namespace sorabito {

std::optional<PredictionBatch> replayHistoryGroup(const HistoryList& history, const DrawTable& table,
                                                  std::string_view groupId) {
    const HistoryList group = collectHistoryGroup(history, groupId);
    if (group.empty())
        return std::nullopt;
    const HistoryEntry& first = group.front();
    const GameSpec& spec = gameSpec();
    const TheoryProfile profile = buildTheoryProfile(table, static_cast<int64_t>(table.size()), first.hotWindow, spec);
    PredictionBatch batch;
    batch.targetRound = first.round;
    batch.kind = predictionKindOfCode(first.mode).value_or(PredictionKind::Parameter);
    batch.weights = {first.hotCold, first.oddEven, first.highLow, first.sum, first.tail, first.hotWindow};
    batch.parameterText = historyGroupHeading(first);
    batch.fromHistory = true; // a statistical run is shown with its neutral five-theory scores
    for (const HistoryEntry& entry : group) {
        const TheoryWeights weights{entry.hotCold, entry.oddEven, entry.highLow,
                                    entry.sum,     entry.tail,    entry.hotWindow};
        batch.tickets.push_back(scoreTicket(spec, profile, weights, entry.numbers));
    }
    return batch;
}

} // namespace sorabito
