/*
 * Runs the built tool on damaged draw databases and checks what it reports and that reading
 * changes no file. The first test seeds a small database, spoils one line and compares text, JSON
 * and error output over three runs; the second swaps in a huge file and caps the tool's memory. A
 * new CliFolder for each database keeps the cases apart.
 */
#include "cli/CliRunner.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

using test::CliFolder;
using test::CliResult;
using test::readBytes;
using test::runTool;
using test::ToolLaunch;
using test::writeBytes;
using testing::syntheticDraws;

// The search resumes one byte after each hit, so overlapping matches count too: "aa" is in "aaa"
// twice. The count tells a notice given once from a repeated one, which a plain find could not.
size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The report's database: round 5's date changed by hand to "2000-11-02".
TEST(CliSetAside, ReadingCommandsNameTheUnreadLineAndNeverWrite) {
    CliFolder folder{syntheticDraws(1, 10)};
    std::string bytes = readBytes(folder.files().database);
    const std::string date = syntheticDraws(5, 5).front().date;
    // If the date were not in the file, find would give npos and replace would throw, so the test
    // cannot go on with an undamaged database.
    bytes.replace(bytes.find(date), date.size(), "2000-11-02");
    writeBytes(folder.files().database, bytes);
    const std::string notice = "当せんデータのファイルに読めない行が 1 行あります (6 行目)。";

    const CliResult status = folder.run({"status"});
    ASSERT_EQ(status.exitCode, 0) << status.err;
    EXPECT_EQ(occurrences(status.err, notice), 1u) << status.err;
    EXPECT_NE(status.err.find(folder.files().unread.string()), std::string::npos) << status.err;
    EXPECT_NE(status.out.find("9回分"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find("読めない行: 1 行 (6 行目、次の保存で移します)"), std::string::npos) << status.out;

    const CliResult json = folder.run({"status", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(json.json()["draws"], 9);
    EXPECT_EQ(json.json()["setAside"]["unreadLines"], 1);
    EXPECT_EQ(json.json()["setAside"]["impossibleRounds"].size(), 0u);
    EXPECT_EQ(json.json()["setAside"]["file"], folder.files().unread.string());

    const CliResult draws = folder.run({"draws"});
    ASSERT_EQ(draws.exitCode, 0) << draws.err;
    EXPECT_EQ(occurrences(draws.err, notice), 1u) << draws.err;

    // Still the damaged bytes after three runs: moving the line waits for the next save.
    EXPECT_EQ(readBytes(folder.files().database), bytes);
    EXPECT_FALSE(std::filesystem::exists(folder.files().unread));
}

// Databases of hostile shapes, at the size cap, read by the tool under a 1 GiB address-space cap.
TEST(CliSetAside, HostileDatabasesReadInBoundedMemory) {
    if (!test::kAddressSpaceTestable)
        GTEST_SKIP() << "address-space caps do not apply under a sanitizer";
    struct Case {
        const char* what;
        char fill;
        const char* said; // on standard error
    };
    const Case cases[] = {
        {"newlines", '\n', ""},
        {"commas", ',', "当せんデータのファイルに読めない行が 1 行あります (1 行目)。"},
    };
    for (const Case& c : cases) {
        CliFolder folder{{}};
        writeBytes(folder.files().database, std::string(25000000, c.fill));
        ToolLaunch launch;
        launch.addressSpace = test::kHostileAddressLimit;
        // CliFolder::run takes no ToolLaunch, so the folder is passed by hand. The cap is set in
        // the forked child and leaves the test process alone.
        const CliResult status = runTool(folder.work, {"--dir", folder.dir, "status"}, launch);
        EXPECT_EQ(status.exitCode, 0) << c.what << ": " << status.err;
        EXPECT_NE(status.err.find(c.said), std::string::npos) << c.what << ": " << status.err;
    }
}

} // namespace
} // namespace sorabito
