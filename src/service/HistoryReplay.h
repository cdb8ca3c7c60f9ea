#pragma once

#include "data/DrawRecord.h"
#include "history/HistoryEntry.h"
#include "theory/PredictionBatch.h"

#include <optional>
#include <string_view>

namespace sorabito {

// A stored run as the result window shows it again: its tickets scored afresh against the table as it is now,
// with the first entry's weights and hot window, under the heading of its time and weights. Nothing when no
// entry has the groupId.
std::optional<PredictionBatch> replayHistoryGroup(const HistoryList& history, const DrawTable& table,
                                                  std::string_view groupId);

} // namespace sorabito
