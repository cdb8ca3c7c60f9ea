#pragma once

#include "data/DrawRecord.h"
#include "evidence/PrizeTally.h"
#include "history/HistoryEntry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

// The recorded tickets of one mode whose round has been drawn, valued with that round's real payouts.
struct ModeValuation {
    std::string mode; // PredictionMode code as stored
    PrizeTally tally;
};

// Sales of a round close at this hour of its draw day, Japan time (Asia/Tokyo, UTC+9, no summer time): a ticket
// recorded at 18:00:00 or later on the draw day could no longer be bought.
inline constexpr int kSalesCloseHour = 18;
inline constexpr int kJapanUtcOffsetHours = 9;

struct HistoryValuation {
    std::vector<ModeValuation> modes; // "A", "P", "S" first, then other codes as they first occur
    PrizeTally total;                 // of `modes`: tickets recorded before their round's sales closed
    // Tickets recorded once their round's sales had closed: hindsight, valued apart and in no total
    // ("抽せん後に記録").
    PrizeTally afterDraw;
    // Tickets whose recorded time or whose draw's date cannot be read: neither before nor after, valued apart and
    // in no total ("記録時刻を読めない").
    PrizeTally unreadableTime;
    int64_t undrawnTickets = 0; // recorded for a round not in the table (yet)
};

// Where a recorded time falls against its round's close of sales.
enum class RecordTiming { BeforeClose, AfterClose, Unreadable };

// Seconds since 1970-01-01 00:00 UTC of a wall-clock time of the computer's zone; none when the time does not
// exist there. History times are stamped with the computer's local clock, without their zone, so they are read
// in the zone the computer has now.
using LocalToUtc = std::function<std::optional<int64_t>(int32_t year, int32_t month, int32_t day, int32_t hour,
                                                        int32_t minute, int32_t second)>;
std::optional<int64_t> computerLocalToUtc(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                          int32_t second);

// `dateTime` ("YYYY/MM/DD hh:mm", seconds too when given) read in the computer's zone and compared with 18:00:00
// Japan time on `drawDate` ("YYYY/MM/DD"): BeforeClose when earlier, AfterClose at that instant or later,
// Unreadable when either text cannot be read as a date and time.
RecordTiming recordTiming(std::string_view dateTime, std::string_view drawDate,
                          const LocalToUtc& localToUtc = computerLocalToUtc);

// True when a ticket recorded at `dateTime` could still have been bought for the draw held on `drawDate`.
bool recordedBeforeDraw(std::string_view dateTime, std::string_view drawDate);

HistoryValuation valueHistory(const HistoryList& history, const DrawTable& table,
                              const LocalToUtc& localToUtc = computerLocalToUtc);

} // namespace sorabito
