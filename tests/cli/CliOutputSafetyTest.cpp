#include "CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace sorabito::test {
namespace {

// A mistyped --tickets-out never replaces the program's data: each path that leads to a data file or into the
// data folder is refused, and every file stays byte for byte.
TEST(CliOutputSafety, TicketsOutNeverReplacesTheData) {
    const CliFolder folder(pricedDrawTable(110, 7));
    const DataFiles files = folder.files();
    ASSERT_EQ(folder.run({"predict", "--seed", "1", "--record"}).exitCode, 0);
    writeBytes(files.settings.string(), "[Predict]\r\nTicketCount=5\r\n");
    std::filesystem::create_symlink(files.database, folder.work.path() / "link-to-db.csv");
    const TempFolder elsewhere;
    std::filesystem::create_symlink(folder.work.path(), elsewhere.path() / "data-link");

    const std::string database = readBytes(files.database.string());
    const std::string history = readBytes(files.history.string());
    const std::string settings = readBytes(files.settings.string());
    const std::string targets[] = {
        files.database.string(),
        files.history.string(),
        files.settings.string(),
        folder.dir + "tickets.csv",                                  // anything inside the data folder
        folder.dir + "sub/../" + files.database.filename().string(), // the database by a detour
        folder.dir + "link-to-db.csv",                               // a link to the database
        elsewhere.file("data-link/new.csv"),                         // into the folder through a linked folder
    };
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        const auto run =
            folder.run({"backtest", "--from", "108", "--tickets", "1", "--seed", "2", "--tickets-out", target});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("データフォルダの中には書き出しません"), std::string::npos) << run.err;
        EXPECT_EQ(readBytes(files.database.string()), database);
        EXPECT_EQ(readBytes(files.history.string()), history);
        EXPECT_EQ(readBytes(files.settings.string()), settings);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.dir + "tickets.csv"));
    EXPECT_FALSE(std::filesystem::exists(folder.work.path() / "new.csv"));

    // Outside the data folder the file is written.
    const auto fine = folder.run(
        {"backtest", "--from", "108", "--tickets", "1", "--seed", "2", "--tickets-out", elsewhere.file("t.csv")});
    EXPECT_EQ(fine.exitCode, 0) << fine.err;
    EXPECT_EQ(readBytes(elsewhere.file("t.csv")).rfind("round,method,", 0), 0u);
}

// A folder the system cannot even look at is reported with its cause and exit 1, never an abort.
TEST(CliOutputSafety, FolderFaultsAreReportedNotThrown) {
    const TempFolder work;
    std::filesystem::create_symlink(work.path() / "loop-b", work.path() / "loop-a");
    std::filesystem::create_symlink(work.path() / "loop-a", work.path() / "loop-b");
    const std::string cases[] = {
        std::string(300, 'a'),         // a name too long for the system
        work.file("loop-a"),           // a loop of symbolic links
        work.file("loop-a") + "/data", // a folder below the loop
    };
    for (const std::string& dir : cases) {
        SCOPED_TRACE(dir.substr(0, 40));
        const auto run = runTool(work, {"--dir", dir, "status"});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("フォルダを開けませんでした"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("理由: "), std::string::npos) << run.err;
    }
}

// An unreadable --db says why.
TEST(CliOutputSafety, UnreadableDatabaseFileNamesItsCause) {
    const TempFolder work;
    std::filesystem::create_directory(work.path() / "a-folder.csv");
    const auto run = runTool(work, {"--db", work.file("a-folder.csv"), "status"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("当せんデータのファイルを開けませんでした"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("理由: "), std::string::npos) << run.err;
}

} // namespace
} // namespace sorabito::test
