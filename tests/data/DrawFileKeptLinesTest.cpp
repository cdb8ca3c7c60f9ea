/*
 * Checks that lines the draw parser cannot use are not lost. Parsing returns the records together
 * with the lines it could not take, as exact bytes with line number and reason. A merge then
 * appends those lines to a side file and rewrites the database without them. The parser is tested
 * first on its own, then the merge on a database with one damaged line, including what happens
 * when the side file cannot be written.
 */
#include "data/DataFiles.h"
#include "data/DrawDatabaseFile.h"

#include "support/DrawTables.h"
#include "support/FixtureHome.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace sorabito {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;
using testing::syntheticDraws;

const std::string kGood = "1,2024/01/01,,10,11,12,13,14,15,16\r\n";

// Every non-empty line except the header is a record or a kept line, with its number and exact bytes.
TEST(DrawFileKeptLines, UnusableLinesAreKeptByteForByte) {
    // An empty kept means that nothing is set aside: the line is blank or reads as a draw.
    struct Case {
        const char* what;
        std::string line; // line end included
        std::optional<UnreadReason> kept;
    };
    // The over-long line begins with a complete draw and is still kept whole as TooLong, so its
    // length decides before its fields do. Surplus columns within the line cap do no harm.
    const Case cases[] = {
        {"hyphen date", "5,2000-11-02,,01,02,03,04,05,06,07\r\n", UnreadReason::Unreadable},
        {"number 44", "5,2000/11/02,,01,02,03,04,05,44,07\r\n", UnreadReason::Unreadable},
        {"LF only, no CR", "5,2000-11-02,,01,02,03\n", UnreadReason::Unreadable},
        {"last line without a line end", "garbage", UnreadReason::Unreadable},
        {"second header-like line", "x,y,z\r\n", UnreadReason::Unreadable},
        {"longer than the line cap", "5,2000/11/02,,01,02,03,04,05,06,07," + std::string(kDrawLineLimit, '9') + "\r\n",
         UnreadReason::TooLong},
        {"date longer than its cap", "5,2000/11/02" + std::string(kDrawDateLimit, ' ') + ",,01,02,03,04,05,06,07\r\n",
         UnreadReason::Unreadable},
        {"extra columns are ignored", "5,2000/11/02,,01,02,03,04,05,06,07" + std::string(30, ',') + "x\r\n",
         std::nullopt},
        {"empty line", "\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string bytes = drawFileHeader() + kGood + c.line;
        const DrawFileContents contents = parseDrawFile(bytes);
        ASSERT_FALSE(contents.records.empty()) << c.what;
        EXPECT_EQ(contents.records[0].round, 1) << c.what;
        if (!c.kept) {
            EXPECT_TRUE(contents.unread.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(contents.unread.size(), 1u) << c.what;
        EXPECT_EQ(contents.unread[0].line, 3) << c.what;
        EXPECT_EQ(contents.unread[0].bytes, c.line) << c.what;
        EXPECT_EQ(contents.unread[0].reason, *c.kept) << c.what;
        EXPECT_EQ(contents.records.size(), 1u) << c.what;
    }
    // A first line that is not a draw and names no round is the header, whatever its words.
    EXPECT_TRUE(parseDrawFile("round,date\r\n" + kGood).unread.empty());
    // The 7 names a round, so this first line counts as a damaged draw and not as a header.
    EXPECT_EQ(parseDrawFile("7,date\r\n" + kGood).unread.size(), 1u);
}

TEST(DrawFileKeptLines, AnEarlierDifferentLineOfARoundIsKept) {
    const std::string first = "9,2024/01/09,,01,02,03,04,05,06,07\r\n";
    const std::string later = "9,2024/02/09,,11,12,13,14,15,16,17\r\n";
    const DrawFileContents differing = parseDrawFile(drawFileHeader() + first + kGood + later);
    ASSERT_EQ(differing.records.size(), 2u);
    EXPECT_EQ(differing.records[1].numbers[0], 11);
    ASSERT_EQ(differing.unread.size(), 1u);
    EXPECT_EQ(differing.unread[0].line, 2);
    EXPECT_EQ(differing.unread[0].bytes, first);
    EXPECT_EQ(differing.unread[0].reason, UnreadReason::Replaced);

    // The same line twice (line ends aside) is one draw, nothing to keep.
    const std::string sameLf = later.substr(0, later.size() - 2) + "\n";
    const DrawFileContents repeated = parseDrawFile(drawFileHeader() + later + kGood + sameLf);
    EXPECT_EQ(repeated.records.size(), 2u);
    EXPECT_TRUE(repeated.unread.empty());
}

TEST(DrawFileKeptLines, LinesPastTheRecordCapAreKeptWhole) {
    std::string bytes = drawFileHeader();
    const DrawTable many = syntheticDraws(1, static_cast<int32_t>(kDrawRecordLimit) + 2);
    for (const DrawRecord& r : many)
        appendDrawLine(bytes, r);
    const std::string tail = [&] {
        std::string t;
        appendDrawLine(t, many[many.size() - 2]);
        appendDrawLine(t, many.back());
        return t;
    }();
    const DrawFileContents contents = parseDrawFile(bytes);
    EXPECT_EQ(static_cast<int64_t>(contents.records.size()), kDrawRecordLimit);
    // Lines past the cap are gathered into a single entry whose lines field counts them, here 2.
    ASSERT_EQ(contents.unread.size(), 1u);
    EXPECT_EQ(contents.unread[0].reason, UnreadReason::OverCap);
    EXPECT_EQ(contents.unread[0].line, kDrawRecordLimit + 2);
    EXPECT_EQ(contents.unread[0].lines, 2);
    EXPECT_EQ(contents.unread[0].bytes, tail);
}

// The fixture database of the report: one line edited by hand so that it no longer reads.
class KeptLinesSave : public ::testing::Test {
protected:
    // Gives round 5 a hyphen date, which the parser refuses, and notes the whole damaged line for
    // comparison with the side file.
    void SetUp() override {
        std::string bytes = formatDrawFile(syntheticDraws(1, 10));
        const size_t at = bytes.find(drawDateOfFive());
        bytes.replace(at, drawDateOfFive().size(), "2000-11-02");
        badLine = lineHolding(bytes, "2000-11-02");
        writeBytes(files.database, bytes);
    }
    static std::string drawDateOfFive() { return syntheticDraws(5, 5).front().date; }
    static std::string lineHolding(const std::string& bytes, const std::string& text) {
        const size_t at = bytes.find(text);
        // On the first line rfind finds nothing and returns npos; adding 1 wraps it to 0, the
        // start of the text.
        const size_t begin = bytes.rfind('\n', at) + 1;
        return bytes.substr(begin, bytes.find('\n', at) + 1 - begin);
    }

    TempFolder folder;
    DataFiles files = dataFilesIn(folder.path());
    std::string badLine;
};

TEST_F(KeptLinesSave, AMergeMovesTheLineAsideOnceAndKeepsTheRest) {
    const ReadResult<DrawFileContents> before = readDrawDatabase(files.database);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->records.size(), 9u);
    ASSERT_EQ(before->unread.size(), 1u);
    EXPECT_EQ(before->unread[0].line, 6);

    DrawTable table;
    // Starts at -1, a count no merge gives, so the check below proves that the merge set it.
    int64_t moved = -1;
    ASSERT_TRUE(mergeIntoDatabaseFile(files.database, table, syntheticDraws(11, 11), kFolderLockWait, {}, &moved));
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(readBytes(files.unread), badLine);
    DrawTable expected = syntheticDraws(1, 11);
    // Index 4 is round 5, the draw whose line was moved aside.
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(readBytes(files.database), formatDrawFile(expected));
    struct stat database {}, side {};
    ASSERT_EQ(::stat(files.database.c_str(), &database), 0);
    ASSERT_EQ(::stat(files.unread.c_str(), &side), 0);
    EXPECT_EQ(side.st_mode & 0777, database.st_mode & 0777);

    // Nothing is moved twice; a later save appends after what is there.
    ASSERT_TRUE(mergeIntoDatabaseFile(files.database, table, syntheticDraws(12, 12), kFolderLockWait, {}, &moved));
    // The first merge rewrote the database without the damaged line, so this one finds nothing to
    // move.
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(readBytes(files.unread), badLine);
    writeBytes(files.database, readBytes(files.database) + "junk");
    ASSERT_TRUE(mergeIntoDatabaseFile(files.database, table, {}, kFolderLockWait, {}, &moved));
    // \"junk\" had no line end; it gets one in the side file so that whatever is appended next
    // starts on its own line.
    EXPECT_EQ(readBytes(files.unread), badLine + "junk\r\n");
}

TEST_F(KeptLinesSave, RoundsSetAsideAreWrittenAsDatabaseLines) {
    DrawTable table;
    const DrawRecord invented = [] {
        DrawRecord r = syntheticDraws(7, 7).front();
        r.round = 999999;
        return r;
    }();
    // The merge hands this function the table; the draws it returns leave both table and database
    // and go to the side file.
    const SetAside beyondTen = [](const DrawTable& t) {
        DrawTable out;
        for (const DrawRecord& r : t)
            if (r.round > 10)
                out.push_back(r);
        return out;
    };
    int64_t moved = 0;
    ASSERT_TRUE(mergeIntoDatabaseFile(files.database, table, {invented}, kFolderLockWait, beyondTen, &moved));
    // Counts the damaged line and the draw set aside together; in the side file the damaged line
    // comes first.
    EXPECT_EQ(moved, 2);
    std::string inventedLine;
    appendDrawLine(inventedLine, invented);
    EXPECT_EQ(readBytes(files.unread), badLine + inventedLine);
    EXPECT_EQ(table.back().round, 10);
    EXPECT_EQ(parseDrawFileBytes(readBytes(files.database)), table);
}

TEST_F(KeptLinesSave, AnUnwritableSideFileLeavesTheDatabaseAsItWas) {
    // A folder in place of the side file makes the append fail. The side file has to be written
    // before the database is replaced, or the damaged line would be gone from both.
    std::filesystem::create_directory(files.unread);
    const std::string before = readBytes(files.database);
    DrawTable table;
    const SaveResult saved = mergeIntoDatabaseFile(files.database, table, syntheticDraws(11, 11));
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, SaveError::Kind::SaveFailed);
    // The fault reported is that of the side file; the database itself was readable.
    EXPECT_EQ(saved.error().file.reason, FileFault::NotRegular);
    EXPECT_FALSE(saved.error().file.text.empty());
    EXPECT_EQ(readBytes(files.database), before);
}

} // namespace
} // namespace sorabito
