#include "CliRunner.h"
#include "base/IniFile.h"
#include "history/HistoryFile.h"
#include "import/ImportFixtures.h"
#include "import/ImportMessages.h"
#include "service/HistoryStore.h"
#include "support/LocalHttpServer.h"
#include "support/UnreadableFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <sys/stat.h>

namespace sorabito::test {
namespace {

namespace fs = std::filesystem;

// The cause under the existing sentence, for each fault and each file (the caps differ).
struct CauseCase {
    Unreadable kind;
    const char* databaseReason;
    const char* historyReason;
};

const CauseCase kCauseCases[] = {
    {Unreadable::Fifo, "\n理由: 通常のファイルではありません (フォルダ・FIFO・デバイスなど)",
     "\n理由: 通常のファイルではありません (フォルダ・FIFO・デバイスなど)"},
    {Unreadable::Oversized, "\n理由: ファイルが大きすぎます (上限 25.6 MB)",
     "\n理由: ファイルが大きすぎます (上限 128 MB)"},
    {Unreadable::NoPermission, "\n理由: アクセスする権限がありません", "\n理由: アクセスする権限がありません"},
};

TEST(CliFolderFaults, UnreadableFilesNameTheRealCause) {
    for (const CauseCase& c : kCauseCases) {
        if (!canShow(c.kind))
            continue; // root reads the file anyway
        SCOPED_TRACE(unreadableCases()[static_cast<size_t>(c.kind)].what);
        {
            CliFolder folder{pricedDrawTable(30)};
            ASSERT_TRUE(plantUnreadable(c.kind, folder.dir + "Loto6data_all.csv", kDrawDatabaseLimit));
            const CliResult result = folder.run({"status"});
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.err, databaseUnreadableMessage() + c.databaseReason + "\n");
        }
        {
            CliFolder folder{pricedDrawTable(120)};
            ASSERT_TRUE(plantUnreadable(c.kind, folder.dir + "SorabitoL6_history.csv", kHistoryFileLimit));
            const CliResult result = folder.run({"history"});
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.err, historyUnreadableMessage() + c.historyReason + "\n");
            // A change is refused with the same cause, and the file is not written over.
            const CliResult record = folder.run({"predict", "--seed", "1", "--record"});
            EXPECT_EQ(record.exitCode, 1);
            EXPECT_NE(record.err.find(historyUnreadableMessage() + c.historyReason), std::string::npos) << record.err;
            struct stat info {};
            ASSERT_EQ(::lstat((folder.dir + "SorabitoL6_history.csv").c_str(), &info), 0);
            EXPECT_EQ(S_ISFIFO(info.st_mode), c.kind == Unreadable::Fifo);
        }
    }
}

// The tool installed where it cannot write beside itself, so it looks for the user's data folder: a copy of
// the executable in a folder closed to writes, run by a user who is not root (root writes anywhere).
class CliDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(work.path() / "bin");
        tool = work.file("bin/sorabito-l6-cli");
        fs::copy_file(SORABITO_CLI_PATH, tool);
        fs::permissions(work.path() / "bin", fs::perms(0555));
        if (::geteuid() == 0)
            fs::permissions(work.path(), fs::perms(0755)); // the unprivileged user must reach the copy
    }

    // Runs the copy with exactly `env` as its environment, in the work folder.
    CliResult run(const std::map<std::string, std::string>& env, const std::vector<std::string>& args) const {
        std::optional<uid_t> user;
        if (::geteuid() == 0)
            user = kNobody;
        return runTool(work, args, {tool, env, work.path().string(), user, {}});
    }

    // A folder the tool's user owns.
    std::string ownedFolder(const std::string& name) const {
        const std::string path = work.file(name);
        fs::create_directories(path);
        if (::geteuid() == 0) {
            EXPECT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
        }
        return path;
    }

    static constexpr uid_t kNobody = 65534;
    TempFolder work;
    std::string tool;
};

TEST_F(CliDataFolderTest, FolderRulesHoldForTheRealTool) {
    const bool rootFolderExisted = fs::exists("/.local/share/sorabito-l6");
    const std::string setHome = "HOME または XDG_DATA_HOME を設定してください。";
    for (const auto& env :
         {std::map<std::string, std::string>{}, {{"HOME", "/"}}, {{"HOME", ""}, {"XDG_DATA_HOME", ""}}}) {
        const CliResult result = run(env, {"status"});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find(setHome), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    EXPECT_EQ(fs::exists("/.local/share/sorabito-l6"), rootFolderExisted) << "nothing created at the root";

    const std::string home = ownedFolder("home");
    const CliResult relative = run({{"HOME", home}, {"XDG_DATA_HOME", "data"}}, {"status"});
    EXPECT_EQ(relative.exitCode, 1);
    EXPECT_EQ(relative.err, "XDG_DATA_HOME (data) が絶対パスではありません。/ で始まるフォルダを設定するか、"
                            "XDG_DATA_HOME を外してください。\n");
    EXPECT_FALSE(fs::exists(work.path() / "data"));

    const CliResult missing = run({{"HOME", home}, {"XDG_DATA_HOME", work.file("nowhere")}}, {"status"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "XDG_DATA_HOME (" + work.file("nowhere") +
                               ") のフォルダがありません。フォルダを作成するか、設定を直してください。\n");
    EXPECT_FALSE(fs::exists(work.path() / "nowhere"));

    writeBytes(work.file("a-file"), "x");
    const CliResult file = run({{"HOME", home}, {"XDG_DATA_HOME", work.file("a-file")}}, {"status"});
    EXPECT_EQ(file.exitCode, 1);
    EXPECT_EQ(file.err, "XDG_DATA_HOME (" + work.file("a-file") +
                            ") はフォルダではありません。フォルダを指すように設定してください。\n");
    EXPECT_EQ(readBytes(work.file("a-file")), "x");

    // A sane home: the folder is made there, closed to others, and used without a word.
    const CliResult sane = run({{"HOME", home}}, {"status"});
    EXPECT_EQ(sane.exitCode, 0) << sane.err;
    EXPECT_TRUE(sane.err.empty()) << sane.err;
    EXPECT_EQ(fs::status(home + "/.local/share/sorabito-l6").permissions(), fs::perms(0700));

    // An existing folder anyone may write to: used, after the warning.
    const std::string open = ownedFolder("xdg/sorabito-l6");
    fs::permissions(open, fs::perms(0777));
    const CliResult warned = run({{"XDG_DATA_HOME", work.file("xdg")}}, {"status"});
    EXPECT_EQ(warned.exitCode, 0) << warned.err;
    EXPECT_EQ(warned.err, "データフォルダ (" + open +
                              "/) はほかのユーザーも書き込めます (モード 777)。\n"
                              "ほかのユーザーがデータを書き換えられるため、chmod 700 で閉じることをお勧めします。\n");
    EXPECT_FALSE(warned.out.empty());
    EXPECT_EQ(fs::status(open).permissions(), fs::perms(0777)) << "the user's own choice is left alone";
}

// Redirects are followed only to the import's own protocols: the index redirected to a local file or to FTP is
// refused without reading it, a redirect within http is followed. (An https listener is not available to the
// tests, so the https-to-http refusal itself is shown at the download's level.)
TEST(CliRedirects, OnlyHttpAndHttpsRedirectsAreFollowed) {
    LocalHttpServer server;
    CliFolder folder{pricedDrawTable(30)};
    const std::string ini = folder.dir + "SorabitoL6.ini";
    writeIniString(ini, "Download", "Loto6IndexUrl", server.url("/index"));
    writeIniString(ini, "Download", "Loto6RoundUrl", server.url("/round{round}.csv"));
    writeBytes(folder.work.file("local.csv"), officialIndexFile(30)); // nothing to import if it were read
    server.serve("/loto6.csv", answer(200, officialIndexFile(30)));
    const std::string before = readBytes(folder.dir + "Loto6data_all.csv");

    // Each refusal names the scheme the site asked for.
    const std::vector<std::pair<std::string, std::string>> targets = {
        {"file://" + folder.work.file("local.csv"), "file"},
        {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/loto6.csv", "ftp"}};
    for (const auto& [target, scheme] : targets) {
        SCOPED_TRACE(target);
        server.serve("/index", redirect(302, target));
        const CliResult result = folder.run({"import", "--yes"});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, indexFailedMessage({"サイトが " + scheme +
                                                  ": への転送を求めたため、取得しませんでした (http と https "
                                                  "以外には転送しません)"}) +
                                  "\n");
    }
    EXPECT_TRUE(readBytes(folder.dir + "Loto6data_all.csv") == before);

    server.serve("/index", redirect(302, "/loto6.csv"));
    const CliResult followed = folder.run({"import", "--yes"});
    EXPECT_EQ(followed.exitCode, 0) << followed.err;
    EXPECT_EQ(followed.out, upToDateMessage(30) + "\n");
}

} // namespace
} // namespace sorabito::test
