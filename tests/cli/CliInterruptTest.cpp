#include "CliRunner.h"
#include "base/IniFile.h"
#include "import/ImportFixtures.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>

namespace sorabito::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A folder with rounds 1 to 1990 whose settings point at a local site listing round 1992, whose round files
// trickle in a byte at a time.
class CliInterruptTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string ini = folder.dir + "SorabitoL6.ini";
        writeIniString(ini, "Download", "Loto6IndexUrl", server.url("/loto6.csv"));
        writeIniString(ini, "Download", "Loto6RoundUrl", server.url("/round{round}.csv"));
        server.serve("/loto6.csv", answer(200, officialIndexFile(1992)));
        before = readBytes(folder.dir + "Loto6data_all.csv");
    }

    LocalHttpServer server;
    CliFolder folder{syntheticDraws(1, 1990)};
    std::string before;
};

// Ctrl+C while a round is being received stops that download at once, not after it.
TEST_F(CliInterruptTest, CtrlCStopsTheDownloadInProgress) {
    for (int32_t r : {1991, 1992})
        server.serve("/round" + std::to_string(r) + ".csv", trickling(officialRoundFile(r), 200ms));
    std::atomic<bool> roundAsked{false};
    server.onRequest([&](const SeenRequest& seen) {
        if (seen.target.rfind("/round", 0) == 0)
            roundAsked = true;
    });
    const std::string outPath = folder.work.file("stdout.txt");
    const std::string errPath = folder.work.file("stderr.txt");
    const pid_t pid = fork();
    if (pid == 0) {
        const int outFd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(outFd, 1);
        dup2(errFd, 2);
        const char* argv[] = {SORABITO_CLI_PATH, "--dir", folder.dir.c_str(), "import", "--yes", "--json", nullptr};
        execv(SORABITO_CLI_PATH, const_cast<char**>(argv));
        _exit(127);
    }
    const auto waitFrom = Clock::now();
    while (!roundAsked && Clock::now() - waitFrom < 10s)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(roundAsked);
    std::this_thread::sleep_for(300ms); // a few bytes have arrived
    const auto interrupted = Clock::now();
    ::kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);

    EXPECT_LT(Clock::now() - interrupted, 1s);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const auto json = nlohmann::json::parse(readBytes(outPath));
    EXPECT_EQ(json["imported"], nlohmann::json::array());
    EXPECT_EQ(json["failed"], nlohmann::json({1991, 1992}));
    EXPECT_EQ(json["failures"][0]["reason"], "中止しました");
    EXPECT_EQ(json["message"], "取り込みを中止しました。当せんデータは変わっていません。");
    EXPECT_TRUE(readBytes(folder.dir + "Loto6data_all.csv") == before);
}

// Another program keeps the folder locked past the wait: the rounds are not saved, the tool says why and
// fails, and the database is as it was.
TEST_F(CliInterruptTest, LockHeldPastTheWaitRefusesTheImport) {
    for (int32_t r : {1991, 1992})
        server.serve("/round" + std::to_string(r) + ".csv", answer(200, officialRoundFile(r)));
    const int other = ::open(folder.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    const CliResult result = folder.run({"import", "--yes"});
    ::close(other);

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("ほかのプログラムがデータを書き込み中です。"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
    EXPECT_TRUE(readBytes(folder.dir + "Loto6data_all.csv") == before);

    const CliResult again = folder.run({"import", "--yes"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(readBytes(folder.dir + "Loto6data_all.csv") == formatDrawFile(syntheticDraws(1, 1992)));
}

// A prediction recorded while another program keeps the folder locked past the wait: the tickets are shown,
// the record is refused with the reason and exit status 1, and the history file is as it was.
TEST(CliLock, RecordRefusedWhileAnotherProgramWrites) {
    CliFolder folder{pricedDrawTable(200, 7)};
    const CliResult first = folder.run({"predict", "--seed", "3", "--record"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string history = readBytes(folder.dir + "SorabitoL6_history.csv");
    const int other = ::open(folder.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    const CliResult refused = folder.run({"predict", "--seed", "4", "--record"});
    ::close(other);

    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("ほかのプログラムがデータを書き込み中です。予想履歴は変えていません"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(refused.out.empty()); // the tickets themselves were shown
    EXPECT_TRUE(readBytes(folder.dir + "SorabitoL6_history.csv") == history);
}

// A FIFO, an endless device or a huge sparse file given as a round file: refused within a second, with the
// cause, and without reading it into memory.
TEST(CliFiles, NonRegularAndHugeInputFilesAreRefusedAtOnce) {
    CliFolder folder{syntheticDraws(1, 10)};
    const std::string fifo = folder.work.file("fifo.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = folder.work.file("huge.csv");
    {
        const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_EQ(::ftruncate(fd, int64_t{2} * 1024 * 1024 * 1024), 0);
        ::close(fd);
    }
    const std::pair<std::string, std::string> cases[] = {
        {fifo, "通常のファイルではありません"},
        {"/dev/zero", "通常のファイルではありません"},
        {sparse, "ファイルが大きすぎます (上限 1 MB)"},
    };
    for (const auto& [path, cause] : cases) {
        SCOPED_TRACE(path);
        const auto started = Clock::now();
        const CliResult result = folder.run({"parse-round", path});
        EXPECT_LT(Clock::now() - started, 1s);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find(cause), std::string::npos) << result.err;
    }
}

} // namespace
} // namespace sorabito::test
