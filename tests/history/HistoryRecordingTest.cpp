/*
 * Checks how prediction runs enter the in-memory history and how they are found and removed again.
 * appendPredictionRun stamps the tickets of one run with a shared groupId and returns it;
 * collectHistoryGroup and removeHistoryGroup later select by that text. The id must therefore be
 * unique in the list, or removing one run would take another with it.
 */
#include "history/HistoryRecording.h"

#include "theory/PredictionBatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace sorabito {
namespace {

// Ticket i gets first + i + 5k in its six places: with first 1 the tickets start 1, 6, 11, 16, 21,
// 26 and then 2, 7, 12, 17, 22, 27. Numbers stay ascending and distinct, and tickets within a run
// differ, so a mixed-up order shows.
std::vector<Ticket> ticketsStartingAt(int32_t first, int count) {
    std::vector<Ticket> tickets(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 6; ++k)
            tickets[static_cast<size_t>(i)].numbers[static_cast<size_t>(k)] = first + i + 5 * k;
    return tickets;
}

std::vector<int32_t> noValues(const HistoryList& list) {
    std::vector<int32_t> values;
    for (const HistoryEntry& e : list)
        values.push_back(e.no);
    return values;
}

TEST(HistoryRecordingTest, RunIsStampedWithClockAndRound) {
    // Month, day and time are padded to two digits, which keeps the id at 14 characters. The
    // dateTime leaves out the seconds, so two runs can share it while their ids differ.
    EXPECT_EQ(historyGroupId({2024, 3, 5, 7, 8, 9}), "20240305070809");
    EXPECT_EQ(historyDateTime({2024, 3, 5, 7, 8, 9}), "2024/03/05 07:08");
    EXPECT_EQ(historyGroupId({2023, 12, 31, 23, 59, 59}), "20231231235959");

    HistoryList list;
    // Six different values, so that two weights stored in each other's field would be noticed.
    const TheoryWeights weights{10, 20, 30, 40, 50, 15};
    const auto tickets = ticketsStartingAt(1, 3);
    appendPredictionRun(list, predictionCode(PredictionKind::Automatic), weights, tickets, {2024, 3, 5, 7, 8, 9}, 1870);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(noValues(list), (std::vector<int32_t>{1, 2, 3}));
    for (size_t i = 0; i < list.size(); ++i) {
        const HistoryEntry& e = list[i];
        EXPECT_EQ(e.groupId, "20240305070809");
        EXPECT_EQ(e.dateTime, "2024/03/05 07:08");
        EXPECT_EQ(e.round, 1870);
        EXPECT_EQ(e.mode, "A");
        EXPECT_EQ((TheoryWeights{e.hotCold, e.oddEven, e.highLow, e.sum, e.tail, e.hotWindow}), weights);
        EXPECT_EQ(e.numbers, tickets[i].numbers);
    }
}

// A groupId names one run: a run of a second already held takes the next free one, across minutes, days and
// years, and its dateTime follows; entries of other seconds do not move it.
TEST(HistoryRecordingTest, RunsOfTheSameSecondStayGroupsOfTheirOwn) {
    HistoryList list;
    // The same clock value goes into each run below. The second finds 05 taken and gets 06; the
    // third finds 05 and 06 taken and gets 07.
    const LocalDateTime now{2024, 1, 2, 3, 4, 5};
    EXPECT_EQ(appendPredictionRun(list, predictionCode(PredictionKind::Parameter), {}, ticketsStartingAt(1, 3), now, 0),
              "20240102030405");
    EXPECT_EQ(appendPredictionRun(list, predictionCode(PredictionKind::Statistical), {}, ticketsStartingAt(2, 2), now, 0),
              "20240102030406");
    EXPECT_EQ(appendPredictionRun(list, predictionCode(PredictionKind::Automatic), {}, ticketsStartingAt(3, 1), now, 0),
              "20240102030407");
    // Numbering restarts at 1 with each run, even when the runs share one clock second.
    EXPECT_EQ(noValues(list), (std::vector<int32_t>{1, 2, 3, 1, 2, 1}));
    EXPECT_EQ(collectHistoryGroup(list, "20240102030406").size(), 2u);
    EXPECT_EQ(removeHistoryGroup(list, "20240102030405"), 3u);
    EXPECT_EQ(list.size(), 3u);
    // The freed second is taken again.
    EXPECT_EQ(appendPredictionRun(list, "P", {}, ticketsStartingAt(1, 1), now, 0), "20240102030405");

    // Moving on by one second carries through the calendar: 23:59:59 on 28 February leads to the
    // 29th in 2024, a leap year, and to 1 March in 2023.
    const struct {
        LocalDateTime held;
        const char* next;
        const char* dateTime;
    } rollovers[] = {
        {{2024, 1, 2, 3, 4, 59}, "20240102030500", "2024/01/02 03:05"},
        {{2024, 2, 28, 23, 59, 59}, "20240229000000", "2024/02/29 00:00"},
        {{2023, 2, 28, 23, 59, 59}, "20230301000000", "2023/03/01 00:00"},
        {{2024, 12, 31, 23, 59, 59}, "20250101000000", "2025/01/01 00:00"},
    };
    for (const auto& r : rollovers) {
        HistoryList held;
        appendPredictionRun(held, "P", {}, ticketsStartingAt(1, 1), r.held, 0);
        // This later entry of another second stands last in the list, so comparing with the last
        // entry alone would miss the clash.
        appendPredictionRun(held, "P", {}, ticketsStartingAt(1, 1), {2000, 1, 1, 0, 0, 0}, 0);
        EXPECT_EQ(appendPredictionRun(held, "S", {}, ticketsStartingAt(1, 1), r.held, 0), r.next);
        EXPECT_EQ(held.back().dateTime, r.dateTime) << r.next;
    }
}

TEST(HistoryRecordingTest, RemovingTheMiddleGroupKeepsTheOthersInOrder) {
    HistoryList list;
    appendPredictionRun(list, "P", {}, ticketsStartingAt(1, 5), {2024, 1, 1, 0, 0, 1}, 10);
    appendPredictionRun(list, "S", {}, ticketsStartingAt(2, 3), {2024, 1, 1, 0, 0, 2}, 11);
    appendPredictionRun(list, "A", {}, ticketsStartingAt(3, 1), {2024, 1, 1, 0, 0, 3}, 12);
    // Copied before the removal, while the first five entries and the last one still stand at
    // these places.
    HistoryList expected(list.begin(), list.begin() + 5);
    expected.push_back(list.back());

    EXPECT_EQ(collectHistoryGroup(list, "20240101000002").size(), 3u);
    EXPECT_EQ(removeHistoryGroup(list, "20240101000002"), 3u);
    EXPECT_EQ(list, expected);
    // This text is the first 13 characters of the ids of all three runs, so a prefix comparison
    // would remove entries here.
    EXPECT_EQ(removeHistoryGroup(list, "2024010100000"), 0u); // exact text only
    EXPECT_EQ(list, expected);
    EXPECT_TRUE(collectHistoryGroup(list, "20240101000002").empty());
}

// The heading is built from a single entry, which is enough because the entries of a run share
// their dateTime and weights. The hotWindow value comes last, as a count of rounds in brackets.
TEST(HistoryRecordingTest, HeadingOfAShownGroup) {
    HistoryEntry e;
    e.dateTime = "2024/03/05 07:08";
    e.hotCold = 60;
    e.oddEven = 40;
    e.highLow = 50;
    e.sum = 30;
    e.tail = 20;
    e.hotWindow = 15;
    EXPECT_EQ(
        historyGroupHeading(e),
        "2024/03/05 07:08 に予想  重視度  ホット&コールド 60 / 奇偶 40 / 大小 50 / 合計 30 / 末尾 20  (直近 15 回)");
}

} // namespace
} // namespace sorabito
