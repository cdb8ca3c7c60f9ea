/*
 * Checks what an import leaves in memory, on disk and in its message when it is cancelled, cannot
 * save, or finds the database file unreadable or changed by another program. The in-memory table
 * and the file are set up separately, so a test can let them differ. Cancel points and request
 * hooks have to be in place before run(), which does the whole import in one call; the outcome,
 * the recorded host calls and the file are compared afterwards.
 */
#include "import/ResultImportFixture.h"
#include "support/FileSizeLimit.h"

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

TEST_F(ResultImportTest, CancelKeepsWhatArrivedAndCountsTheRestAsFailures) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    serveIndex(1995);
    serveRounds(1991, 1995);
    // The host refuses the step whose done count is 2: 1991 starts at 0 and 1992 at 1, so the
    // import stops before 1993.
    host.cancelBefore = 2;

    const ImportOutcome outcome = run();

    EXPECT_EQ(outcome.status, ImportStatus::Imported);
    EXPECT_EQ(outcome.imported, (std::vector<int32_t>{1991, 1992}));
    EXPECT_EQ(outcome.failed, (std::vector<int32_t>{1993, 1994, 1995}));
    // The index file and rounds 1991 and 1992; a cancelled round is listed as failed without being
    // requested.
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_EQ(host.messages.at(0).text,
              "第1991回〜第1992回の当せんデータを取り込みました (2 回分)。最新は第1992回です。\n3 回分は取得"
              "できませんでした。もう一度「データ取り込み」を押すと続きを取得します。\n  第1993回: 中止しました\n"
              "  第1994回: 中止しました\n  第1995回: 中止しました");
    // The host records a step before answering it, so the refused step for round 1993 is the third
    // entry.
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
    // Round 1991 fails and still counts as done, so the cancel comes at the second round with
    // nothing fetched. That makes the outcome Cancelled, where the test above, with two rounds in
    // hand, ends as Imported.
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
    serveIndex(1991);
    serveRounds(1991, 1991);

    // The lambda ends the limit's lifetime as soon as run() returns, before the checks below read
    // the database back.
    const ImportOutcome outcome = [&] {
        test::FileSizeLimit full(64 * 1024); // the database (about 100 kB) no longer fits; a round file does
        return run();
    }();

    EXPECT_FALSE(outcome.saved);
    // Nothing was saved, so the report does not say the rounds were taken.
    EXPECT_EQ(host.messages.at(0).text,
              "第1991回の当せんデータ (1 回分) を取得しましたが、保存できませんでした。\n\n注意: "
              "Loto6data_all.csv への保存に失敗しました。書き込みできるフォルダに置いてください。\n"
              "理由: ファイルの大きさの上限を超えました");
    // A failed write still leaves the fetched round in the table, so memory is one round ahead of
    // the file here.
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
    EXPECT_EQ(host.messages[0].text,
              databaseUnreadableMessage() + "\n理由: 通常のファイルではありません (フォルダ・FIFO・デバイスなど)");
    EXPECT_NE(host.messages[0].text.find("Loto6data_all.csv"), std::string::npos);
    EXPECT_EQ(host.messages[0].icon, ImportIcon::Warning);
    // The database is read before the index is requested, so an unreadable one ends the import
    // without any download or question.
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("Loto6data_all.csv")));
    EXPECT_TRUE(table.empty());
}

// The other front end saves rounds before and during this import: none of them is lost.
TEST_F(ResultImportTest, RoundsSavedByAnotherProgramAreKept) {
    // Memory ends at 1985 and the file at 1990. The question below starts at 1991, which shows
    // that the plan follows the file and not the older table.
    table = syntheticDraws(1, 1985); // loaded before the other program imported up to 1990
    saveDatabase(syntheticDraws(1, 1990));
    serveIndex(1993);
    serveRounds(1991, 1993);
    // Rewrites the file in the middle of the downloads, after the question was answered. Round
    // 2000 lies outside the imported span and was in neither the table nor the earlier file, so it
    // survives only if the save merges with the file as it is by then.
    server.onRequest([&](const test::SeenRequest& seen) {
        if (seen.target == roundPath(1992)) {
            DrawTable theirs = syntheticDraws(1, 1990);
            theirs.push_back(syntheticDraws(2000, 2000).front());
            test::seedDrawFile(request.databaseFile, theirs);
        }
    });

    const ImportOutcome outcome = run();

    EXPECT_EQ(host.questions.at(0),
              "みずほ銀行のサイトから第1991回〜第1993回 (3 回分) の当せんデータを取り込みます。\nよろしいですか?");
    EXPECT_EQ(outcome.imported, span(1991, 1993));
    std::vector<int32_t> expected = span(1, 1993);
    // The other program's round joins the table as well, and the gap from 1994 to 1999 stays open.
    expected.push_back(2000);
    EXPECT_EQ(roundsOf(table), expected);
    const ReadResult<DrawTable> onDisk = readDrawFile(request.databaseFile);
    ASSERT_TRUE(onDisk);
    // Compares whole records, so a draw altered by the merge would show even where the round
    // numbers agree.
    EXPECT_EQ(*onDisk, table);
}

TEST_F(ResultImportTest, DatabaseTurningUnreadableDuringTheImportIsNotWrittenOver) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    serveIndex(1992);
    serveRounds(1991, 1992);
    server.onRequest([&](const test::SeenRequest& seen) {
        if (seen.target == roundPath(1992)) {
            // The file has to go first, since a directory cannot be created under a name that is
            // taken. The database was readable when the import began, so only the save meets the
            // directory.
            std::filesystem::remove(folder.file("Loto6data_all.csv"));
            std::filesystem::create_directory(folder.file("Loto6data_all.csv"));
        }
    });

    const ImportOutcome outcome = run();

    // The status tells that rounds were fetched and saved tells whether they reached the disk, so
    // a caller has to look at both.
    EXPECT_EQ(outcome.status, ImportStatus::Imported);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(host.messages.at(0).text,
              "第1991回〜第1992回の当せんデータ (2 回分) を取得しましたが、保存できませんでした。\n\n" +
                  databaseUnreadableMessage() + "\n理由: 通常のファイルではありません (フォルダ・FIFO・デバイスなど)");
    EXPECT_EQ(table.back().round, 1992);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("Loto6data_all.csv")));
    expectNoTemporaryFile();
}

} // namespace
} // namespace sorabito
