#include "base/DurableFile.h"
#include "data/DrawDatabaseFile.h"
#include "history/HistoryFile.h"

#include <gtest/gtest.h>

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
        {kSmallFileLimit, "ファイルが大きすぎます (上限 1 MB)"},
        {10 * 1024 * 1024, "ファイルが大きすぎます (上限 10.5 MB)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileErrorText({FileError::Kind::TooLarge, 0, c.limit}), c.text) << c.limit;
}

} // namespace
} // namespace sorabito
