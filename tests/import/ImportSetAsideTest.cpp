#include "data/OfficialFiles.h"
#include "import/ImportMessages.h"
#include "import/ResultImportFixture.h"
#include "service/DrawStore.h"
#include "support/AddressLimit.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

using test::answer;
using test::readBytes;
using test::ResultImportTest;
using test::roundPath;
using test::roundsOf;
using test::span;
using test::syntheticDraws;
using test::writeBytes;
using testing::roundsOf;

// An import rewrites the database: what it could not read, and rounds that cannot exist, are moved aside first.
TEST_F(ResultImportTest, ImportMovesUnreadLinesAndImpossibleRoundsAside) {
    DrawTable held = syntheticDraws(1, 1990);
    DrawRecord invented = held.back();
    invented.round = 999999;
    held.push_back(invented);
    std::string bytes = formatDrawFile(held);
    const std::string inventedLine = bytes.substr(bytes.rfind('\n', bytes.size() - 2) + 1);
    const std::string date = held[4].date;
    bytes.replace(bytes.find(date), date.size(), "2000-11-02");
    const size_t begin = bytes.rfind('\n', bytes.find("2000-11-02")) + 1;
    const std::string badLine = bytes.substr(begin, bytes.find('\n', begin) + 1 - begin);
    writeBytes(files().database, bytes);
    serveIndex(1991);
    serveRounds(1991, 1991);

    DrawStore store(files().database, files().settings);
    ASSERT_TRUE(store.load());
    EXPECT_EQ(store.targetRound(), 1991);
    const ImportOutcome outcome = store.import(request, host);

    EXPECT_EQ(outcome.imported, (std::vector<int32_t>{1991}));
    ASSERT_TRUE(outcome.saved);
    DrawTable expected = syntheticDraws(1, 1991);
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(roundsOf(store.table()), roundsOf(expected));
    EXPECT_TRUE(readBytes(files().database) == formatDrawFile(store.table()));
    EXPECT_EQ(readBytes(files().unread), badLine + inventedLine);
    EXPECT_EQ(store.targetRound(), 1992);
    EXPECT_TRUE(store.setAside().empty());
    const std::string said = host.messages.at(0).text;
    EXPECT_NE(said.find(movedAsideMessage(2, files().unread)), std::string::npos) << said;

    // The next import appends nothing twice.
    serveIndex(1992);
    serveRounds(1992, 1992);
    ASSERT_TRUE(store.import(request, host).saved);
    EXPECT_EQ(readBytes(files().unread), badLine + inventedLine);
}

// A round "file" of ten megabytes of commas is refused with the caps named, in bounded memory.
TEST(RoundFileCaps, HostileRoundFilesAreRefusedInBoundedMemory) {
    const std::string commas(10 * 1024 * 1024, ',');
    const std::string newlines(10 * 1024 * 1024, '\n');
    for (const std::string* bytes : {&commas, &newlines}) {
        EXPECT_TRUE(roundFileOverCaps(*bytes));
        if (test::kAddressSpaceTestable) {
            EXPECT_TRUE(test::succeedsUnderAddressLimit([&] {
                DrawRecord record;
                return !parseRoundFile(*bytes, record) && parseIndexFile(*bytes) == 0;
            }));
        }
    }
    EXPECT_FALSE(roundFileOverCaps(test::officialRoundFile(1991)));
    EXPECT_EQ(oversizedRoundReason().text, "回別の結果ファイルの形ではありません (上限: 1行 4096 バイト、200 行)");
}

TEST_F(ResultImportTest, AnOversizedRoundFileIsAFailureWithItsCaps) {
    table = syntheticDraws(1, 1990);
    saveDatabase(table);
    serveIndex(1991);
    server.serve(roundPath(1991), answer(200, std::string(1024 * 1024, ',')));
    const ImportOutcome outcome = run();
    ASSERT_EQ(outcome.reasons.size(), 1u);
    EXPECT_EQ(outcome.reasons[0].reason, oversizedRoundReason().text);
}

} // namespace
} // namespace sorabito

namespace sorabito {
namespace {

// A clock set before the newest held draw takes no real round out.
TEST(ImpossibleRounds, ASlowClockTakesNoRealRoundOut) {
    const ReadResult<DrawTable> real = readDrawFile(SORABITO_REAL_DATA_DIR "/Loto6data_all.csv");
    ASSERT_TRUE(real);
    const DrawDay early = DrawDay{std::chrono::year{2025} / 3 / 2};
    EXPECT_TRUE(impossibleRounds(*real, early).empty()) << impossibleRounds(*real, early).size();
    DrawTable withInvented = *real;
    withInvented.push_back(real->back());
    withInvented.back().round = 999999;
    EXPECT_EQ(roundsOf(impossibleRounds(withInvented, early)), (std::vector<int32_t>{999999}));
}

} // namespace
} // namespace sorabito
