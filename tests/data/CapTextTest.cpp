#include "base/DurableFile.h"
#include "data/DrawDatabaseFile.h"
#include "history/HistoryFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sorabito {
namespace {

// The caps are told in the README's words: decimal megabytes, as the limits are set.
TEST(CapText, EachCapReadsAsTheReadmeStatesIt) {
    struct Case {
        int64_t limit;
        const char* text;
    };
    const Case cases[] = {
        {kDrawDatabaseLimit, "ファイルが大きすぎます (上限 25.6 MB)"},
        {kHistoryFileLimit, "ファイルが大きすぎます (上限 128 MB)"},
        {kHistoryReadLimit, "ファイルが大きすぎます (上限 150 MB)"},
        {kSmallFileLimit, "ファイルが大きすぎます (上限 1 MB)"},
        {10 * 1024 * 1024, "ファイルが大きすぎます (上限 10.5 MB)"},
    };
    const test::TempFolder folder;
    const std::filesystem::path file = folder.file("over-the-cap");
    for (const auto& c : cases) {
        // One byte over the cap, sparse: nothing of it is read.
        { std::ofstream(file, std::ios::binary | std::ios::trunc); }
        std::filesystem::resize_file(file, static_cast<std::uintmax_t>(c.limit) + 1);
        const ReadResult<std::string> read = readFileBytes(file, c.limit);
        ASSERT_FALSE(read) << c.limit;
        EXPECT_EQ(read.error().reason, FileFault::ExceedSize);
        EXPECT_EQ(read.error().text, c.text) << c.limit;
    }
}

} // namespace
} // namespace sorabito
