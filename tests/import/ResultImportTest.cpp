#include "import/ResultImportFixture.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

using namespace std::chrono_literals;
using test::answer;
using test::HttpResponse;
using test::kRealDir;
using test::LocalHttpServer;
using test::officialIndexFile;
using test::officialRoundFile;
using test::readBytes;
using test::RecordingHost;
using test::redirect;
using test::ResultImportTest;
using test::roundPath;
using test::roundsOf;
using test::span;
using test::stalling;
using test::syntheticDraws;
using test::TempFolder;
using test::unsized;
using test::writeBytes;

TEST_F(ResultImportTest, RealFilesArriveOverOneConnectionAndAreSaved) {
    table = syntheticDraws(1, 2156);
    saveDatabase(table);
    server.serve("/loto6.csv", answer(200, readBytes(kRealDir + "list-loto6.csv")));
    server.serve("/A1022157.CSV", answer(200, readBytes(kRealDir + "A1022157.CSV")));
    server.serve("/A1022158.CSV", answer(200, readBytes(kRealDir + "A1022158.CSV")));

    const ImportOutcome outcome = run();

    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0],
              "みずほ銀行のサイトから第2157回〜第2158回 (2 回分) の当せんデータを取り込みます。\nよろしいですか?");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "第2157回〜第2158回の当せんデータを取り込みました (2 回分)。最新は第2158回です。");
    EXPECT_EQ(host.messages[0].icon, ImportIcon::Information);
    EXPECT_EQ(host.events, (std::vector<std::string>{"index", "index done", "question", "rounds 2", "rounds done",
                                                     "table changed", "message"}));

    EXPECT_EQ(outcome.status, ImportStatus::Imported);
    EXPECT_EQ(outcome.imported, (std::vector<int32_t>{2157, 2158}));
    EXPECT_TRUE(outcome.failed.empty());
    EXPECT_EQ(outcome.latestRound, 2158);
    EXPECT_TRUE(outcome.saved);
    ASSERT_EQ(table.size(), 2158u);
    DrawRecord expected;
    ASSERT_TRUE(parseRoundFile(readBytes(kRealDir + "A1022158.CSV"), expected));
    EXPECT_EQ(table.back(), expected);
    EXPECT_EQ(table[2156].round, 2157);
    EXPECT_TRUE(databaseBytes() == formatDrawFile(table));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(std::regex_match(requests[0].target, std::regex(R"(/loto6\.csv\?[0-9]+)"))) << requests[0].target;
    EXPECT_EQ(requests[1].target, "/A1022157.CSV");
    EXPECT_EQ(requests[2].target, "/A1022158.CSV");
    EXPECT_EQ(server.connectionCount(), 1);
    EXPECT_NE(requests[1].head.find("User-Agent: SorabitoL6/"), std::string::npos);
    EXPECT_NE(requests[1].head.find("Cache-Control: no-cache"), std::string::npos);
    expectNoTemporaryFile();
}

TEST_F(ResultImportTest, EmptyTableAsksFor461To860AndNoChangesNothing) {
    serveIndex(2000);
    host.answers = {false};

    const ImportOutcome outcome = run();

    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0],
              "みずほ銀行のサイトから第461回〜第860回 (400 回分) の当せんデータを取り込みます。\nよろしいですか?");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(outcome.status, ImportStatus::Declined);
    EXPECT_EQ(outcome.first, 461);
    EXPECT_EQ(outcome.last, 860);
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(table.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.file("Loto6data_all.csv")));
    expectNoTemporaryFile();
}

TEST_F(ResultImportTest, UpToDateAfterOneIndexDownload) {
    table = syntheticDraws(1, 1995);
    saveDatabase(table);
    const std::string before = databaseBytes();
    serveIndex(1995);

    const ImportOutcome outcome = run();

    EXPECT_EQ(outcome.status, ImportStatus::UpToDate);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "当せんデータは最新です (第1995回まで取り込み済み)。");
    EXPECT_EQ(host.messages[0].icon, ImportIcon::Information);
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(databaseBytes() == before);
}

// One round of five answers badly: the others are imported, that round is reported, and the next import
// fetches it again, whether it lies in the middle of the batch or at its end.
struct BadRound {
    const char* name;
    int32_t round;
    HttpResponse response;
};

void PrintTo(const BadRound& bad, std::ostream* out) {
    *out << bad.name;
}

class BadRoundTest : public ResultImportTest, public ::testing::WithParamInterface<BadRound> {};

TEST_P(BadRoundTest, IsReportedAndFetchedAgainNextTime) {
    const BadRound& bad = GetParam();
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    serveIndex(1995);
    serveRounds(1991, 1995);
    server.serve(roundPath(bad.round), bad.response);

    const ImportOutcome first = run();

    EXPECT_EQ(first.status, ImportStatus::Imported);
    EXPECT_EQ(first.failed, std::vector<int32_t>{bad.round});
    std::vector<int32_t> arrived = span(1991, 1995);
    std::erase(arrived, bad.round);
    EXPECT_EQ(first.imported, arrived);
    ASSERT_EQ(host.messages.size(), 1u);
    const std::string report =
        "第" + std::to_string(arrived.front()) + "回〜第" + std::to_string(arrived.back()) +
        "回の当せんデータを取り込みました (4 回分)。最新は第" + std::to_string(arrived.back()) +
        "回です。\n1 回分は取得できませんでした。もう一度「データ取り込み」を押すと続きを取得します。" + "\n  第" +
        std::to_string(bad.round) + "回: ";
    ASSERT_EQ(first.reasons.size(), 1u);
    EXPECT_EQ(first.reasons[0].round, bad.round);
    EXPECT_EQ(host.messages[0].text, report + first.reasons[0].reason);
    EXPECT_EQ(roundsOf(table).size(), 1994u);
    EXPECT_TRUE(databaseBytes() == formatDrawFile(table));
    expectNoTemporaryFile();

    // The site answers properly now.
    server.serve(roundPath(bad.round), answer(200, officialRoundFile(bad.round)));
    server.clearRecord();
    host.questions.clear();
    const ImportOutcome second = run();

    ASSERT_EQ(host.questions.size(), 1u);
    const std::string range = "から第" + std::to_string(bad.round) + "回 (1 回分)";
    EXPECT_NE(host.questions[0].find(range), std::string::npos) << host.questions[0];
    EXPECT_EQ(host.questions[0].find("前回までに取得できなかった") != std::string::npos, bad.round < 1995);
    EXPECT_EQ(second.imported, std::vector<int32_t>{bad.round});
    EXPECT_EQ(roundsOf(table), span(1, 1995));
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_TRUE(table == syntheticDraws(1, 1995));
    EXPECT_TRUE(databaseBytes() == formatDrawFile(table));
}

std::string truncatedRealFile() {
    const std::string whole = readBytes(kRealDir + "A1022158.CSV");
    return whole.substr(0, whole.find("\x82\x54\x93\x99")); // cut before the 5等 line
}

// A usable round file, padded past the 10 MB a response may have.
std::string oversizedRoundFile(int32_t round) {
    const std::string file = officialRoundFile(round);
    return file + std::string(10 * 1024 * 1024 + 1 - file.size(), ' ');
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRoundTest,
    ::testing::Values(BadRound{"NotFoundInTheMiddle", 1993, answer(404, "no such file")},
                      BadRound{"NewestWithoutFifthTierWinners", 1995, answer(200, officialRoundFile(1995, 0))},
                      BadRound{"Garbage", 1992, answer(200, std::string("\x00\xff<html>503</html>\r\n", 20))},
                      BadRound{"Truncated", 1993, answer(200, truncatedRealFile())},
                      BadRound{"StallsPastTheTimeout", 1993, stalling(officialRoundFile(1993), 40)},
                      BadRound{"Oversized", 1994, answer(200, oversizedRoundFile(1994))},
                      BadRound{"OversizedWithoutLength", 1994, unsized(oversizedRoundFile(1994))},
                      BadRound{"RedirectLoop", 1993, redirect(302, "/A1021993.CSV")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultImportTest, RedirectsAreFollowed) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    writeSettings(server.url("/moved/loto6.csv"), server.url("/moved/A102{round}.CSV"));
    server.serve("/moved/loto6.csv", redirect(301, server.url("/loto6.csv")));
    serveIndex(1992);
    for (int32_t r = 1991; r <= 1992; ++r)
        server.serve("/moved" + roundPath(r), redirect(302, roundPath(r)));
    serveRounds(1991, 1992);

    const ImportOutcome outcome = run();

    EXPECT_EQ(outcome.imported, (std::vector<int32_t>{1991, 1992}));
    EXPECT_EQ(roundsOf(table), span(1, 1992));
}

TEST(RoundUrl, ReplacesEveryPlaceholderWithFourDigits) {
    EXPECT_EQ(roundUrl("http://h/A102{round}.CSV", 461), "http://h/A1020461.CSV");
    EXPECT_EQ(roundUrl("http://h/A102{round}.CSV", 1995), "http://h/A1021995.CSV");
    EXPECT_EQ(roundUrl("http://h/{round}/{round}", 7), "http://h/0007/0007");
    EXPECT_EQ(roundUrl("http://h/fixed.csv", 12345), "http://h/fixed.csv");
    EXPECT_EQ(roundUrl("{round", 5), "{round");
}

TEST(PlanImport, NewRoundsAndMissingRoundsUpTo400) {
    auto without = [](DrawTable t, std::vector<int32_t> drop) {
        std::erase_if(t,
                      [&](const DrawRecord& d) { return std::find(drop.begin(), drop.end(), d.round) != drop.end(); });
        return t;
    };
    struct Case {
        const char* name;
        DrawTable table;
        int32_t latest;
        std::vector<int32_t> rounds;
        int healed;
    };
    std::vector<int32_t> gapsThenNew = {465, 1000};
    gapsThenNew.insert(gapsThenNew.end(), {1991, 1992, 1993, 1994, 1995});
    DrawTable lowAndHigh = syntheticDraws(1, 100);
    lowAndHigh.push_back(syntheticDraws(470, 470).front());
    const std::vector<Case> cases = {
        {"empty table", {}, 2000, span(461, 860), 0},
        {"five new", syntheticDraws(1, 1990), 1995, span(1991, 1995), 0},
        {"up to date", syntheticDraws(1, 1995), 1995, {}, 0},
        {"index behind the table", syntheticDraws(1, 1995), 1990, {}, 0},
        {"gaps first", without(syntheticDraws(1, 1990), {465, 1000, 300}), 1995, gapsThenNew, 2},
        {"gaps only from 461", lowAndHigh, 470, span(461, 469), 9},
        {"a long gap fills the batch", without(syntheticDraws(1, 1990), span(500, 999)), 1995, span(500, 899), 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportPlan plan = planImport(c.table, c.latest);
        EXPECT_EQ(plan.rounds, c.rounds);
        EXPECT_EQ(plan.healed, c.healed);
    }
}

} // namespace
} // namespace sorabito
