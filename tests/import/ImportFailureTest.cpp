/*
 * Runs the whole import against a local HTTP server, mostly where something goes wrong: no usable
 * index, no round file, or a file for another round. A test prepares the table, the server's
 * answers and the settings, calls run(), then checks the outcome, the messages the host received
 * and what became of the table or the settings. The failure tests also compare the database bytes
 * from before and after, since a failed import must leave the saved draws as they were.
 */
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

// The index gives no latest round: the index message, nothing asked, nothing changed.
TEST_F(ResultImportTest, IndexFailuresStopWithTheIndexMessage) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    const std::string before = databaseBytes();
    // The server lives only inside this lambda, so its port was valid a moment ago but has no
    // listener when the import tries it.
    const int closedPort = [] {
        LocalHttpServer gone;
        return gone.port();
    }();
    struct Case {
        std::string name;
        std::string address;
        std::string reason; // the cause the message names
    };
    // The expected reasons separate the stages: no connection, an HTTP error for a path that is
    // not served, a file that arrives but lists no round, a transfer that stalls, and an address
    // refused for its scheme.
    const std::vector<Case> cases = {
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/loto6.csv", "サイトに接続できませんでした"},
        {"not found", server.url("/missing.csv"), "サイトの応答が HTTP 404 でした"},
        {"no round listed", server.url("/garbage.csv"), "一覧ファイルに回号がありませんでした"},
        {"stalls", server.url("/stall.csv"), "サイトからの受信が途中で止まりました"},
        {"file scheme", "file://" + folder.file("Loto6data_all.csv"),
         "アドレスが http:// または https:// で始まっていません"},
        {"other scheme", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/loto6.csv",
         "アドレスが http:// または https:// で始まっていません"},
    };
    server.serve("/garbage.csv", answer(200, "A52\r\nno rounds here\r\n"));
    server.serve("/stall.csv", stalling(officialIndexFile(1995), 0));
    for (const auto& [name, address, reason] : cases) {
        SCOPED_TRACE(name);
        writeSettings(address, server.url("/A102{round}.CSV"));
        // The host is shared by the cases, so the messages of the previous case must go before
        // exactly one is expected.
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
    // Checked once after the loop, because the cases share the table and none may add to it.
    EXPECT_EQ(table.size(), 1990u);
}

TEST_F(ResultImportTest, EveryRoundFailingLeavesTableAndFileAlone) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    const std::string before = databaseBytes();
    // The index announces 1993 while the table ends at 1990, so three rounds are wanted. No round
    // file is served, and each request gets a 404.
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
    // The table ends at 2155 and the latest round listed is 2158, so 2156, 2157 and 2158 are
    // requested. The round inside the file is compared with the one asked for, which lets the
    // answer through for 2158 and refuses it for the other two.
    table = syntheticDraws(1, 2155);
    saveDatabase(table);
    server.serve("/loto6.csv", answer(200, readBytes(kRealDir + "list-loto6.csv")));
    server.serve("/fixed.csv", answer(200, readBytes(kRealDir + "A1022158.CSV")));
    writeSettings(server.url("/loto6.csv"), server.url("/fixed.csv"));

    const ImportOutcome outcome = run();

    EXPECT_EQ(outcome.imported, (std::vector<int32_t>{2158}));
    EXPECT_EQ(outcome.failed, (std::vector<int32_t>{2156, 2157}));
    EXPECT_EQ(host.messages.at(0).text,
              "第2158回の当せんデータを取り込みました (1 回分)。最新は第2158回です。\n2 回分は取得できません"
              "でした。もう一度「データ取り込み」を押すと続きを取得します。\n  第2156回: 別の回 (第2158回) の"
              "ファイルでした\n  第2157回: 別の回 (第2158回) のファイルでした");
    // One row is added to 2155. The table now jumps from 2155 to 2158, so its size and its last
    // round no longer agree, and code must not derive one from the other.
    EXPECT_EQ(table.size(), 2156u);
    EXPECT_EQ(table.back().round, 2158);
    const auto requests = server.requests();
    // One request for the index and three for rounds; the loop below starts at 1 to pass over the
    // index.
    ASSERT_EQ(requests.size(), 4u);
    for (size_t i = 1; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].target, "/fixed.csv");
}

TEST_F(ResultImportTest, IndexAddressWithAQueryGetsASecondQuestionMark) {
    // The import appends a question mark and digits to the index address even when it already
    // holds a query, so the request reads like /loto6.csv?game=6?123.
    writeSettings(server.url("/loto6.csv?game=6"), server.url("/A102{round}.CSV"));
    serveIndex(100); // below the first importable round: nothing to fetch

    run();

    // A single request shows that no round was asked for, and it makes the access to the first
    // request valid.
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(std::regex_match(server.requests()[0].target, std::regex(R"(/loto6\.csv\?game=6\?[0-9]+)")))
        << server.requests()[0].target;
    EXPECT_EQ(host.messages.at(0).text, "当せんデータは最新です (取り込める回はまだありません)。");
}

TEST_F(ResultImportTest, EmptyOrBlankAddressKeysUseTheDefaultAndStoreIt) {
    // One key holds spaces and the other nothing; both count as unset. The defaults come from the
    // request, which lets the test point them at its own server.
    writeBytes(folder.file("SorabitoL6.ini"), "[Download]\r\nLoto6IndexUrl=   \r\nLoto6RoundUrl=\r\n");
    request.defaultIndexUrl = server.url("/default/loto6.csv");
    request.defaultRoundUrl = server.url("/default/A102{round}.CSV");
    server.serve("/default/loto6.csv", answer(200, officialIndexFile(462)));
    // Starting without draws, the import begins at round 461, so an index that ends at 462 needs
    // just these two files.
    for (int32_t r = 461; r <= 462; ++r)
        server.serve("/default" + roundPath(r), answer(200, officialRoundFile(r)));

    const ImportOutcome outcome = run();

    EXPECT_EQ(outcome.imported, (std::vector<int32_t>{461, 462}));
    const std::string ini = folder.file("SorabitoL6.ini");
    // The fallback passed here is empty, so a key that was not written back would fail the
    // comparison. The round address is stored with its {round} placeholder still in place.
    EXPECT_EQ(readIniString(ini, "Download", "Loto6IndexUrl", ""), request.defaultIndexUrl);
    EXPECT_EQ(readIniString(ini, "Download", "Loto6RoundUrl", ""), request.defaultRoundUrl);
}

} // namespace
} // namespace sorabito
