#pragma once

#include "base/LocalClock.h"
#include "history/HistoryEntry.h"
#include "theory/Ticket.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace sorabito {

// "YYYYMMDDhhmmss", the run's groupId.
std::string historyGroupId(const LocalDateTime& time);
// "YYYY/MM/DD hh:mm", the run's dateTime.
std::string historyDateTime(const LocalDateTime& time);

// The second a new run is stamped with: `time`, or the first later second whose groupId no entry of the list
// holds, so that two runs recorded within one second stay two groups (a groupId names one run).
LocalDateTime firstFreeRunTime(const HistoryList& list, const LocalDateTime& time);

// Appends one entry per ticket, in run order, stamped with the first free second from `time` (above) and the
// target round. Returns the groupId the run got.
std::string appendPredictionRun(HistoryList& list, std::string_view mode, const TheoryWeights& weights,
                                std::span<const Ticket> tickets, const LocalDateTime& time, int32_t round);

// Removes every entry of the group, keeping the others in order; returns how many were removed.
size_t removeHistoryGroup(HistoryList& list, std::string_view groupId);

// Every entry of the group, in list order.
HistoryList collectHistoryGroup(const HistoryList& list, std::string_view groupId);

// Heading of a stored run shown again: its time and its weights line (UTF-8). A "払戻重視" run used no weights;
// its heading says its tickets are valued anew.
std::string historyGroupHeading(const HistoryEntry& first);

} // namespace sorabito
