#include "import/DrawCalendar.h"

#include "data/Format.h"
#include "data/TextHelpers.h"

namespace sorabito {

namespace {

using namespace std::chrono;

// LOTO 6's first draw (round 1) was on Thursday 2000/10/05; the calendar counts from the day before it.
constexpr DrawDay kBeforeFirstDraw = sys_days{year{2000} / October / 4};

// Mondays and Thursdays in (day 0, day n] for days counted from a Monday.
int64_t drawDaysFromMonday(int64_t n) {
    if (n <= 0)
        return 0;
    const int64_t weeks = n / 7;
    const int64_t rest = n % 7; // days 1..rest of the next week: Tuesday = 1, Thursday = 3, Monday = 7
    return weeks * 2 + (rest >= 3 ? 1 : 0);
}

} // namespace

std::optional<DrawDay> drawDayOf(std::string_view date) {
    const std::vector<int32_t> runs = digitRuns(date);
    if (runs.size() < 3)
        return std::nullopt;
    const year_month_day ymd{year{runs[0]}, month{static_cast<unsigned>(runs[1])}, day{static_cast<unsigned>(runs[2])}};
    if (runs[0] < 1900 || runs[0] > 9999 || !ymd.ok())
        return std::nullopt;
    return DrawDay{ymd};
}

std::string drawDayText(DrawDay day) {
    const year_month_day ymd{day};
    return formatText("%04d/%02u/%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                      static_cast<unsigned>(ymd.day()));
}

int32_t drawDaysBetween(DrawDay after, DrawDay upTo) {
    if (upTo <= after)
        return 0;
    // Count from the Monday on or before `after`, then take off the draw days up to `after` itself.
    const DrawDay monday = after - (weekday{after} - Monday);
    const int64_t end = (upTo - monday).count();
    const int64_t start = (after - monday).count();
    // Day 0 is a Monday; drawDaysFromMonday counts (0, n], which leaves day 0 out on both sides alike.
    return static_cast<int32_t>(drawDaysFromMonday(end) - drawDaysFromMonday(start));
}

DrawDay lastPossibleDrawDay(const LocalDateTime& now) {
    const year_month_day ymd{year{now.year}, month{static_cast<unsigned>(now.month)},
                             day{static_cast<unsigned>(now.day)}};
    // A clock that gives no valid date bounds nothing below the far future.
    if (!ymd.ok())
        return sys_days{year{9999} / December / 31};
    return DrawDay{ymd} + days{1};
}

int32_t latestPossibleRound(const DatedRound& base, DrawDay lastDay) {
    const int64_t bound = int64_t{base.round} + drawDaysBetween(base.day, lastDay) + kPlausibleRoundMargin;
    return static_cast<int32_t>(std::min<int64_t>(bound, INT32_MAX));
}

PlausibleDraws plausibleDraws(const DrawTable& table, DrawDay lastDay) {
    PlausibleDraws result;
    result.newest = {0, kBeforeFirstDraw};
    result.table.reserve(table.size());
    for (const DrawRecord& record : table) {
        const std::optional<DrawDay> day = drawDayOf(record.date);
        const bool inTime = !day || (*day > result.newest.day && *day <= lastDay);
        if (!inTime || record.round > latestPossibleRound(result.newest, day.value_or(lastDay))) {
            ++result.leftOut;
            continue;
        }
        result.table.push_back(record);
        if (day) {
            result.newest = {record.round, *day};
            result.dated.push_back(result.newest);
        }
    }
    return result;
}

} // namespace sorabito
