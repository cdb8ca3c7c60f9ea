#include "history/HistoryRecording.h"

#include "data/Format.h"
#include "theory/ParameterText.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace sorabito {

std::string historyGroupId(const LocalDateTime& t) {
    return formatText("%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

std::string historyDateTime(const LocalDateTime& t) {
    return formatText("%04d/%02d/%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
}

void appendPredictionRun(HistoryList& list, std::string_view mode, const TheoryWeights& weights,
                         std::span<const Ticket> tickets, const LocalDateTime& time, int32_t round) {
    const std::string groupId = historyGroupId(time);
    const std::string dateTime = historyDateTime(time);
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
        entry.numbers[kNumberSlots - 1] = 0;
        list.push_back(std::move(entry));
    }
}

size_t removeHistoryGroup(HistoryList& list, std::string_view groupId) {
    return std::erase_if(list, [groupId](const HistoryEntry& e) { return e.groupId == groupId; });
}

HistoryList collectHistoryGroup(const HistoryList& list, std::string_view groupId) {
    HistoryList group;
    std::copy_if(list.begin(), list.end(), std::back_inserter(group),
                 [groupId](const HistoryEntry& e) { return e.groupId == groupId; });
    return group;
}

std::string historyGroupHeading(const HistoryEntry& first) {
    TheoryWeights weights{first.hotCold, first.oddEven, first.highLow, first.sum, first.tail, first.hotWindow};
    return first.dateTime + " に予想  " + theoryWeightsText(weights);
}

} // namespace sorabito
