#include "service/HistoryReplay.h"
#include "service/PredictionReport.h"
#include "theory/TicketText.h"

#include "theory/TheoryProfile.h"
#include "theory/TicketScoring.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

HistoryEntry entryOf(const char* groupId, const char* mode, int no, std::array<int32_t, 6> numbers) {
    HistoryEntry e;
    e.groupId = groupId;
    e.dateTime = "2025/03/01 10:00";
    e.round = 120;
    e.mode = mode;
    e.hotCold = 80;
    e.oddEven = 0;
    e.highLow = 30;
    e.sum = 50;
    e.tail = 10;
    e.hotWindow = 7;
    e.no = no;
    std::copy(numbers.begin(), numbers.end(), e.numbers.begin());
    return e;
}

DrawTable someDraws() {
    DrawTable table;
    for (int r = 1; r <= 30; ++r) {
        DrawRecord d;
        d.round = r;
        d.date = "2025/01/01";
        for (int k = 0; k < 6; ++k)
            d.numbers[static_cast<size_t>(k)] = (r * 7 + k * 6) % 43 + 1;
        std::sort(d.numbers.begin(), d.numbers.begin() + 6);
        table.push_back(d);
    }
    return table;
}

TEST(HistoryReplayTest, ScoresTheGroupAgainstTheTableAsItIsNow) {
    const HistoryList history = {
        entryOf("A1", "P", 1, {1, 2, 3, 4, 5, 6}), entryOf("B2", "S", 1, {7, 8, 9, 10, 11, 12}),
        entryOf("B2", "S", 2, {13, 14, 15, 16, 17, 18}), entryOf("C3", "P", 1, {19, 20, 21, 22, 23, 24})};
    const DrawTable table = someDraws();
    const auto batch = replayHistoryGroup(history, table, "B2");
    ASSERT_TRUE(batch.has_value());
    EXPECT_EQ(batch->targetRound, 120);
    EXPECT_EQ(predictionCode(batch->kind), "S");
    EXPECT_EQ(predictionReport(*batch).tickets[0].details, ticketDetails(batch->tickets[0], false))
        << "a statistical run is shown with five-theory scores";
    EXPECT_EQ(batch->weights, (TheoryWeights{80, 0, 30, 50, 10, 7}));
    EXPECT_EQ(
        batch->parameterText,
        "2025/03/01 10:00 に予想  重視度  ホット&コールド 80 / 奇偶 0 / 大小 30 / 合計 50 / 末尾 10  (直近 7 回)");
    ASSERT_EQ(batch->tickets.size(), 2u);
    const TheoryProfile profile = buildTheoryProfile(table, 30, 7);
    EXPECT_EQ(batch->tickets[1], scoreTicket(gameSpec(), profile, batch->weights, history[2].numbers));

    // A "払戻重視" run was chosen by no weights: its heading names the run, not the neutral weights it stored.
    const HistoryList value = {entryOf("V1", "V", 1, {2, 9, 16, 27, 38, 41})};
    EXPECT_EQ(replayHistoryGroup(value, table, "V1")->parameterText,
              "2025/03/01 10:00 に予想  払戻重視 (期待払戻と還元率は今のデータで見積もり直しています)");
    EXPECT_EQ(predictionCode(replayHistoryGroup(value, table, "V1")->kind), "V");

    EXPECT_FALSE(replayHistoryGroup(history, table, "gone").has_value());
    EXPECT_EQ(replayHistoryGroup(history, {}, "A1")->tickets.size(), 1u) << "an empty table still shows the run";
}

} // namespace
} // namespace sorabito
