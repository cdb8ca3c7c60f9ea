/*
 * Checks the text format of the draw database and the way it is saved. Parsing turns Shift_JIS
 * comma-separated lines into records in ascending round order, formatting turns records back into
 * bytes, and several tests chain the two to show that nothing is lost on the way. The later tests
 * go through the merge, which takes a lock on the data folder, reads what the file holds, adds the
 * new records and replaces the file. Their main rule is that a failed merge leaves an existing
 * database as it was.
 */
#include "data/DrawDatabaseFile.h"

#include "support/FileSizeLimit.h"
#include "support/FixtureHome.h"
#include "support/RealHistory.h"
#include "support/Sjis.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace sorabito {
namespace {

using test::FixtureHome;
using test::readBytes;
using test::sjis;
using test::TempFolder;
using test::writeBytes;

const std::string kSample = std::string(SORABITO_TEST_DATA_DIR) + "/draws_sample.csv";
// This file may be absent, in which case the one test that uses it skips itself.
const std::filesystem::path kRealDatabase = testing::realDataFiles().database;

// The name an earlier version saved the file through.
std::string oldTemporaryOf(const std::filesystem::path& file) {
    return file.string() + std::string(kOldTemporaryEnding);
}

// Leaves prizes, winners, carry-over and sales at their initial values, so a result compares equal
// to a line that has only the ten basic fields. Tests that need amounts set them afterwards.
DrawRecord record(int32_t round, std::string date, std::array<int32_t, 6> numbers, int32_t bonus) {
    DrawRecord r;
    r.round = round;
    r.date = std::move(date);
    std::copy(numbers.begin(), numbers.end(), r.numbers.begin());
    r.bonus[0] = bonus;
    return r;
}

// One data line (10 fields) with the given round and numbers columns, prefixed by the header.
std::string fileWith(const std::vector<std::string>& lines) {
    std::string bytes = drawFileHeader();
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

TEST(DrawFile, HeaderIsTheShiftJisColumnLine) {
    const std::string sample = readBytes(kSample);
    ASSERT_FALSE(sample.empty());
    // The + 1 takes in the line feed, so the header has to match the sample's line end as well as
    // its words.
    EXPECT_EQ(drawFileHeader(), sample.substr(0, sample.find('\n') + 1));
}

TEST(DrawFile, ReadsEveryColumnOfTheSample) {
    const ReadResult<DrawTable> listRead = readDrawFile(kSample);
    ASSERT_TRUE(listRead);
    const DrawTable& list = *listRead;
    ASSERT_EQ(list.size(), 9u);
    DrawRecord first = record(1, "2000/10/05", {2, 8, 10, 13, 27, 30}, 39);
    first.tierPrize = {45513600, 40961900, 375200, 6900, 1000, 0};
    first.tierWinners = {2, 2, 262, 12413, 174452, 0};
    EXPECT_EQ(list[0], first);
    DrawRecord everyColumn = record(1801, "2024/01/06", {4, 5, 6, 7, 8, 9}, 10);
    // The amount columns hold 1 to 12 in file order, prize and winners alternating by tier, then
    // carry-over and sales. With no value used twice, a swapped or shifted column shows up. The
    // file has columns for five tiers, so the sixth stays 0.
    everyColumn.tierPrize = {1, 3, 5, 7, 9, 0};
    everyColumn.tierWinners = {2, 4, 6, 8, 10, 0};
    everyColumn.carryOver = 11;
    everyColumn.sales = 12;
    EXPECT_EQ(list[3], everyColumn);
    // The date keeps its single digits as typed, and a missing bonus reads as 0.
    EXPECT_EQ(list[2], record(1800, "2024/1/5", {3, 11, 19, 24, 38, 41}, 0));
    // This is the largest amount the reader takes and needs 64 bits; one more reads as 0, as
    // AmountFieldsAreLenient shows.
    EXPECT_EQ(list[4].tierPrize[0], 100000000000000);
    EXPECT_EQ(list[4].sales, 1500000000);
}

TEST(DrawFile, WritingTheSampleBackGivesTheSameBytes) {
    // The fixture was typed in UTF-8 and converted by iconv, so this checks the header, the seven weekday
    // names, the two-digit numbers, "00" for a missing bonus and the verbatim date independently.
    const ReadResult<DrawTable> listRead = readDrawFile(kSample);
    ASSERT_TRUE(listRead);
    const DrawTable& list = *listRead;
    EXPECT_EQ(formatDrawFile(list), readBytes(kSample));
}

TEST(DrawFile, RealDatabaseReadsAndWritesBackByteForByte) {
    const std::string real = readBytes(kRealDatabase);
    if (real.empty())
        GTEST_SKIP() << "real database not present";
    const ReadResult<DrawTable> listRead = readDrawFile(kRealDatabase);
    ASSERT_TRUE(listRead);
    const DrawTable& list = *listRead;
    ASSERT_EQ(list.size(), 2085u);
    // Rounds run from 1 without a gap: index 0 holds round 1 and index 2084 holds round 2085.
    for (size_t i = 0; i < list.size(); ++i)
        ASSERT_EQ(list[i].round, static_cast<int32_t>(i + 1));
    EXPECT_EQ(formatDrawFile(list), real);
}

TEST(DrawFile, SkipsUnusableLinesAndKeepsTheRest) {
    const std::string r12 = sjis("第12回");
    struct Case {
        const char* what;
        std::string line;
        std::optional<DrawRecord> expected;
    };
    // A bad round, date or main number drops the whole line, while a bad bonus only becomes 0 and
    // the draw is kept. Main numbers must be six different values from 1 to 43, in whatever order:
    // 43,7,03,21,05,06 is stored as 3,5,6,7,21,43.
    const Case cases[] = {
        {"round marker", r12 + ",2024/01/05,,01,02,03,04,05,06,07", record(12, "2024/01/05", {1, 2, 3, 4, 5, 6}, 7)},
        {"plain round", "12,2024/01/05,,01,02,03,04,05,06,07", record(12, "2024/01/05", {1, 2, 3, 4, 5, 6}, 7)},
        {"round 0", "0,2024/01/05,,01,02,03,04,05,06,07", std::nullopt},
        {"round above a million", "1000001,2024/01/05,,01,02,03,04,05,06,07", std::nullopt},
        {"round without digits", "x,2024/01/05,,01,02,03,04,05,06,07", std::nullopt},
        {"nine fields", "12,2024/01/05,,01,02,03,04,05,06", std::nullopt},
        {"empty date", "12,,,01,02,03,04,05,06,07", std::nullopt},
        {"hyphen date", "12,2024-01-05,,01,02,03,04,05,06,07", std::nullopt},
        {"number 44", "12,2024/01/05,,01,02,03,04,05,44,07", std::nullopt},
        {"number 0", "12,2024/01/05,,0,02,03,04,05,06,07", std::nullopt},
        {"number 00", "12,2024/01/05,,01,02,03,04,05,00,07", std::nullopt},
        {"repeated number", "12,2024/01/05,,09,02,03,04,05,09,07", std::nullopt},
        {"unsorted numbers, single digits", "12,2024/1/5,,43,7,03,21,05,06,07",
         record(12, "2024/1/5", {3, 5, 6, 7, 21, 43}, 7)},
        {"empty bonus", "12,2024/01/05,,01,02,03,04,05,06,", record(12, "2024/01/05", {1, 2, 3, 4, 5, 6}, 0)},
        {"bonus 44", "12,2024/01/05,,01,02,03,04,05,06,44", record(12, "2024/01/05", {1, 2, 3, 4, 5, 6}, 0)},
    };
    for (const Case& c : cases) {
        // A good line for round 1 stands before the tested one, so a refused line must leave
        // exactly one record and an accepted one exactly two.
        const std::vector<DrawRecord> list =
            parseDrawFileBytes(fileWith({"1,2024/01/01,,10,11,12,13,14,15,16", c.line}));
        ASSERT_FALSE(list.empty()) << c.what;
        EXPECT_EQ(list[0].round, 1) << c.what;
        if (c.expected) {
            ASSERT_EQ(list.size(), 2u) << c.what;
            EXPECT_EQ(list[1], *c.expected) << c.what;
        } else {
            EXPECT_EQ(list.size(), 1u) << c.what;
        }
    }
}

TEST(DrawFile, AmountsDependOnTheNumberOfFields) {
    // substr(1) cuts off the leading 5 so that each line can carry its own round; with one round
    // for all five, the later lines would replace the earlier ones.
    const std::string head = "5,2024/01/05,,01,02,03,04,05,06,07";
    const std::string tiers = ",10,1,20,2,30,3,40,4,50,5";
    const auto list = parseDrawFileBytes(fileWith({
        "1" + head.substr(1),                        // 10 fields: no amounts
        "2" + head.substr(1) + tiers,                // 20 fields: tiers only
        "3" + head.substr(1) + tiers + ",77",        // 21: carry-over
        "4" + head.substr(1) + tiers + ",77,88,99",  // 23: extra field ignored
        "5" + head.substr(1) + ",1,2,3,4,5,6,7,8,9", // 19: too few for tiers
    }));
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].tierPrize, (std::array<int64_t, 6>{}));
    EXPECT_EQ(list[1].tierPrize, (std::array<int64_t, 6>{10, 20, 30, 40, 50, 0}));
    EXPECT_EQ(list[1].tierWinners, (std::array<int64_t, 6>{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(list[1].carryOver, 0);
    EXPECT_EQ(list[1].sales, 0);
    EXPECT_EQ(list[2].carryOver, 77);
    EXPECT_EQ(list[2].sales, 0);
    EXPECT_EQ(list[3].carryOver, 77);
    EXPECT_EQ(list[3].sales, 88);
    // Tiers are read all together or not at all: nine amounts after the ten basic fields make 19,
    // and even the four complete pairs among them are ignored.
    EXPECT_EQ(list[4].tierWinners, (std::array<int64_t, 6>{}));
}

TEST(DrawFile, AmountFieldsAreLenient) {
    // Quotes keep \"1,234,567\" as one field, and its commas are dropped from the number. Text
    // without digits gives 0, and the yen sign after 1,000 is ignored. None of this costs the draw
    // itself.
    const auto list = parseDrawFileBytes(fileWith({
        "1,2024/01/05,,01,02,03,04,05,06,07,\"1,234,567\"," + sjis("該当なし") +
            ",100000000000000,100000000000001,0,0,0,0,0,0,\"" + sjis("1,000円") + "\",x",
    }));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].tierPrize[0], 1234567);
    EXPECT_EQ(list[0].tierWinners[0], 0);
    EXPECT_EQ(list[0].tierPrize[1], 100000000000000);
    // 100000000000001 is one past the largest amount, and becomes 0 rather than being lowered to
    // the limit.
    EXPECT_EQ(list[0].tierWinners[1], 0);
    EXPECT_EQ(list[0].carryOver, 1000);
    EXPECT_EQ(list[0].sales, 0);
}

TEST(DrawFile, LaterLineOfARoundWinsAndRoundsComeBackAscending) {
    // fileWith adds a line end to each entry, so the two blank ones arrive as \"\\r\\n\" and
    // \"\\r\\r\\n\"; both are passed over. Round 9 occurs twice and its second line wins as a
    // whole, date included, which leaves rounds 3, 5 and 9.
    const auto list = parseDrawFileBytes(fileWith({
        "9,2024/01/09,,01,02,03,04,05,06,07",
        "3,2024/01/03,,01,02,03,04,05,06,07",
        "9,2024/02/09,,11,12,13,14,15,16,17",
        "",
        "\r",
        "5,2024/01/05,,01,02,03,04,05,06,07",
    }));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].round, 3);
    EXPECT_EQ(list[1].round, 5);
    EXPECT_EQ(list[2], record(9, "2024/02/09", {11, 12, 13, 14, 15, 16}, 17));
}

TEST(DrawFile, LineEndsAndAMissingLastLineEnd) {
    // There is no header here: a first line that reads as a draw is taken as one, so files without
    // a header lose nothing. The second line shows that a last line needs no line end.
    const std::string lf = "1,2024/01/01,,01,02,03,04,05,06,07\n2,2024/01/02,,01,02,03,04,05,06,07";
    EXPECT_EQ(parseDrawFileBytes(lf).size(), 2u);
    EXPECT_TRUE(parseDrawFileBytes(drawFileHeader()).empty());
    EXPECT_TRUE(parseDrawFileBytes("").empty());
}

TEST(DrawFile, HeaderOnlyFileIsAnEmptySuccess) {
    TempFolder temp;
    // A file with no draws is a success with an empty table, which callers can tell from a missing
    // file, reported as NotExist.
    writeBytes(temp.file("db.csv"), drawFileHeader());
    const ReadResult<DrawTable> list = readDrawFile(temp.file("db.csv"));
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
}

TEST(DrawFile, MissingFileFailsWithoutAList) {
    TempFolder temp;
    const ReadResult<DrawTable> list = readDrawFile(temp.file("absent.csv"));
    ASSERT_FALSE(list);
    EXPECT_EQ(list.error().reason, FileFault::NotExist);
}

TEST(DrawFile, WriteThenReadGivesTheSameRecords) {
    TempFolder temp;
    std::vector<DrawRecord> list{record(3, "2024/1/5", {1, 2, 3, 4, 5, 43}, 0),
                                 record(7, "1999/12/31", {9, 10, 11, 12, 13, 14}, 15)};
    // The sixth entry has to be 0 for the comparison below, since the file has no column to carry
    // it.
    list[1].tierPrize = {1, 2, 3, 4, 5, 0};
    list[1].tierWinners = {6, 7, 8, 9, 10, 0};
    list[1].carryOver = 100000000000000;
    list[1].sales = 42;
    ASSERT_TRUE(test::seedDrawFile(temp.file("db.csv"), list));
    const ReadResult<DrawTable> back = readDrawFile(temp.file("db.csv"));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, list);
    // Replaces an existing file.
    ASSERT_TRUE(test::seedDrawFile(temp.file("db.csv"), {}));
    EXPECT_EQ(readBytes(temp.file("db.csv")), drawFileHeader());
    // Saving does not create missing folders; it fails.
    EXPECT_FALSE(test::seedDrawFile(temp.file("no-such-folder/db.csv"), list));
}

TEST(DrawFile, DateHoldingACommaIsQuotedSoItReadsBack) {
    const auto list = parseDrawFileBytes(fileWith({"1,\"2024/1,5\",,01,02,03,04,05,06,07,1,1,1,1,1,1,1,1,1,1,9,8"}));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].date, "2024/1,5");
    // Without quotes on writing, the comma in the date would push every later field one column to
    // the right and the line would not read back.
    EXPECT_EQ(parseDrawFileBytes(formatDrawFile(list)), list);
}

TEST(DrawFile, WeekdayColumnIsRecomputedOnWrite) {
    const std::string edited = "1,2000/10/05," + sjis("日曜日") + ",01,02,03,04,05,06,07";
    const std::string written = formatDrawFile(parseDrawFileBytes(fileWith({edited})));
    // 5 October 2000 was a Thursday, so the Sunday typed into the line is replaced. The weekday
    // column is not read into the record; it is worked out from the date on each write.
    EXPECT_NE(written.find(sjis("第1回,2000/10/05,木曜日,01,02,03,04,05,06,07,0,0")), std::string::npos);
    // Fewer than three numbers in the date: empty weekday column, and the line still reads back.
    const auto partial = parseDrawFileBytes(formatDrawFile({record(4, "2024/05", {1, 2, 3, 4, 5, 6}, 7)}));
    ASSERT_EQ(partial.size(), 1u);
    EXPECT_EQ(partial[0].date, "2024/05");
    EXPECT_NE(formatDrawFile(partial).find(sjis("第4回,2024/05,,01")), std::string::npos);
}

TEST(WeekdayName, ZellerOverTheGregorianCalendar) {
    // 2000/2/29 and 1900/3/1 test the century rule: 2000 is a leap year and 1900 is not. The dates
    // in January and February matter because Zeller's formula counts those months as part of the
    // year before.
    const std::pair<const char*, const char*> cases[] = {
        {"2000/10/05", "木曜日"}, {"2024/1/1", "月曜日"},   {"2000/2/29", "火曜日"},  {"1900/3/1", "木曜日"},
        {"2024/01/07", "日曜日"}, {"2024/01/06", "土曜日"}, {"2024/01/10", "水曜日"}, {"2024/02/29", "木曜日"},
        {"0/1/1", "土曜日"}, // year 0 is a leap year, two days before Monday 0001/01/01
    };
    for (const auto& [date, name] : cases)
        EXPECT_EQ(weekdayName(date), sjis(name)) << date;
    // A name needs year, month and day; with fewer numbers the result is empty. Otherwise it is
    // three two-byte Shift_JIS characters, hence the size of 6 checked below.
    EXPECT_EQ(weekdayName("2024/01"), "");
    EXPECT_EQ(weekdayName(""), "");
    // Impossible dates still get a name.
    for (const char* odd : {"2024/13/40", "2024/0/0", "9999999/99999999/99999999", "0/0/0"})
        EXPECT_EQ(weekdayName(odd).size(), 6u) << odd;
}

TEST(DrawDatabase, SaveThenLoadRoundTripsThroughTheFolder) {
    FixtureHome home;
    const std::filesystem::path database = home.files().database;
    const ReadResult<DrawTable> none = readDrawFile(database);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().reason, FileFault::NotExist);

    const DrawTable saved{record(1, "2000/10/05", {2, 8, 10, 13, 27, 30}, 39),
                          record(2, "2000/10/12", {1, 9, 16, 20, 21, 43}, 5)};
    // Neither the table nor the file holds anything yet, so the file written must equal the new
    // records formatted on their own.
    DrawTable table;
    ASSERT_TRUE(mergeIntoDatabaseFile(database, table, saved));
    EXPECT_FALSE(std::filesystem::exists(oldTemporaryOf(database)));
    EXPECT_EQ(readBytes(database), formatDrawFile(saved));

    const ReadResult<DrawTable> loaded = readDrawFile(database);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, saved);
}

TEST(DrawDatabase, LoadSortsAHandEditedFile) {
    FixtureHome home;
    const std::filesystem::path database = home.files().database;
    writeBytes(database, fileWith({"5,2024/01/05,,01,02,03,04,05,06,07", "2,2024/01/02,,01,02,03,04,05,06,07"}));
    const ReadResult<DrawTable> table = readDrawFile(database);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 2u);
    EXPECT_EQ((*table)[0].round, 2);
    EXPECT_EQ((*table)[1].round, 5);

    writeBytes(database, drawFileHeader());
    const ReadResult<DrawTable> empty = readDrawFile(database);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(DrawDatabase, FolderWhereTheDatabaseShouldBeIsUnreadable) {
    FixtureHome home;
    // The reason matters to a merge: a missing file is a fresh start, but something there that
    // cannot be read stops the save.
    std::filesystem::create_directory(home.files().database);
    const ReadResult<DrawTable> table = readDrawFile(home.files().database);
    ASSERT_FALSE(table);
    EXPECT_EQ(table.error().reason, FileFault::NotRegular);
}

// Why a merge left the file as it was, for each way it can: the lock held elsewhere, a file that cannot be
// read, a file that cannot be saved. The records still enter the table unless the lock was never had.
TEST(DrawDatabase, MergeSaysWhyNothingWasWritten) {
    struct Case {
        const char* name;
        SaveError::Kind kind;
        FileFault file;
        bool recordsEnter;
    };
    const Case cases[] = {
        {"busy", SaveError::Kind::Busy, FileFault::Failed, false},
        {"unreadable", SaveError::Kind::Unreadable, FileFault::NotRegular, true},
        {"save failed", SaveError::Kind::SaveFailed, FileFault::Failed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureHome home;
        const std::filesystem::path database = home.files().database;
        int other = -1;
        std::optional<test::FileSizeLimit> full;
        if (c.kind == SaveError::Kind::Busy) {
            // flock belongs to the open file description, so a lock taken through this separate
            // open blocks the merge even though both are in the same process.
            other = ::open(home.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ASSERT_EQ(::flock(other, LOCK_EX), 0);
        } else if (c.kind == SaveError::Kind::Unreadable) {
            std::filesystem::create_directory(database);
        } else {
            // 64 bytes are fewer than the header and one record need, so the write cannot finish.
            full.emplace(64); // a full disk
        }
        DrawTable table;
        // The last argument limits the wait for the lock, so the busy case gives up after 50 ms.
        const SaveResult merged = mergeIntoDatabaseFile(
            database, table, {record(1, "2024/01/01", {1, 2, 3, 4, 5, 6}, 7)}, std::chrono::milliseconds(50));
        full.reset();
        // Closing comes before the checks, because a failing ASSERT returns at once and would
        // leave the descriptor open with its lock.
        if (other >= 0)
            ::close(other);
        ASSERT_FALSE(merged);
        EXPECT_EQ(merged.error().kind, c.kind);
        // When the lock was not had, the file was not touched, so there is no file fault to
        // compare.
        if (c.kind != SaveError::Kind::Busy) {
            EXPECT_EQ(merged.error().file.reason, c.file);
            EXPECT_FALSE(merged.error().file.text.empty());
        }
        EXPECT_EQ(table.size(), c.recordsEnter ? 1u : 0u);
        EXPECT_FALSE(std::filesystem::is_regular_file(database));
    }
}

// Starts each test with a saved one-draw database and a much larger table to merge into it, so a
// test can make the save fail and then compare the file with the bytes it had before.
class DrawDatabaseSaveFailure : public ::testing::Test {
protected:
    FixtureHome home;
    // Initialised from home, so it has to stay declared after it.
    const std::filesystem::path database = home.files().database;
    const DrawTable oldTable{record(1, "2000/10/05", {2, 8, 10, 13, 27, 30}, 39)};
    DrawTable newTable;
    std::string oldBytes;

    void SetUp() override {
        ASSERT_TRUE(home.seedDraws(oldTable));
        oldBytes = readBytes(database);
        // Round 1 is here too, with other numbers than in oldTable, so a successful merge replaces
        // the old draw and the file equals newTable alone. 300 lines also take the file well past
        // the 4096 bytes that the disk-full test allows.
        for (int32_t round = 1; round <= 300; ++round)
            newTable.push_back(record(round, "2024/01/01", {1, 2, 3, 4, 5, 6}, 7));
    }

    // The program's one way to save the database: merged into what the file holds, under the folder's lock.
    bool save() {
        DrawTable table;
        return mergeIntoDatabaseFile(database, table, newTable).has_value();
    }

    void expectOldFileKept() {
        EXPECT_EQ(readBytes(database), oldBytes);
        EXPECT_FALSE(std::filesystem::is_regular_file(oldTemporaryOf(database)));
    }
};

TEST_F(DrawDatabaseSaveFailure, ReadOnlyFolder) {
    std::filesystem::permissions(home.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A privileged user can write despite the missing permission bit, so the failure cannot be
    // produced and the test skips.
    if (::access(home.path().c_str(), W_OK) == 0) {
        std::filesystem::permissions(home.path(), std::filesystem::perms::owner_all);
        GTEST_SKIP() << "running with privileges that ignore folder permissions";
    }
    EXPECT_FALSE(save());
    // Entries cannot be deleted from a folder without write permission, so it is given back before
    // the test ends.
    std::filesystem::permissions(home.path(), std::filesystem::perms::owner_all);
    expectOldFileKept();
}

// The temporary name is drawn afresh for each save, so nothing planted at a fixed name can stop or divert it.
TEST_F(DrawDatabaseSaveFailure, NothingAtAFixedTemporaryNameStopsTheSave) {
    std::filesystem::create_directory(oldTemporaryOf(database));
    EXPECT_TRUE(save());
    // Compared inside EXPECT_TRUE so that a failure does not print two 300-line files.
    EXPECT_TRUE(readBytes(database) == formatDrawFile(newTable));
    EXPECT_TRUE(std::filesystem::is_directory(oldTemporaryOf(database))); // not ours to remove
}

TEST_F(DrawDatabaseSaveFailure, FolderStandingWhereTheDatabaseGoes) {
    std::filesystem::remove(database);
    std::filesystem::create_directory(database);
    // The file inside shows that the folder was not cleared away to make room for the database.
    writeBytes(database / "keep", "x");
    EXPECT_FALSE(save());
    EXPECT_FALSE(std::filesystem::exists(oldTemporaryOf(database)));
    EXPECT_EQ(readBytes(database / "keep"), "x");
}

TEST_F(DrawDatabaseSaveFailure, DiskFullHalfwayThroughTheWrite) {
    // A file size limit makes write() fail part-way, as a full disk does, even for a privileged user.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    // Only the soft limit is lowered; with the hard limit unchanged, it can be raised again
    // without privileges.
    limited.rlim_cur = 4096;
    // By default SIGXFSZ ends the process; when it is ignored, write() returns an error that the
    // save can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool saved = save();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    // Shows that the limit really fell inside the file, so the save was stopped by it and not by
    // something else at the start.
    ASSERT_GT(formatDrawFile(newTable).size(), 4096u);
    EXPECT_FALSE(saved);
    expectOldFileKept();
}

} // namespace
} // namespace sorabito
