/*
 * Feeds the tool's `status` command histories of 64 to 100 MB made of degenerate lines and checks
 * how it reports them. Each case writes its bytes into a fresh folder, runs the tool under an
 * address space limit, and compares the output with the unread lines expected. Sanitizer builds
 * skip the test.
 */
#include "CliRunner.h"

#include "history/HistoryFile.h"

#include <gtest/gtest.h>

#include <string>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC announces these sanitizers through macros, Clang through __has_feature. The inner #if is
// nested because a compiler without __has_feature could not parse the call within the same
// condition.
#define SORABITO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define SORABITO_SANITIZED 1
#endif
#endif

namespace sorabito::test {
namespace {

// Hostile histories within the read cap are read in memory that follows what they hold, not their separators:
// each is read by `status` with 1 GiB of address space, and says what it found.
TEST(CliHistoryShapes, HostileHistoriesAreReadInBoundedMemory) {
#ifdef SORABITO_SANITIZED
    GTEST_SKIP() << "a sanitizer reserves more address space than the limit";
#endif
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected; // the status line about unread lines
    };
    constexpr size_t kMegabyte = 1000 * 1000;
    // The 100 MB case drops this line's end, so the run of y extends the last field and the whole
    // is one unread line.
    std::string ticket = "20260101090000,2026/01/01 09:00,5,P,50,50,50,50,50,10,1,1,2,3,4,5,6\n";
    std::string shortLines;
    // Two bytes a turn make 64 MB. The status must count all 32,000,000 lines but name just the
    // first five.
    for (size_t i = 0; i < 32 * kMegabyte; ++i)
        shortLines += "x\n";
    const Case cases[] = {
        {"64 MB of commas", std::string(64 * kMegabyte, ','), "1 行 (1 行目"},
        {"64 MB of line ends", std::string(64 * kMegabyte, '\n'), ""},
        {"one line of 100 MB", ticket.substr(0, ticket.size() - 1) + std::string(100 * kMegabyte, 'y'), "1 行 (1 行目"},
        {"32 million short lines", std::move(shortLines), "32000000 行 (1, 2, 3, 4, 5, … 行目"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliFolder folder(pricedDrawTable(10));
        writeBytes(folder.files().history.string(), c.bytes);
        ToolLaunch launch;
        launch.addressSpace = rlim_t{1} << 30;
        const CliResult status = runTool(folder.work, {"--dir", folder.dir, "status"}, launch);
        ASSERT_EQ(status.exitCode, 0) << status.err;
        EXPECT_NE(status.out.find("予想履歴: 0 口"), std::string::npos) << status.out;
        // Blank lines are not unread lines: 64 million of them give no notice and nothing on
        // standard error.
        if (c.expected.empty()) {
            EXPECT_EQ(status.out.find("読み取れない"), std::string::npos) << status.out;
            EXPECT_EQ(status.err, "");
        } else {
            EXPECT_NE(status.out.find("読み取れない履歴の行: " + c.expected), std::string::npos) << status.out;
            EXPECT_NE(status.err.find("SorabitoL6_history_unread.csv"), std::string::npos) << status.err;
        }
    }
}

} // namespace
} // namespace sorabito::test
