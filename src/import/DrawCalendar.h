#pragma once

#include "base/LocalClock.h"
#include "data/DrawRecord.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

// Which rounds can exist by the calendar. Draws are held on Mondays and Thursdays, so a round can be at most
// one draw day per Monday or Thursday after a round whose date is known; an index or a file claiming more is
// invented.

using DrawDay = std::chrono::sys_days;

// Rounds allowed beyond the draw days counted: a draw held on another day (a holiday shift), and a computer
// clock a few days slow. Two weeks of draws is still far below what an invented index claims.
inline constexpr int32_t kPlausibleRoundMargin = 4;

// The date of a stored or fetched draw ("2026/03/16", or any text with year, month and day as its first three
// digit runs); nothing when it holds no valid date.
std::optional<DrawDay> drawDayOf(std::string_view date);
std::string drawDayText(DrawDay day); // "2026/03/16"

// Mondays and Thursdays in (after, upTo]; 0 when upTo is not after `after`.
int32_t drawDaysBetween(DrawDay after, DrawDay upTo);

// The last day a draw may already have happened: the local date plus one day, since the site's day (Japan)
// may be ahead of the computer's.
DrawDay lastPossibleDrawDay(const LocalDateTime& now);

// A round whose date is known: the base the calendar counts from.
struct DatedRound {
    int32_t round = 0;
    DrawDay day;
};

// The held rounds that can exist by the calendar, and the newest of them with a date. Walking up from before
// the first draw, a round is kept when its date is after the last kept dated round's, not after `lastDay`, and
// its number is within the draw days since then (plus the margin); a round without a readable date is kept
// when its number is within the draw days up to `lastDay`. A round the old import invented (999999, or a run of
// rounds all on one date) is left out.
struct PlausibleDraws {
    DrawTable table;
    std::vector<DatedRound> dated; // the kept rounds with a date, ascending
    DatedRound newest;             // the last of `dated`, or the day before the first draw
    int32_t leftOut = 0;           // held rounds not kept
};
PlausibleDraws plausibleDraws(const DrawTable& table, DrawDay lastDay);

// The newest round that can exist on `lastDay`, counted from `base`.
int32_t latestPossibleRound(const DatedRound& base, DrawDay lastDay);

} // namespace sorabito
