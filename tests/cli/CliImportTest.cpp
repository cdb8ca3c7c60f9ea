/*
 * Runs the tool's `import` against a local results site and checks the exit status, both output
 * streams and the database bytes. The fixture writes the site's addresses into the folder's
 * settings, which each run of the tool picks up anew, so a test changes the outcome by serving
 * another answer or rewriting a setting between runs. Most runs have no terminal on standard
 * input; the confirmation prompt is reached through a pseudo-terminal instead. Within a test the
 * runs build on each other, since what one import saves decides what the next one has left to
 * fetch.
 */
#include "CliRunner.h"
#include "base/IniFile.h"
#include "import/ImportFixtures.h"
#include "import/ImportMessages.h"
#include "support/FileSizeLimit.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

namespace sorabito::test {
namespace {

// Gives the path a round file is served at, such as /A1021993.CSV for round 1993. It must agree
// with the /A102{round}.CSV setting in SetUp, or the tool would ask for paths that are not served.
std::string roundPath(int32_t round) {
    char path[32];
    std::snprintf(path, sizeof path, "/A102%04d.CSV", round);
    return path;
}

// Runs the tool with its standard input on a terminal (a pseudo-terminal) that the user has typed `typed` on.
CliResult runOnTerminal(const TempFolder& work, const std::vector<std::string>& args, const std::string& typed) {
    // O_NOCTTY keeps the pseudo-terminal from becoming the test process's own controlling
    // terminal.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    // The terminal's other end can be opened only after it has been granted and unlocked.
    grantpt(master);
    unlockpt(master);
    // ptsname may return a static buffer, so the name is copied at once, before the fork.
    const std::string terminal = ptsname(master);
    const std::string outPath = work.file("stdout.txt");
    const std::string errPath = work.file("stderr.txt");
    const pid_t pid = fork();
    if (pid == 0) {
        // A new session starts without a controlling terminal, which detaches the child from the
        // one the tests were started on.
        setsid();
        const int slave = open(terminal.c_str(), O_RDWR);
        const int outFd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(slave, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        // execv takes char* but leaves the strings unchanged, hence the casts. The list must end
        // with a null pointer.
        std::vector<char*> argv{const_cast<char*>(SORABITO_CLI_PATH)};
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(SORABITO_CLI_PATH, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output
        // inherited from the test process, and 127 differs from the 0 and 1 the tests expect.
        _exit(127);
    }
    // The terminal keeps the line until the tool reads it.
    EXPECT_EQ(write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    int status = 0;
    // The master is closed only after this wait: closing it earlier would hang up the terminal
    // while the tool may still be reading its answer. The output files are complete once the tool
    // has ended.
    waitpid(pid, &status, 0);
    close(master);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(outPath), readBytes(errPath)};
}

// A folder holding rounds 1 to 1990 whose settings point at a local results site listing round 1995.
class CliImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string ini = folder.dir + "SorabitoL6.ini";
        writeIniString(ini, "Download", "Loto6IndexUrl", server.url("/loto6.csv"));
        writeIniString(ini, "Download", "Loto6RoundUrl", server.url("/A102{round}.CSV"));
        server.serve("/loto6.csv", answer(200, officialIndexFile(1995)));
        for (int32_t r = 1991; r <= 1995; ++r)
            server.serve(roundPath(r), answer(200, officialRoundFile(r)));
    }
    std::string database() const { return readBytes(folder.dir + "Loto6data_all.csv"); }

    LocalHttpServer server;
    // Rounds 1991 to 1995 are missing, which leaves five files for an import to fetch.
    CliFolder folder{syntheticDraws(1, 1990)};
};

TEST_F(CliImportTest, YesImportsAndReportsAsJson) {
    // Replaces the good answer from SetUp, so one round in the middle of the range fails while
    // those after it must still be imported.
    server.serve(roundPath(1993), answer(404, ""));

    const CliResult result = folder.run({"import", "--yes", "--json"});

    EXPECT_EQ(result.exitCode, 0) << result.err;
    const auto json = result.json();
    EXPECT_EQ(json["first"], 1991);
    EXPECT_EQ(json["last"], 1995);
    EXPECT_EQ(json["imported"], nlohmann::json({1991, 1992, 1994, 1995}));
    EXPECT_EQ(json["failed"], nlohmann::json({1993}));
    EXPECT_EQ(json["latestRound"], 1995);
    EXPECT_EQ(json["saved"], true);
    EXPECT_EQ(json["failures"], nlohmann::json::parse(R"([{"round":1993,"reason":"サイトの応答が HTTP 404 でした"}])"));
    EXPECT_EQ(json["message"], "第1991回〜第1995回の当せんデータを取り込みました (4 回分)。最新は第1995回です。\n"
                               "1 回分は取得できませんでした。もう一度「データ取り込み」を押すと続きを取得します。\n"
                               "  第1993回: サイトの応答が HTTP 404 でした");
    // nlohmann::json sorts its keys, so the order in which the tool wrote them shows only when the
    // raw output is parsed again as ordered_json.
    std::vector<std::string> keys;
    const auto ordered = nlohmann::ordered_json::parse(result.out);
    for (const auto& item : ordered.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"first", "last", "imported", "failed", "failures", "latestRound", "saved",
                                              "message"}));
    DrawTable expected = syntheticDraws(1, 1995);
    std::erase_if(expected, [](const DrawRecord& d) { return d.round == 1993; });
    // Compared with == inside EXPECT_TRUE, so a mismatch does not print two whole databases.
    EXPECT_TRUE(database() == formatDrawFile(expected));
    EXPECT_FALSE(std::filesystem::exists(folder.dir + "_download.tmp"));

    // The round that failed is asked for again, and the table has no gap any more.
    server.serve(roundPath(1993), answer(200, officialRoundFile(1993)));
    const CliResult again = folder.run({"import", "--yes"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "第1993回の当せんデータを取り込みました (1 回分)。最新は第1995回です。\n");
    EXPECT_TRUE(database() == formatDrawFile(syntheticDraws(1, 1995)));

    const CliResult upToDate = folder.run({"import", "--yes"});
    EXPECT_EQ(upToDate.exitCode, 0);
    EXPECT_EQ(upToDate.out, "当せんデータは最新です (第1995回まで取り込み済み)。\n");
    EXPECT_TRUE(upToDate.err.empty());
}

TEST_F(CliImportTest, WithoutYesAsksOnTheTerminalAndRefusesWithoutOne) {
    const std::string before = database();

    const CliResult piped = folder.run({"import"});
    EXPECT_EQ(piped.exitCode, 1);
    EXPECT_EQ(piped.err, "標準入力が端末ではないため、取り込みを確認できません。確認なしで取り込むには --yes "
                         "を付けてください。\n");
    EXPECT_TRUE(piped.out.empty());
    // A full import takes six requests, the index and five round files. A single one shows that
    // the tool stopped before fetching the rounds.
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(database() == before);

    // The question goes to standard error, so standard output still holds nothing but JSON after a
    // refusal.
    const CliResult no = runOnTerminal(folder.work, {"--dir", folder.dir, "import", "--json"}, "n\n");
    EXPECT_EQ(no.exitCode, 1);
    EXPECT_NE(no.err.find("第1991回〜第1995回 (5 回分) の当せんデータを取り込みます。\nよろしいですか? [y/N]: "),
              std::string::npos)
        << no.err;
    EXPECT_EQ(no.json()["message"], "取り込みませんでした。");
    EXPECT_EQ(no.json()["imported"], nlohmann::json::array());
    EXPECT_TRUE(database() == before);

    const CliResult yes = runOnTerminal(folder.work, {"--dir", folder.dir, "import"}, "y\n");
    EXPECT_EQ(yes.exitCode, 0) << yes.err;
    EXPECT_EQ(yes.out, "第1991回〜第1995回の当せんデータを取り込みました (5 回分)。最新は第1995回です。\n");
    EXPECT_TRUE(database() == formatDrawFile(syntheticDraws(1, 1995)));
}

TEST_F(CliImportTest, FailuresExitWithOneAndTheMessage) {
    // Nothing is served at this path, so the index itself answers 404 and the range of rounds
    // stays unknown; that is why "first" is null below.
    writeIniString(folder.dir + "SorabitoL6.ini", "Download", "Loto6IndexUrl", server.url("/gone.csv"));
    const CliResult index = folder.run({"import", "--yes"});
    EXPECT_EQ(index.exitCode, 1);
    EXPECT_EQ(index.err, indexFailedMessage({"サイトの応答が HTTP 404 でした"}) + "\n");
    EXPECT_TRUE(index.out.empty());

    const CliResult json = folder.run({"import", "--yes", "--json"});
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_TRUE(json.json()["first"].is_null());
    EXPECT_EQ(json.json()["saved"], false);
    EXPECT_EQ(json.json()["message"], indexFailedMessage({"サイトの応答が HTTP 404 でした"}));

    writeIniString(folder.dir + "SorabitoL6.ini", "Download", "Loto6IndexUrl", server.url("/loto6.csv"));
    // The lambda confines the limit to the run: it is lifted on return, before the checks below
    // are made.
    const CliResult unsaved = [&] {
        FileSizeLimit full(64 * 1024); // the database (about 100 kB) no longer fits; a round file does
        return folder.run({"import", "--yes"});
    }();
    EXPECT_EQ(unsaved.exitCode, 1);
    // The note names what stopped the save, on the line after it.
    EXPECT_NE(
        unsaved.err.find("注意: Loto6data_all.csv への保存に失敗しました。書き込みできるフォルダに置いてください。"
                         "\n理由: ファイルの大きさの上限を超えました"),
        std::string::npos)
        << unsaved.err;
    // The failed save left the rounds missing, so the same import can be tried again for its JSON
    // form.
    const CliResult unsavedJson = [&] {
        FileSizeLimit full(64 * 1024);
        return folder.run({"import", "--yes", "--json"});
    }();
    EXPECT_EQ(unsavedJson.json()["saved"], false);
    EXPECT_NE(unsavedJson.json()["message"].get<std::string>().find("\n理由: ファイルの大きさの上限を超えました"),
              std::string::npos);
}

TEST_F(CliImportTest, UnreadableDatabaseStopsEveryCommandThatReadsIt) {
    // A folder under the database's name cannot be read as a file whatever the user's permissions,
    // so the failure also happens for root.
    std::filesystem::remove(folder.dir + "Loto6data_all.csv");
    std::filesystem::create_directory(folder.dir + "Loto6data_all.csv");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"status"}, {"draws", "--json"}, {"predict", "--seed", "1"}, {"import", "--yes"}}) {
        const CliResult result = folder.run(args);
        EXPECT_EQ(result.exitCode, 1) << args[0];
        EXPECT_EQ(result.err,
                  databaseUnreadableMessage() + "\n理由: 通常のファイルではありません (フォルダ・FIFO・デバイスなど)\n")
            << args[0];
        EXPECT_TRUE(result.out.empty()) << args[0];
    }
    // Even `import` reads the database before it contacts the site.
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder.dir + "Loto6data_all.csv"));
}

} // namespace
} // namespace sorabito::test
