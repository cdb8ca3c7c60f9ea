/*
 * Checks how the history CSV is parsed from bytes, written to disk and read back. The in-memory
 * tests hand strings to parseHistory and compare its entries and its count of unread lines with
 * fixed expectations. The on-disk tests run in a fixture with a folder of their own, where
 * test::seedHistoryFile writes and readHistoryFile or the raw bytes show the result. kHeader,
 * kLine and sampleEntry belong together: sampleEntry holds in fields what kLine holds in text, so
 * a change of format must reach them together.
 */
#include "history/HistoryFile.h"

#include "base/DurableFile.h"
#include "support/FileSizeLimit.h"
#include "support/FixtureHome.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

namespace sorabito {
namespace {

const std::string kHeader =
    "groupId,dateTime,round,mode,hotCold,oddEven,highLow,sum,tail,hotWindow,no,n1,n2,n3,n4,n5,n6";
// Seventeen fields, one for each name in kHeader, and no line end, so that each case can add the
// line end it is about.
const std::string kLine = "20240305070809,2024/03/05 07:08,1870,P,60,40,50,30,20,10,1,3,11,19,24,36,42";

HistoryEntry sampleEntry() {
    HistoryEntry e;
    e.groupId = "20240305070809";
    e.dateTime = "2024/03/05 07:08";
    e.round = 1870;
    e.mode = "P";
    e.hotCold = 60;
    e.oddEven = 40;
    e.highLow = 50;
    e.sum = 30;
    e.tail = 20;
    e.hotWindow = 10;
    e.no = 1;
    // The file has columns for six numbers, n1 to n6; the seventh slot of the array has no column
    // and stays 0.
    e.numbers = {3, 11, 19, 24, 36, 42, 0};
    return e;
}

TEST(HistoryFileTest, EdgeLines) {
    struct Case {
        const char* name;
        std::string bytes;
        size_t entries;
        int64_t unread; // lines kept for the side file
        // Text after the 17th field, kept with its leading comma: an 18th field "extra" is
        // expected as ",extra". Cases that leave this out expect nothing extra.
        std::string extra = "";
    };
    // Cutting kLine at its last comma leaves 16 fields, which is too few, so the line counts as
    // unread. Headers and blank lines yield neither an entry nor an unread line, wherever they
    // stand. A lone CR does not end a line: header and two entries then form one long line, giving
    // 0 entries and 1 unread instead of 2 and 0. Ticket numbers must lie in 1 to 43, so 0 and 44
    // both refuse the line.
    const Case cases[] = {
        {"header only", kHeader + "\r\n", 0, 0},
        {"header and one line", kHeader + "\r\n" + kLine + "\r\n", 1, 0},
        {"last line without line end", kHeader + "\r\n" + kLine, 1, 0},
        {"LF only line ends", kHeader + "\n" + kLine + "\n" + kLine + "\n", 2, 0},
        {"16 fields", kLine.substr(0, kLine.rfind(',')) + "\r\n", 0, 1},
        {"18 fields", kLine + ",extra\r\n", 1, 0, ",extra"},
        {"number 0", "g,d,1,P,1,1,1,1,1,10,1,0,11,19,24,36,42\r\n", 0, 1},
        {"number 44", "g,d,1,P,1,1,1,1,1,10,1,3,11,19,24,36,44\r\n", 0, 1},
        {"number not numeric", "g,d,1,P,1,1,1,1,1,10,1,3,11,x,24,36,42\r\n", 0, 1},
        {"empty groupId", ",d,1,P,1,1,1,1,1,10,1,3,11,19,24,36,42\r\n", 0, 1},
        {"header in the middle", kLine + "\r\n" + kHeader + "\r\n" + kLine + "\r\n", 2, 0},
        {"byte-order mark before the header", "\xEF\xBB\xBF" + kHeader + "\r\n" + kLine + "\r\n", 1, 0},
        {"CR only line ends", kHeader + "\r" + kLine + "\r" + kLine + "\r", 0, 1},
        {"blank lines", "\r\n\r\n" + kLine + "\r\n\r\n", 1, 0},
        {"empty file", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedHistory parsed = parseHistory(c.bytes);
        const HistoryList& list = parsed.entries;
        ASSERT_EQ(list.size(), c.entries);
        EXPECT_EQ(parsed.unread.count, c.unread);
        // Taken by value because extra is checked first and then cleared, which leaves the
        // remaining fields comparable with sampleEntry.
        for (HistoryEntry e : list) {
            EXPECT_EQ(e.extra, c.extra);
            e.extra.clear();
            EXPECT_EQ(e, sampleEntry());
        }
    }
}

TEST(HistoryFileTest, FieldsAreTakenAsTheyStand) {
    // Quotes keep the comma of "1,2" inside one field, and text fields keep their spaces. Integer
    // fields take the leading number and drop the rest: " 7" gives 7, "12abc" gives 12, and "abc"
    // or "-" give 0. The last ticket number, "4x", passes as 4 by the same reading.
    const HistoryList list =
        parseHistory("\"1,2\", 2024/01/01 ,-5,Zz,abc, 7,+3,12abc,-,99999999999,0,\"3\",11,19,24,36,4x\r\n").entries;
    ASSERT_EQ(list.size(), 1u);
    const HistoryEntry& e = list[0];
    EXPECT_EQ(e.groupId, "1,2");
    EXPECT_EQ(e.dateTime, " 2024/01/01 ");
    EXPECT_EQ(e.round, -5);
    EXPECT_EQ(e.mode, "Zz");
    EXPECT_EQ(e.hotCold, 0);
    EXPECT_EQ(e.oddEven, 7);
    EXPECT_EQ(e.highLow, 3);
    EXPECT_EQ(e.sum, 12);
    EXPECT_EQ(e.tail, 0);
    EXPECT_EQ(e.hotWindow, INT32_MAX); // saturates instead of wrapping
    EXPECT_EQ(e.no, 0);
    EXPECT_EQ(e.numbers, (std::array<int32_t, 7>{3, 11, 19, 24, 36, 4, 0}));
}

class HistoryFileOnDisk : public ::testing::Test {
protected:
    // The same seed and test name give the same folder, so leftovers of a run that did not reach
    // TearDown are removed before the folder is created.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("sorabito_history_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / "SorabitoL6_history.csv").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::string path;
};

TEST_F(HistoryFileOnDisk, SaveThenLoadReproducesEveryFieldAndTheOrder) {
    HistoryList list;
    HistoryEntry first = sampleEntry();
    list.push_back(first);
    HistoryEntry second = first;
    second.no = 2;
    second.numbers = {1, 2, 3, 41, 42, 43, 0};
    list.push_back(second);
    HistoryEntry other;
    other.groupId = "20231231235959";
    other.dateTime = "2023/12/31 23:59";
    other.round = -5;
    other.mode = "W";
    other.hotCold = 0;
    other.oddEven = 100;
    other.highLow = 7;
    other.sum = 8;
    other.tail = 9;
    other.hotWindow = 20;
    other.no = 1;
    other.numbers = {43, 1, 22, 23, 5, 5, 0}; // stored as held, even unsorted or repeated
    list.push_back(other);
    list.push_back(first); // same groupId again, later in the list

    ASSERT_TRUE(test::seedHistoryFile(path, list));
    const std::string bytes = readFileBytes(path).value();
    // Compares the first two lines byte for byte; each + 2 stands for the CR and LF that end a
    // line.
    EXPECT_EQ(bytes.substr(0, kHeader.size() + 2 + kLine.size() + 2), kHeader + "\r\n" + kLine + "\r\n");
    EXPECT_NE(bytes.find("\r\n20231231235959,2023/12/31 23:59,-5,W,0,100,7,8,9,20,1,43,1,22,23,5,5\r\n"),
              std::string::npos);

    const ReadResult<ParsedHistory> loaded = readHistoryFile(path);
    // Stops here on a failed read, because the next line dereferences the result.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->entries, list);
}

TEST_F(HistoryFileOnDisk, EmptyListWritesHeaderOnlyAndMissingFileLoadsEmpty) {
    ASSERT_TRUE(test::seedHistoryFile(path, {}));
    EXPECT_EQ(readFileBytes(path).value(), kHeader + "\r\n");

    // A missing file is told apart from an empty history: reading it fails with
    // FileFault::NotExist, so a caller can decide what absence means.
    const ReadResult<ParsedHistory> missing = readHistoryFile(folder / "missing.csv");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().reason, FileFault::NotExist);
}

TEST_F(HistoryFileOnDisk, FailedSaveLeavesThePreviousFileWhole) {
    const HistoryList before{sampleEntry()};
    ASSERT_TRUE(test::seedHistoryFile(path, before));
    const std::string original = readFileBytes(path).value();

    // A full disk makes the write fail.
    HistoryList after = before;
    after.push_back(sampleEntry());
    {
        // Half the old size is too small for the longer new list, so the write must fail part of
        // the way. The limit is confined to this block and is gone before the file is read again.
        test::FileSizeLimit full(original.size() / 2);
        EXPECT_FALSE(test::seedHistoryFile(path, after));
    }

    EXPECT_EQ(readFileBytes(path).value(), original);
    // Saving does not create a missing parent folder; it reports failure.
    EXPECT_FALSE(test::seedHistoryFile(folder / "no-such-folder" / "h.csv", after));
}

} // namespace
} // namespace sorabito
