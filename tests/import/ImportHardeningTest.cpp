#include "import/ResultImportFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace sorabito::test {
namespace {

using Clock = std::chrono::steady_clock;

// Every round asked for is in exactly one of the two lists.
void expectEveryRoundOnce(const ImportOutcome& outcome, const std::vector<int32_t>& asked) {
    std::vector<int32_t> all = outcome.imported;
    all.insert(all.end(), outcome.failed.begin(), outcome.failed.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, asked);
    ASSERT_EQ(outcome.reasons.size(), outcome.failed.size());
    for (size_t i = 0; i < outcome.failed.size(); ++i)
        EXPECT_EQ(outcome.reasons[i].round, outcome.failed[i]);
}

// Files naming another round than the one asked for: one that is held (its stored draw differs) and one far
// beyond the site's newest round.
TEST_F(ResultImportTest, FilesForAnotherRoundAreRefusedAndChangeNothing) {
    table = syntheticDraws(1, 1990);
    table[1984].numbers = {1, 2, 3, 4, 5, 6}; // the held round 1985 as stored, unlike the site's file for it
    saveDatabase(table);
    const DrawRecord held = table[1984];
    serveIndex(1995);
    serveRounds(1991, 1995);
    server.serve(roundPath(1992), answer(200, officialRoundFile(1985)));
    server.serve(roundPath(1994), answer(200, officialRoundFile(999999)));

    const ImportOutcome outcome = run();

    EXPECT_EQ(outcome.status, ImportStatus::Imported);
    EXPECT_EQ(outcome.imported, (std::vector<int32_t>{1991, 1993, 1995}));
    EXPECT_EQ(outcome.failed, (std::vector<int32_t>{1992, 1994}));
    EXPECT_EQ(outcome.reasons.at(0).reason, "別の回 (第1985回) のファイルでした");
    EXPECT_EQ(outcome.reasons.at(1).reason, "別の回 (第999999回) のファイルでした");
    expectEveryRoundOnce(outcome, span(1991, 1995));
    EXPECT_EQ(outcome.latestRound, 1995);
    EXPECT_TRUE(table[1984] == held);
    std::vector<int32_t> expected = span(1, 1991);
    expected.insert(expected.end(), {1993, 1995});
    EXPECT_EQ(roundsOf(table), expected);
    EXPECT_TRUE(databaseBytes() == formatDrawFile(table));
    EXPECT_NE(host.messages.at(0).text.find("(3 回分)。最新は第1995回です。\n2 回分は取得できませんでした。"),
              std::string::npos)
        << host.messages.at(0).text;
}

TEST_F(ResultImportTest, OnlyWrongRoundFilesLeaveTheDatabaseUntouched) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    const std::string before = databaseBytes();
    serveIndex(1991);
    server.serve(roundPath(1991), answer(200, officialRoundFile(999999)));

    const ImportOutcome outcome = run();

    EXPECT_EQ(outcome.status, ImportStatus::NothingFetched);
    EXPECT_EQ(outcome.failed, std::vector<int32_t>{1991});
    EXPECT_TRUE(outcome.imported.empty());
    EXPECT_EQ(host.messages.at(0).text, nothingFetchedMessage(wrongRoundReason(999999)));
    EXPECT_EQ(table.back().round, 1990);
    EXPECT_TRUE(databaseBytes() == before);
}

// Another program keeps the folder locked past the wait: nothing is written, and the desktop program's retry
// saves once the lock is free.
TEST_F(ResultImportTest, LockHeldPastTheWaitRefusesTheSaveAndLosesNothing) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    const std::string before = databaseBytes();
    serveIndex(1992);
    serveRounds(1991, 1992);
    request.lockWait = std::chrono::milliseconds(300);
    int other = ::open(folder.folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    const auto started = Clock::now();
    const ImportOutcome refused = run();

    EXPECT_EQ(refused.status, ImportStatus::Busy);
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(host.busyQuestions, std::vector<std::string>{busyQuestion()});
    EXPECT_EQ(host.messages.back().text, busyMessage());
    EXPECT_EQ(host.messages.back().icon, ImportIcon::Warning);
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(databaseBytes() == before);
    EXPECT_EQ(table.back().round, 1990); // nothing merged that the file does not hold
    expectNoTemporaryFile();

    // Asked again, the user tries once more after the other program let go.
    host.retryAnswers = {true};
    host.beforeRetry = [&] { ::close(other), other = -1; };
    const ImportOutcome retried = run();
    EXPECT_EQ(retried.status, ImportStatus::Imported);
    EXPECT_TRUE(retried.saved);
    EXPECT_EQ(host.busyQuestions.size(), 2u);
    EXPECT_TRUE(databaseBytes() == formatDrawFile(syntheticDraws(1, 1992)));
    if (other >= 0)
        ::close(other);
}

// A server that sends a byte now and then never stalls; the overall deadline and the cancel button still end
// the import within a second, in the middle of the download.
TEST_F(ResultImportTest, TricklingServerIsCutByTheDeadlineAndByCancel) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    const std::string before = databaseBytes();
    serveIndex(1995);
    for (int32_t r = 1991; r <= 1995; ++r)
        server.serve(roundPath(r), test::trickling(officialRoundFile(r), std::chrono::milliseconds(200)));
    request.limits.stallTimeout = std::chrono::milliseconds(30000);

    request.deadline = std::chrono::milliseconds(1000);
    auto started = Clock::now();
    const ImportOutcome late = run();
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(2000));
    EXPECT_EQ(late.status, ImportStatus::NothingFetched);
    EXPECT_EQ(late.failed, span(1991, 1995));
    EXPECT_EQ(late.reasons.back().reason, "取り込みの制限時間 (1秒) を過ぎました");
    EXPECT_TRUE(databaseBytes() == before);

    request.deadline = kImportDeadline;
    host.messages.clear();
    const auto cancelAt = Clock::now() + std::chrono::milliseconds(300);
    host.cancelNow = [cancelAt] { return Clock::now() >= cancelAt; };
    started = Clock::now();
    const ImportOutcome cancelled = run();
    EXPECT_LT(Clock::now() - cancelAt, std::chrono::seconds(1));
    EXPECT_EQ(cancelled.status, ImportStatus::Cancelled);
    EXPECT_EQ(cancelled.failed, span(1991, 1995));
    EXPECT_EQ(host.messages.at(0).text, cancelledMessage());
    EXPECT_TRUE(databaseBytes() == before);
    expectNoTemporaryFile();
}

// The downloads' temporary file cannot be written (a full disk): the message says so, not "check the
// Internet connection".
TEST_F(ResultImportTest, FullDiskIsReportedAsSuch) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    const std::string before = databaseBytes();
    serveIndex(1991);
    serveRounds(1991, 1991);
    // Every write of a download's body fails as on a full disk.
    request.fetch = [download = downloaderFetch()](const DownloadRequest& r) {
        DownloadRequest full = r;
        full.openBodyFile = [] { return ::open("/dev/full", O_RDWR | O_CLOEXEC); };
        return download(full);
    };

    const ImportOutcome outcome = run();

    EXPECT_EQ(outcome.status, ImportStatus::IndexFailed);
    const std::string text = host.messages.at(0).text;
    EXPECT_EQ(text, "みずほ銀行のサイトから最新回を取得できませんでした。\n一時ファイルを書き込めませんでした "
                    "(ディスクの空き容量が足りません)。");
    EXPECT_EQ(text.find("インターネット接続"), std::string::npos);
    EXPECT_TRUE(databaseBytes() == before);
}

} // namespace
} // namespace sorabito::test
