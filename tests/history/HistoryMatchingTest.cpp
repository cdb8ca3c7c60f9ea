/*
 * Checks how a history entry is scored against the draws and how its mode code is shown. prizeTier
 * is tested alone, from counts; matchEntry is then tested through a lookup built from a small draw
 * table, which finds the draw by the entry's round before counting matches. The mode names need no
 * draws.
 */
#include "history/HistoryMatching.h"
#include "support/DrawTables.h"
#include "theory/PredictionKind.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

// The bonus changes the tier at five matches alone, from 3 to 2. Tier 0 means no prize, which is
// the result below three matches even with the bonus.
TEST(HistoryMatchingTest, PrizeTierForEveryMatchCount) {
    // {main matches, tier without the bonus, tier with the bonus}
    const int32_t table[][3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 5, 5}, {4, 4, 4}, {5, 3, 2}, {6, 1, 1}};
    for (const auto& row : table) {
        EXPECT_EQ(prizeTier(row[0], false), row[1]) << row[0];
        EXPECT_EQ(prizeTier(row[0], true), row[2]) << row[0] << " with bonus";
    }
}

using testing::makeDraw;

HistoryEntry ticketFor(int32_t round, std::array<int32_t, 6> numbers) {
    return testing::historyEntry(round, numbers);
}

TEST(HistoryMatchingTest, MatchesAgainstTheDrawOfTheRound) {
    // The last argument is the bonus number; 0 in round 101 means that the draw has none.
    const DrawTable table{makeDraw(100, {3, 11, 19, 24, 36, 42}, 7), makeDraw(101, {1, 2, 3, 4, 5, 6}, 0),
                          makeDraw(102, {5, 9, 14, 28, 33, 40}, 10)};
    const RoundLookup lookup = buildRoundLookup(table);

    struct Case {
        const char* name;
        HistoryEntry entry;
        MatchResult expected;
    };
    // Expected values are: draw found, main matches, bonus hit, tier. Ticket 3, 7, 11, 19, 24, 36
    // in round 100 hits five main numbers and the bonus 7, hence 5, true, 2. The ticket for round
    // 103 repeats the winning numbers of round 102 and still gets zeros, because the round decides
    // which draw counts.
    const Case cases[] = {
        {"five and the bonus", ticketFor(100, {3, 7, 11, 19, 24, 36}), {true, 5, true, 2}},
        {"five, bonus elsewhere", ticketFor(100, {3, 8, 11, 19, 24, 36}), {true, 5, false, 3}},
        {"six", ticketFor(100, {3, 11, 19, 24, 36, 42}), {true, 6, false, 1}},
        {"four and the bonus", ticketFor(100, {3, 7, 11, 19, 24, 40}), {true, 4, true, 4}},
        {"three", ticketFor(100, {3, 11, 19, 20, 21, 22}), {true, 3, false, 5}},
        {"two and the bonus", ticketFor(100, {3, 7, 11, 20, 21, 22}), {true, 2, true, 0}},
        {"draw without bonus", ticketFor(101, {1, 2, 3, 4, 5, 43}), {true, 5, false, 3}},
        {"bonus only", ticketFor(102, {10, 11, 12, 13, 15, 16}), {true, 0, true, 0}},
        {"repeated number counts once", ticketFor(100, {3, 3, 3, 3, 3, 3}), {true, 1, false, 0}},
        {"round not drawn", ticketFor(103, {5, 9, 14, 28, 33, 40}), {false, 0, false, 0}},
        {"round 0", ticketFor(0, {5, 9, 14, 28, 33, 40}), {false, 0, false, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchEntry(c.entry, lookup), c.expected) << c.name;
}

TEST(HistoryMatchingTest, ModeNames) {
    // Codes are compared whole and by case: "a", "AS" and the empty code fall back to the name of
    // "P".
    const std::pair<const char*, const char*> cases[] = {
        {"A", "おまかせ予想"},        {"S", "統計予想"},          {"W", "口数配分"},
        {"P", "パラメーターで予想"},  {"", "パラメーターで予想"}, {"a", "パラメーターで予想"},
        {"AS", "パラメーターで予想"}, {"V", "払戻重視"},          {"v", "パラメーターで予想"},
    };
    for (auto [code, name] : cases)
        EXPECT_EQ(modeDisplayName(code), name) << code;
}

} // namespace
} // namespace sorabito
