#include "ImportTestFixture.h"
#include "data/DrawDatabaseFile.h"
#include "data/OfficialFiles.h"
#include "import/ImportMessages.h"
#include "platform/IniFile.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace sorabito {
namespace {

TEST_F(ResultImportTest, RealFilesArriveOverOneConnectionAndAreSaved) {
    table = syntheticDraws(1, 2156);
    saveDatabase(table);
    server.serve("/loto6.csv", answer(200, readBytes(kRealDir + "list-loto6.csv")));
    server.serve("/A1022157.CSV", answer(200, readBytes(kRealDir + "A1022157.CSV")));
    server.serve("/A1022158.CSV", answer(200, readBytes(kRealDir + "A1022158.CSV")));

    const ImportOutcome outcome = run();

    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0],
              "みずほ銀行のサイトから第2157回〜第2158回 (2回分) の当せんデータを取り込みます。\nよろしいですか?");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "第2157回〜第2158回の当せんデータを取り込みました (2回分)。最新は第2158回です。");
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
              "みずほ銀行のサイトから第461回〜第860回 (400回分) の当せんデータを取り込みます。\nよろしいですか?");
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
        "回の当せんデータを取り込みました (4回分)。最新は第" + std::to_string(arrived.back()) +
        "回です。\n1回分は取得できませんでした。もう一度「データ取り込み」を押すと続きを取得します。" + "\n  第" +
        std::to_string(bad.round) + "回: ";
    EXPECT_EQ(host.messages[0].text.substr(0, report.size()), report) << host.messages[0].text;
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
    const std::string range = "第" + std::to_string(bad.round) + "回〜第" + std::to_string(bad.round) + "回 (1回分)";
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

// The index gives no latest round: the index message, nothing asked, nothing changed.
TEST_F(ResultImportTest, IndexFailuresStopWithTheIndexMessage) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    const std::string before = databaseBytes();
    const int closedPort = [] {
        LocalHttpServer gone;
        return gone.port();
    }();
    struct Case {
        std::string name;
        std::string address;
        std::string reason; // the cause the message names
    };
    const std::vector<Case> cases = {
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/loto6.csv", "サイトに接続できませんでした"},
        {"not found", server.url("/missing.csv"), "サイトの応答が HTTP 404 でした"},
        {"no round listed", server.url("/garbage.csv"), "一覧ファイルに回号がありませんでした"},
        {"stalls", server.url("/stall.csv"), "サイトからの受信が途中で止まりました"},
        {"file scheme", "file://" + folder.file("Loto6data_all.csv"), "サイトに接続できませんでした"},
        {"other scheme", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/loto6.csv",
         "サイトに接続できませんでした"},
    };
    server.serve("/garbage.csv", answer(200, "A52\r\nno rounds here\r\n"));
    server.serve("/stall.csv", stalling(officialIndexFile(1995), 0));
    for (const auto& [name, address, reason] : cases) {
        SCOPED_TRACE(name);
        writeSettings(address, server.url("/A102{round}.CSV"));
        host.messages.clear();

        const ImportOutcome outcome = run();

        EXPECT_EQ(outcome.status, ImportStatus::IndexFailed);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, "みずほ銀行のサイトから最新回を取得できませんでした。\nインターネット接続と "
                                         "SorabitoL6.ini の Loto6IndexUrl を確認してください。\n(" +
                                             reason + ")");
        EXPECT_EQ(host.messages[0].icon, ImportIcon::Warning);
        EXPECT_TRUE(host.questions.empty());
        EXPECT_TRUE(databaseBytes() == before);
        expectNoTemporaryFile();
    }
    EXPECT_EQ(table.size(), 1990u);
}

TEST_F(ResultImportTest, EveryRoundFailingLeavesTableAndFileAlone) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    const std::string before = databaseBytes();
    serveIndex(1993);

    const ImportOutcome outcome = run();

    EXPECT_EQ(outcome.status, ImportStatus::NothingFetched);
    EXPECT_EQ(outcome.failed, span(1991, 1993));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "当せんデータを取得できませんでした。\nインターネット接続と SorabitoL6.ini の "
                                     "Loto6RoundUrl を確認してください。\n(サイトの応答が HTTP 404 でした)");
    EXPECT_EQ(host.messages[0].icon, ImportIcon::Warning);
    EXPECT_EQ(table.size(), 1990u);
    EXPECT_TRUE(databaseBytes() == before);
}

// Every round gets the same file, which names round 2158: only the round it names takes it.
TEST_F(ResultImportTest, TemplateWithoutPlaceholderFetchesOneAddressForEveryRound) {
    table = syntheticDraws(1, 2155);
    saveDatabase(table);
    server.serve("/loto6.csv", answer(200, readBytes(kRealDir + "list-loto6.csv")));
    server.serve("/fixed.csv", answer(200, readBytes(kRealDir + "A1022158.CSV")));
    writeSettings(server.url("/loto6.csv"), server.url("/fixed.csv"));

    const ImportOutcome outcome = run();

    EXPECT_EQ(outcome.imported, (std::vector<int32_t>{2158}));
    EXPECT_EQ(outcome.failed, (std::vector<int32_t>{2156, 2157}));
    EXPECT_EQ(host.messages.at(0).text,
              "第2158回〜第2158回の当せんデータを取り込みました (1回分)。最新は第2158回です。\n2回分は取得できません"
              "でした。もう一度「データ取り込み」を押すと続きを取得します。\n  第2156回: 別の回 (第2158回) の"
              "ファイルでした\n  第2157回: 別の回 (第2158回) のファイルでした");
    EXPECT_EQ(table.size(), 2156u);
    EXPECT_EQ(table.back().round, 2158);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    for (size_t i = 1; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].target, "/fixed.csv");
}

TEST_F(ResultImportTest, IndexAddressWithAQueryGetsASecondQuestionMark) {
    writeSettings(server.url("/loto6.csv?game=6"), server.url("/A102{round}.CSV"));
    serveIndex(100); // below the first importable round: nothing to fetch

    run();

    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(std::regex_match(server.requests()[0].target, std::regex(R"(/loto6\.csv\?game=6\?[0-9]+)")))
        << server.requests()[0].target;
    EXPECT_EQ(host.messages.at(0).text, "当せんデータは最新です (取り込める回はまだありません)。");
}

TEST_F(ResultImportTest, EmptyOrBlankAddressKeysUseTheDefaultAndStoreIt) {
    writeBytes(folder.file("SorabitoL6.ini"), "[Download]\r\nLoto6IndexUrl=   \r\nLoto6RoundUrl=\r\n");
    request.defaultIndexUrl = server.url("/default/loto6.csv");
    request.defaultRoundUrl = server.url("/default/A102{round}.CSV");
    server.serve("/default/loto6.csv", answer(200, officialIndexFile(462)));
    for (int32_t r = 461; r <= 462; ++r)
        server.serve("/default" + roundPath(r), answer(200, officialRoundFile(r)));

    const ImportOutcome outcome = run();

    EXPECT_EQ(outcome.imported, (std::vector<int32_t>{461, 462}));
    const std::string ini = folder.file("SorabitoL6.ini");
    EXPECT_EQ(readIniString(ini, "Download", "Loto6IndexUrl", ""), request.defaultIndexUrl);
    EXPECT_EQ(readIniString(ini, "Download", "Loto6RoundUrl", ""), request.defaultRoundUrl);
}

TEST_F(ResultImportTest, CancelKeepsWhatArrivedAndCountsTheRestAsFailures) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    serveIndex(1995);
    serveRounds(1991, 1995);
    host.cancelBefore = 2;

    const ImportOutcome outcome = run();

    EXPECT_EQ(outcome.status, ImportStatus::Imported);
    EXPECT_EQ(outcome.imported, (std::vector<int32_t>{1991, 1992}));
    EXPECT_EQ(outcome.failed, (std::vector<int32_t>{1993, 1994, 1995}));
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_EQ(host.messages.at(0).text,
              "第1991回〜第1992回の当せんデータを取り込みました (2回分)。最新は第1992回です。\n3回分は取得"
              "できませんでした。もう一度「データ取り込み」を押すと続きを取得します。\n  第1993回: 中止しました\n"
              "  第1994回: 中止しました\n  第1995回: 中止しました");
    ASSERT_EQ(host.progress.size(), 3u);
    EXPECT_EQ(host.progress[1].round, 1992);
    EXPECT_EQ(host.progress[1].done, 1);
    EXPECT_EQ(host.progress[1].count, 5);
    EXPECT_EQ(roundsOf(table), span(1, 1992));
    EXPECT_TRUE(databaseBytes() == formatDrawFile(table));
}

TEST_F(ResultImportTest, CancelBeforeAnythingArrivedChangesNothing) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    const std::string before = databaseBytes();
    serveIndex(1995);
    server.serve(roundPath(1991), answer(404, ""));
    host.cancelBefore = 1;

    const ImportOutcome outcome = run();

    EXPECT_EQ(outcome.status, ImportStatus::Cancelled);
    EXPECT_EQ(host.messages.at(0).text, "取り込みを中止しました。当せんデータは変わっていません。");
    EXPECT_TRUE(databaseBytes() == before);
}

TEST_F(ResultImportTest, FailedSaveKeepsTheRoundsInMemoryAndTheOldFile) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    const std::string before = databaseBytes();
    std::filesystem::create_directory(folder.file("Loto6data_all.csv.tmp")); // the save cannot write its file
    serveIndex(1991);
    serveRounds(1991, 1991);

    const ImportOutcome outcome = run();

    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(host.messages.at(0).text,
              "第1991回〜第1991回の当せんデータを取り込みました (1回分)。最新は第1991回です。\n\n注意: "
              "Loto6data_all.csv への保存に失敗しました。書き込みできるフォルダに置いてください。");
    EXPECT_EQ(table.back().round, 1991);
    EXPECT_TRUE(databaseBytes() == before);
}

TEST_F(ResultImportTest, UnreadableDatabaseIsNeverWrittenOver) {
    std::filesystem::create_directory(folder.file("Loto6data_all.csv")); // exists, but cannot be read as a file
    serveIndex(2000);
    serveRounds(461, 470);

    const ImportOutcome outcome = run();

    EXPECT_EQ(outcome.status, ImportStatus::DatabaseUnreadable);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, databaseUnreadableMessage());
    EXPECT_NE(host.messages[0].text.find("Loto6data_all.csv"), std::string::npos);
    EXPECT_EQ(host.messages[0].icon, ImportIcon::Warning);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("Loto6data_all.csv")));
    EXPECT_TRUE(table.empty());
}

// The other front end saves rounds before and during this import: none of them is lost.
TEST_F(ResultImportTest, RoundsSavedByAnotherProgramAreKept) {
    table = syntheticDraws(1, 1985); // loaded before the other program imported up to 1990
    saveDatabase(syntheticDraws(1, 1990));
    serveIndex(1993);
    serveRounds(1991, 1993);
    server.onRequest([&](const test::SeenRequest& seen) {
        if (seen.target == roundPath(1992)) {
            DrawTable theirs = syntheticDraws(1, 1990);
            theirs.push_back(syntheticDraws(2000, 2000).front());
            saveDrawDatabase(folder.folder(), theirs);
        }
    });

    const ImportOutcome outcome = run();

    EXPECT_EQ(host.questions.at(0),
              "みずほ銀行のサイトから第1991回〜第1993回 (3回分) の当せんデータを取り込みます。\nよろしいですか?");
    EXPECT_EQ(outcome.imported, span(1991, 1993));
    std::vector<int32_t> expected = span(1, 1993);
    expected.push_back(2000);
    EXPECT_EQ(roundsOf(table), expected);
    DrawTable onDisk;
    ASSERT_EQ(loadDrawDatabaseFile(folder.folder(), onDisk), ReadStatus::Ok);
    EXPECT_EQ(onDisk, table);
}

TEST_F(ResultImportTest, DatabaseTurningUnreadableDuringTheImportIsNotWrittenOver) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    serveIndex(1992);
    serveRounds(1991, 1992);
    server.onRequest([&](const test::SeenRequest& seen) {
        if (seen.target == roundPath(1992)) {
            std::filesystem::remove(folder.file("Loto6data_all.csv"));
            std::filesystem::create_directory(folder.file("Loto6data_all.csv"));
        }
    });

    const ImportOutcome outcome = run();

    EXPECT_EQ(outcome.status, ImportStatus::Imported);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(host.messages.at(0).text,
              "第1991回〜第1992回の当せんデータを取り込みました (2回分)。最新は第1992回です。\n\n" +
                  databaseUnreadableMessage());
    EXPECT_EQ(table.back().round, 1992);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("Loto6data_all.csv")));
    expectNoTemporaryFile();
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
