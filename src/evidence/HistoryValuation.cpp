/*
 * Values recorded tickets against the draws of their rounds. Each history entry is looked up by
 * round, judged, and then sorted by recordTiming, which compares its local time, converted to UTC,
 * with the close of sales in Japan. An entry ends up in the undrawn count, the late tally, the
 * unreadable tally, or its mode's tally together with the total.
 */
#include "evidence/HistoryValuation.h"

#include "data/TextHelpers.h"
#include "history/HistoryMatching.h"
#include "theory/PredictionBatch.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace sorabito {

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (Howard Hinnant's days_from_civil).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end. For 1970-01-01 this gives year 1969, era 4, day 135080 of the
    // era, and 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool validDate(int32_t year, int32_t month, int32_t day) {
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr std::array<int32_t, 12> kDays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table holds 29 for February, cut to 28 outside leap years: 2000 has the 29th, 1900 does
    // not.
    return day <= (month == 2 && !leap ? 28 : kDays[static_cast<size_t>(month - 1)]);
}

} // namespace

std::optional<int64_t> computerLocalToUtc(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                          int32_t second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1; // the zone's own rule for that day
    const std::time_t at = std::mktime(&local);
    // mktime returns -1 on failure but also for the second before the epoch, which falls in 1969
    // or 1970 depending on the zone; only other years can treat it as failure.
    if (at == static_cast<std::time_t>(-1) && !(year == 1969 || year == 1970))
        return std::nullopt;
    return static_cast<int64_t>(at);
}

RecordTiming recordTiming(std::string_view dateTime, std::string_view drawDate, const LocalToUtc& localToUtc) {
    const std::vector<int32_t> recorded = digitRuns(dateTime);
    const std::vector<int32_t> drawn = digitRuns(drawDate);
    if (recorded.size() < 5 || recorded.size() > 6 || drawn.size() != 3)
        return RecordTiming::Unreadable;
    const int32_t second = recorded.size() == 6 ? recorded[5] : 0;
    if (!validDate(recorded[0], recorded[1], recorded[2]) || recorded[3] > 23 || recorded[4] > 59 || second > 59 ||
        !validDate(drawn[0], drawn[1], drawn[2]))
        return RecordTiming::Unreadable;
    const std::optional<int64_t> at =
        localToUtc(recorded[0], recorded[1], recorded[2], recorded[3], recorded[4], second);
    if (!at)
        return RecordTiming::Unreadable;
    // The closing hour is Japanese time, so subtracting the offset yields a UTC instant comparable
    // with the converted record. A record at exactly this second counts as after the close.
    const int64_t close =
        daysFromCivil(drawn[0], drawn[1], drawn[2]) * 86400 + (kSalesCloseHour - kJapanUtcOffsetHours) * 3600;
    return *at < close ? RecordTiming::BeforeClose : RecordTiming::AfterClose;
}

// An unreadable time also gives false, so false alone does not mean the entry was late.
bool recordedBeforeDraw(std::string_view dateTime, std::string_view drawDate) {
    return recordTiming(dateTime, drawDate) == RecordTiming::BeforeClose;
}

HistoryValuation valueHistory(const HistoryList& history, const DrawTable& table, const LocalToUtc& localToUtc) {
    HistoryValuation valuation;
    // Created up front so that these three appear in this order even without tickets; other modes
    // follow as they are first met.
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
        switch (recordTiming(entry.dateTime, draw.date, localToUtc)) {
        case RecordTiming::AfterClose:
            valuation.afterDraw.add(outcome);
            continue;
        case RecordTiming::Unreadable:
            valuation.unreadableTime.add(outcome);
            continue;
        // Leaves only the switch, whereas the continue statements above move on to the next entry
        // and keep it out of the total.
        case RecordTiming::BeforeClose:
            break;
        }
        auto mode = std::find_if(valuation.modes.begin(), valuation.modes.end(),
                                 [&](const ModeValuation& m) { return m.mode == entry.mode; });
        // Inserting may reallocate the vector, so the iterator is taken again from the result.
        if (mode == valuation.modes.end())
            mode = valuation.modes.insert(valuation.modes.end(), {entry.mode, {}});
        mode->tally.add(outcome);
        valuation.total.add(outcome);
    }
    return valuation;
}

} // namespace sorabito
