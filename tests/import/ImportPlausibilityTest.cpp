#include "data/DrawDatabaseFile.h"
#include "import/DrawCalendar.h"
#include "import/ResultImportFixture.h"

#include <gtest/gtest.h>

namespace sorabito::test {
namespace {

using namespace std::chrono;

DrawDay dayOf(int y, unsigned m, unsigned d) {
    return sys_days{year{y} / month{m} / day{d}};
}

// A clock standing on the given day, at noon.
sorabito::Clock clockOn(int y, int m, int d) {
    return [=] { return LocalDateTime{y, m, d, 12, 0, 0}; };
}

TEST(DrawCalendar, CountsMondaysAndThursdays) {
    struct Case {
        DrawDay after;
        DrawDay upTo;
        int32_t draws;
    };
    const std::vector<Case> cases = {
        {dayOf(2026, 3, 16), dayOf(2026, 3, 16), 0},    // the same day
        {dayOf(2026, 3, 16), dayOf(2026, 3, 18), 0},    // Monday to Wednesday
        {dayOf(2026, 3, 16), dayOf(2026, 3, 19), 1},    // to Thursday
        {dayOf(2026, 3, 16), dayOf(2026, 3, 23), 2},    // to the next Monday
        {dayOf(2026, 3, 15), dayOf(2026, 3, 16), 1},    // Sunday to Monday
        {dayOf(2026, 3, 19), dayOf(2026, 3, 22), 0},    // Thursday to Sunday
        {dayOf(2026, 3, 20), dayOf(2026, 4, 20), 9},    // a month from a Friday
        {dayOf(2026, 3, 23), dayOf(2026, 3, 16), 0},    // backwards
        {dayOf(2000, 10, 4), dayOf(2026, 3, 16), 2656}, // every Monday and Thursday since the first draw
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawDaysBetween(c.after, c.upTo), c.draws) << drawDayText(c.after) << " " << drawDayText(c.upTo);
}

TEST(DrawCalendar, ReadsStoredDates) {
    EXPECT_EQ(drawDayOf("2026/03/16"), dayOf(2026, 3, 16));
    EXPECT_EQ(drawDayOf("2020/6/1"), dayOf(2020, 6, 1));
    EXPECT_EQ(drawDayOf("2020\x94\x4e"
                        "6\x8c\x8e"
                        "1\x93\xfa"),
              dayOf(2020, 6, 1)); // 2020年6月1日, Shift-JIS
    for (const char* bad : {"", "2026/03", "2026/02/30", "2026/13/01", "0000/01/01", "abc"})
        EXPECT_FALSE(drawDayOf(bad)) << bad;
    EXPECT_EQ(drawDayText(dayOf(2019, 10, 28)), "2019/10/28");
}

// Every round of the real database can exist by the calendar: nothing real is ever left out.
TEST(DrawCalendar, TheRealDatabaseIsPlausibleThroughout) {
    const auto read = readDrawFile(SORABITO_REAL_DATA_DIR "/Loto6data_all.csv");
    ASSERT_TRUE(read);
    const DrawTable real = *read;
    ASSERT_GT(real.size(), 2000u);
    const PlausibleDraws plausible = plausibleDraws(real, lastPossibleDrawDay({2026, 3, 16, 20, 0, 0}));
    EXPECT_EQ(plausible.leftOut, 0);
    EXPECT_EQ(plausible.table.size(), real.size());
    EXPECT_EQ(plausible.newest.round, real.back().round);
}

// What the old import left in a database: rounds all on the newest real round's date, and round 999999.
TEST(DrawCalendar, InventedRoundsAreLeftOut) {
    DrawTable held = syntheticDraws(1, 1990);
    DrawTable invented = syntheticDraws(1991, 2000);
    for (DrawRecord& d : invented)
        d.date = held.back().date;
    held.insert(held.end(), invented.begin(), invented.end());
    DrawRecord far = syntheticDraws(1991, 1991).front();
    far.round = 999999;
    held.push_back(far);

    const PlausibleDraws plausible = plausibleDraws(held, lastPossibleDrawDay({2019, 11, 1, 12, 0, 0}));

    EXPECT_EQ(plausible.leftOut, 11);
    EXPECT_EQ(plausible.table.size(), 1990u);
    EXPECT_EQ(plausible.newest.round, 1990);
    // Round 1990 is on Monday 2019/10/28; to Saturday 11/02 (a day past the clock) there is one draw day.
    EXPECT_EQ(latestPossibleRound(plausible.newest, lastPossibleDrawDay({2019, 11, 1, 12, 0, 0})),
              1990 + 1 + kPlausibleRoundMargin);
    // Rounds dated after the last possible day are left out too (round 1992 is drawn on 2019/11/04).
    const PlausibleDraws early = plausibleDraws(syntheticDraws(1, 1995), dayOf(2019, 11, 1));
    EXPECT_EQ(early.newest.round, 1991);
    EXPECT_EQ(early.leftOut, 4);
}

// Round 1990 of the fixtures is drawn on Monday 2019/10/28; the clock stands on Thursday 2019/10/31.
class PlausibleImportTest : public ResultImportTest {
protected:
    void SetUp() override {
        ResultImportTest::SetUp();
        request.clock = clockOn(2019, 10, 31);
        table = syntheticDraws(1, 1990);
    }
    // Files that name whatever round is asked, every one dated `date`.
    void serveEchoes(int32_t first, int32_t last, const std::string& date) {
        for (int32_t r = first; r <= last; ++r)
            server.serve(roundPath(r), answer(200, officialRoundFile(r, -1, date)));
    }
};

// An index claiming round 999999 with files that echo any round: the import asks only for the rounds the
// calendar allows, says so, and refuses files dated no later than the round before them.
TEST_F(PlausibleImportTest, AnInventedIndexStoresNoInventedRound) {
    saveDatabase(table);
    const std::string before = databaseBytes();
    server.serve("/loto6.csv", answer(200, officialIndexFile(999999)));
    serveEchoes(1991, 2390, "2019/10/28");

    const ImportOutcome outcome = run();

    // One draw day (Thursday) after round 1990 to the day past the clock, and the margin.
    const int32_t possible = 1990 + 1 + kPlausibleRoundMargin;
    EXPECT_EQ(outcome.claimedLatest, 999999);
    EXPECT_EQ(outcome.possibleLatest, possible);
    EXPECT_EQ(outcome.first, 1991);
    EXPECT_EQ(outcome.last, possible);
    EXPECT_EQ(server.requestCount(), 1 + possible - 1990);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0],
              importQuestion(1991, possible, possible - 1990, 0) + "\n\n" + implausibleIndexNote(999999, possible));
    EXPECT_EQ(outcome.status, ImportStatus::NothingFetched);
    EXPECT_TRUE(outcome.imported.empty());
    ASSERT_EQ(outcome.reasons.size(), static_cast<size_t>(possible - 1990));
    for (const RoundFailure& why : outcome.reasons)
        EXPECT_EQ(why.reason, "抽せん日 (2019/10/28) が前の回 (第1990回 2019/10/28) より後ではありませんでした");
    EXPECT_EQ(table.size(), 1990u);
    EXPECT_TRUE(databaseBytes() == before);
    EXPECT_EQ(host.messages.at(0).text,
              nothingFetchedMessage(notAfterPreviousReason("2019/10/28", 1990, "2019/10/28")) + "\n\n" +
                  implausibleIndexNote(999999, possible));
    EXPECT_EQ(implausibleIndexNote(999999, 1995),
              "注意: 一覧ファイルの最新回 (第999999回) は、抽せん日 (月曜と木曜の週2回) から見てまだありえない回です。"
              "第1995回までに限って取り込みます。");
}

// A fetched round dated on or before the round below it (held, or fetched just before) is refused as that
// round's failure, with its reason; the others are taken.
TEST_F(PlausibleImportTest, AFileNotDatedAfterThePreviousRoundIsRefused) {
    struct Case {
        std::string name;
        std::string date1991; // empty: the round's own date (2019/10/31)
        std::string date1992; // empty: the round's own date (2019/11/04)
        std::vector<int32_t> imported;
        std::string reason; // of the one round refused
    };
    const std::vector<Case> cases = {
        {"both fine", "", "", {1991, 1992}, ""},
        {"on the held round's date",
         "2019/10/28",
         "",
         {1992},
         "抽せん日 (2019/10/28) が前の回 (第1990回 2019/10/28) より後ではありませんでした"},
        {"before the held round",
         "2019/10/24",
         "",
         {1992},
         "抽せん日 (2019/10/24) が前の回 (第1990回 2019/10/28) より後ではありませんでした"},
        {"on the date of the round fetched before it",
         "",
         "2019/10/31",
         {1991},
         "抽せん日 (2019/10/31) が前の回 (第1991回 2019/10/31) より後ではありませんでした"},
        {"a day after", "2019/10/29", "2019/10/30", {1991, 1992}, ""},
        {"a day not come yet",
         "",
         "2019/11/06",
         {1991},
         "抽せん日 (2019/11/06) はまだ来ていない日付です"}, // the clock stands on 11/04: 11/05 may be Japan's day
    };
    server.serve("/loto6.csv", answer(200, officialIndexFile(1992)));
    request.clock = clockOn(2019, 11, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table = syntheticDraws(1, 1990);
        saveDatabase(table);
        host.messages.clear();
        server.serve(roundPath(1991), answer(200, officialRoundFile(1991, -1, c.date1991)));
        server.serve(roundPath(1992), answer(200, officialRoundFile(1992, -1, c.date1992)));

        const ImportOutcome outcome = run();

        EXPECT_EQ(outcome.imported, c.imported);
        EXPECT_EQ(roundsOf(table).back(), c.imported.back());
        if (c.reason.empty()) {
            EXPECT_TRUE(outcome.reasons.empty());
        } else {
            ASSERT_EQ(outcome.reasons.size(), 1u);
            EXPECT_EQ(outcome.reasons[0].reason, c.reason);
            EXPECT_NE(host.messages.at(0).text.find(c.reason), std::string::npos);
        }
    }
}

// A database still holding what the old import invented: the plan starts from the newest round that can exist,
// never heals the gap up to round 999999, and the real files replace the invented rounds below the calendar's
// bound.
TEST_F(PlausibleImportTest, HeldImpossibleRoundsAreNoBaseForThePlan) {
    request.clock = clockOn(2019, 11, 7); // round 1993 is drawn that day
    DrawTable invented = syntheticDraws(1991, 1994);
    for (DrawRecord& d : invented)
        d.date = table.back().date;
    table.insert(table.end(), invented.begin(), invented.end());
    DrawRecord far = syntheticDraws(1991, 1991).front();
    far.round = 999999;
    table.push_back(far);
    saveDatabase(table);
    serveIndex(1993);
    serveRounds(1991, 1993);

    const ImportOutcome outcome = run();

    EXPECT_EQ(host.questions.at(0), importQuestion(1991, 1993, 3, 0));
    EXPECT_EQ(outcome.imported, span(1991, 1993));
    EXPECT_EQ(host.messages.at(0).text,
              "第1991回〜第1993回の当せんデータを取り込みました (3 回分)。最新は第1993回です。");
    const DrawTable real = syntheticDraws(1991, 1993);
    for (const DrawRecord& d : real)
        EXPECT_EQ(std::find(table.begin(), table.end(), d) != table.end(), true) << d.round;

    // Up to date by the index: the message names the newest round that can exist, not 999999.
    host.messages.clear();
    serveIndex(1990);
    EXPECT_EQ(run().status, ImportStatus::UpToDate);
    EXPECT_EQ(host.messages.at(0).text, upToDateMessage(1993));
}

} // namespace
} // namespace sorabito::test
