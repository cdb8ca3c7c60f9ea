#pragma once

#include "data/DrawRecord.h"
#include "evidence/PrizeTally.h"
#include "history/HistoryEntry.h"

#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

// The recorded tickets of one mode whose round has been drawn, valued with that round's real payouts.
struct ModeValuation {
    std::string mode; // PredictionMode code as stored
    PrizeTally tally;
};

// Sales of a round close at this hour of its draw day.
inline constexpr int kSalesCloseHour = 18;

struct HistoryValuation {
    std::vector<ModeValuation> modes; // "A", "P", "S" first, then other codes as they first occur
    PrizeTally total;                 // of `modes`: tickets recorded before their round's draw
    // Tickets recorded once their round's sales had closed (or whose time cannot be read): hindsight, valued
    // apart and in no total ("抽せん後に記録").
    PrizeTally afterDraw;
    int64_t undrawnTickets = 0; // recorded for a round not in the table (yet)
};

// True when a ticket recorded at `dateTime` ("YYYY/MM/DD hh:mm") could still have been bought for a draw held
// on `drawDate` ("YYYY/MM/DD"): an earlier day, or the draw day before sales close. False when either text
// cannot be read.
bool recordedBeforeDraw(std::string_view dateTime, std::string_view drawDate);

HistoryValuation valueHistory(const HistoryList& history, const DrawTable& table);

} // namespace sorabito
