#include "service/Session.h"

#include "data/DrawDatabaseFile.h"
#include "support/DrawTables.h"
#include "support/FixtureHome.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sorabito {
namespace {

using test::TempFolder;
using testing::roundsOf;

// The folder given with or without its closing slash names the same three files.
TEST(Session, NamesTheThreeFilesOfItsFolder) {
    TempFolder folder;
    for (const std::filesystem::path& given : {folder.path(), std::filesystem::path(folder.folder())}) {
        const Session session(given);
        EXPECT_EQ(session.databasePath(), folder.path() / "Loto6data_all.csv");
        EXPECT_EQ(session.historyPath(), folder.path() / "SorabitoL6_history.csv");
        EXPECT_EQ(session.settingsPath(), folder.path() / "SorabitoL6.ini");
        EXPECT_EQ(session.history().path(), folder.file("SorabitoL6_history.csv"));
    }
}

// A merge re-reads the file under the lock: rounds another program saved since the load are kept.
TEST(Session, MergeKeepsRoundsSavedMeanwhileAndSaves) {
    TempFolder folder;
    ASSERT_TRUE(test::seedDrawFile(dataFilesIn(folder.path()).database, testing::syntheticDraws(1, 3)));
    Session session(folder.path());
    ASSERT_EQ(test::loadOf(session.draws().load()), test::Load::Ok);
    ASSERT_TRUE(test::seedDrawFile(session.databasePath(), testing::syntheticDraws(1, 5))); // the other front end

    EXPECT_EQ(test::changeOf(session.draws().merge(testing::syntheticDraws(6, 7))), test::Change::Saved);

    EXPECT_EQ(roundsOf(session.draws().table()), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(session.draws().targetRound(), 8);
    const ReadResult<DrawTable> onDisk = readDrawFile(session.databasePath());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*onDisk, session.draws().table());
}

// A database that exists but cannot be read is never written over; the new rounds stay in memory.
TEST(Session, UnreadableDatabaseIsNotWrittenOver) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "Loto6data_all.csv"); // a folder where the file should be
    Session session(folder.path());
    EXPECT_EQ(test::loadOf(session.draws().load()), test::Load::Failed);

    EXPECT_EQ(test::changeOf(session.draws().merge(testing::syntheticDraws(1, 2))), test::Change::Unreadable);

    EXPECT_EQ(roundsOf(session.draws().table()), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "Loto6data_all.csv"));
}

// The page settings go to and come from the folder's settings file; the clock is the one handed in.
TEST(Session, SettingsRoundTripAndReplaceableClock) {
    TempFolder folder;
    Session session(folder.path(), [] { return LocalDateTime{2026, 3, 16, 21, 5, 9}; });
    PredictSettings predict;
    predict.weights.hotCold = 70;
    predict.ticketCount = 15;
    StatSettings stat;
    stat.pairWindow = 500;
    ASSERT_EQ(session.savePredictSettings(predict), IniWrite::Saved);
    ASSERT_EQ(session.saveStatSettings(stat), IniWrite::Saved);

    EXPECT_EQ(Session(folder.path()).predictSettings(), predict);
    EXPECT_EQ(Session(folder.path()).statSettings(), stat);

    const Ticket ticket{};
    ASSERT_TRUE(session.history().record("P", predict.weights, std::span(&ticket, 1), session.now(), 2086));
    ASSERT_EQ(session.history().entries().size(), 1u);
    EXPECT_EQ(session.history().entries()[0].groupId, "20260316210509");

    session.setClock([] { return LocalDateTime{2027, 1, 2, 3, 4, 5}; });
    EXPECT_EQ(historyGroupId(session.now()), "20270102030405");
}

} // namespace
} // namespace sorabito
