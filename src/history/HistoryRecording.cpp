/*
 * Turns a prediction run into history entries in the caller's list and finds them again by
 * groupId. appendPredictionRun first gets a free second from firstFreeRunTime, then writes the
 * same groupId and dateTime into each ticket's entry. Removal, collection and the heading work on
 * those entries later. Everything happens in memory; saving the list is left to the caller.
 */
#include "history/HistoryRecording.h"

#include "data/Format.h"
#include "theory/ParameterText.h"
#include "theory/PredictionBatch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <unordered_set>

namespace sorabito {

std::string historyGroupId(const LocalDateTime& t) {
    return formatText("%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Seconds are dropped, so two runs within a minute can show the same dateTime while their groupIds
// differ.
std::string historyDateTime(const LocalDateTime& t) {
    return formatText("%04d/%02d/%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
}

namespace {

// One second later on the calendar (the clock's reading is local time; no zone or leap second applies to it).
LocalDateTime nextSecond(const LocalDateTime& t) {
    using namespace std::chrono;
    const year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)}, day{static_cast<unsigned>(t.day)}};
    // A date that is not on the calendar cannot be carried over. Raising the second alone still
    // changes the groupId, so the search in firstFreeRunTime moves on.
    if (!date.ok()) {
        LocalDateTime next = t;
        ++next.second;
        return next;
    }
    // Adding on the time line carries through every field: 2026/12/31 23:59:59 becomes 2027/01/01
    // 00:00:00.
    const auto instant = sys_days{date} + hours{t.hour} + minutes{t.minute} + seconds{t.second} + seconds{1};
    const auto midnight = floor<days>(instant);
    const year_month_day nextDate{midnight};
    const hh_mm_ss clock{instant - midnight};
    return {static_cast<int32_t>(int{nextDate.year()}),     static_cast<int32_t>(unsigned{nextDate.month()}),
            static_cast<int32_t>(unsigned{nextDate.day()}), static_cast<int32_t>(clock.hours().count()),
            static_cast<int32_t>(clock.minutes().count()),  static_cast<int32_t>(clock.seconds().count())};
}

} // namespace

LocalDateTime firstFreeRunTime(const HistoryList& list, const LocalDateTime& time) {
    // The views point into the entries' own strings, so the list must not change while this set is
    // in use.
    std::unordered_set<std::string_view> used;
    used.reserve(list.size());
    for (const HistoryEntry& entry : list)
        used.insert(entry.groupId);
    LocalDateTime free = time;
    // If the ids ending in 07 and 08 are taken, a run at second 07 gets 09. The loop ends because
    // the list holds finitely many ids and each step makes a new one.
    while (used.contains(historyGroupId(free)))
        free = nextSecond(free);
    return free;
}

std::string appendPredictionRun(HistoryList& list, std::string_view mode, const TheoryWeights& weights,
                                std::span<const Ticket> tickets, const LocalDateTime& time, int32_t round) {
    // Taken once, before the first entry is added. Asked again inside the loop, it would find the
    // run's own id in use and split the run into several groups.
    const LocalDateTime stamp = firstFreeRunTime(list, time);
    std::string groupId = historyGroupId(stamp);
    const std::string dateTime = historyDateTime(stamp);
    list.reserve(list.size() + tickets.size());
    for (size_t i = 0; i < tickets.size(); ++i) {
        HistoryEntry entry;
        entry.groupId = groupId;
        entry.dateTime = dateTime;
        entry.round = round;
        entry.mode = std::string(mode);
        entry.hotCold = weights.hotCold;
        entry.oddEven = weights.oddEven;
        entry.highLow = weights.highLow;
        entry.sum = weights.sum;
        entry.tail = weights.tail;
        entry.hotWindow = weights.hotWindow;
        entry.no = static_cast<int32_t>(i) + 1;
        entry.numbers = tickets[i].numbers;
        // The last slot is cleared whatever the ticket held there.
        entry.numbers[kNumberSlots - 1] = 0;
        list.push_back(std::move(entry));
    }
    return groupId;
}

size_t removeHistoryGroup(HistoryList& list, std::string_view groupId) {
    // The groupId must not be a view into an entry of this same list: erasing moves entries while
    // the comparison is still running.
    return std::erase_if(list, [groupId](const HistoryEntry& e) { return e.groupId == groupId; });
}

HistoryList collectHistoryGroup(const HistoryList& list, std::string_view groupId) {
    HistoryList group;
    std::copy_if(list.begin(), list.end(), std::back_inserter(group),
                 [groupId](const HistoryEntry& e) { return e.groupId == groupId; });
    return group;
}

std::string historyGroupHeading(const HistoryEntry& first) {
    if (first.mode == predictionCode(PredictionKind::Value))
        return first.dateTime + " に予想  払戻重視 (期待払戻と還元率は今のデータで見積もり直しています)";
    // The values are passed by position, so their order has to follow that of TheoryWeights.
    TheoryWeights weights{first.hotCold, first.oddEven, first.highLow, first.sum, first.tail, first.hotWindow};
    return first.dateTime + " に予想  " + theoryWeightsText(weights);
}

} // namespace sorabito
