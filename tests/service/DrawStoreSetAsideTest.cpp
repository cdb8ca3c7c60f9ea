#include "service/Session.h"

#include "data/DrawDatabaseFile.h"
#include "support/DrawTables.h"
#include "support/FixtureHome.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;
using testing::roundsOf;
using testing::syntheticDraws;

// Rounds 1..20 saved by an old fault together with round 999999, and round 8 edited by hand to hold a 44.
class SetAsideStore : public ::testing::Test {
protected:
    void SetUp() override {
        DrawTable held = syntheticDraws(1, 20);
        DrawRecord invented = held.back();
        invented.round = 999999;
        held.push_back(invented);
        std::string bytes = formatDrawFile(held);
        inventedLine = bytes.substr(bytes.rfind('\n', bytes.size() - 2) + 1);
        std::string eight;
        appendDrawLine(eight, held[7]);
        badLine = eight;
        badLine.replace(badLine.find(',', badLine.find(',', badLine.find(',') + 1) + 1) + 1, 2, "44");
        bytes.replace(bytes.find(eight), eight.size(), badLine);
        writeBytes(session.databasePath(), bytes);
        original = bytes;
    }

    TempFolder folder;
    Session session{folder.path()};
    std::string inventedLine;
    std::string badLine;
    std::string original;
};

TEST_F(SetAsideStore, LoadLeavesBothOutAndSaysSoWithoutWriting) {
    ASSERT_TRUE(session.draws().load());
    std::vector<int32_t> expected;
    for (int32_t r = 1; r <= 20; ++r)
        if (r != 8)
            expected.push_back(r);
    EXPECT_EQ(roundsOf(session.draws().table()), expected);
    EXPECT_EQ(session.draws().targetRound(), 21);
    EXPECT_EQ(session.draws().setAside().unreadLines, 1);
    EXPECT_EQ(session.draws().setAside().firstLineNumbers, (std::vector<int64_t>{9}));
    EXPECT_EQ(session.draws().setAside().impossibleRounds, (std::vector<int32_t>{999999}));

    const std::string side = session.draws().unreadLinesPath().string();
    EXPECT_EQ(setAsideNotice(session.draws()),
              "当せんデータのファイルに読めない行が 1 行あります (9 行目)。\n"
              "抽せん日から見てありえない回を外しました: 第999999回。\n"
              "データを保存するときに、これらの行を " + side + " へ移します。");
    EXPECT_EQ(setAsideStatusLines(session.draws()),
              (std::vector<std::string>{"読めない行: 1 行 (9 行目、次の保存で移します)",
                                        "ありえない回: 第999999回 (抽せん日から見てありえないため外しています)"}));
    EXPECT_EQ(readBytes(session.databasePath()), original);
    EXPECT_FALSE(std::filesystem::exists(side));
}

TEST_F(SetAsideStore, TheStartMovesThemAsideInOneSave) {
    ASSERT_TRUE(session.draws().load());
    const std::string side = session.draws().unreadLinesPath().string();
    const std::string message = setAsideAtStart(session.draws());
    EXPECT_NE(message.find("第999999回"), std::string::npos) << message;
    EXPECT_NE(message.find("使えなかった 2 行を " + side + " へ移しました。"), std::string::npos) << message;

    EXPECT_EQ(readBytes(side), badLine + inventedLine);
    EXPECT_EQ(readBytes(session.databasePath()), formatDrawFile(session.draws().table()));
    EXPECT_EQ(session.draws().targetRound(), 21);
    EXPECT_TRUE(session.draws().setAside().empty());

    // Loaded again: nothing left to move, and the side file is counted.
    ASSERT_TRUE(session.draws().load());
    EXPECT_EQ(setAsideNotice(session.draws()), "");
    EXPECT_EQ(setAsideStatusLines(session.draws()), (std::vector<std::string>{"移した行: 2 行 (" + side + ")"}));
    EXPECT_EQ(setAsideAtStart(session.draws()), "");
    EXPECT_EQ(readBytes(side), badLine + inventedLine);
}

} // namespace
} // namespace sorabito
