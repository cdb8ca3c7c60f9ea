#pragma once

#include "data/DrawRecord.h"
#include "evidence/PrizeTally.h"
#include "history/HistoryEntry.h"

#include <string>
#include <vector>

namespace sorabito {

// The recorded tickets of one mode whose round has been drawn, valued with that round's real payouts.
struct ModeValuation {
    std::string mode; // PredictionMode code as stored
    PrizeTally tally;
};

struct HistoryValuation {
    std::vector<ModeValuation> modes; // "A", "P", "S" first, then other codes as they first occur
    PrizeTally total;
    int64_t undrawnTickets = 0; // recorded for a round not in the table (yet)
};

HistoryValuation valueHistory(const HistoryList& history, const DrawTable& table);

} // namespace sorabito
