#include "PageFixture.h"
#include "support/DrawTables.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace sorabito {
namespace {

class StartSetAsideTest : public ::testing::Test, protected test::PageFixture {};

// A database an old fault left round 999999 in: the desktop start says so once, moves the round's line into the
// side file, and the round to predict is the real next one.
TEST_F(StartSetAsideTest, AnImpossibleRoundIsMovedAsideAtStart) {
    DrawTable held = testing::syntheticDraws(1, 30);
    DrawRecord invented = held.back();
    invented.round = 999999;
    held.push_back(invented);
    services.messages.clear();
    reopenWith(held);

    ASSERT_EQ(services.messages.size(), 1u);
    const std::string said = services.messages[0].text.toStdString();
    EXPECT_NE(said.find("抽せん日から見てありえない回を外しました: 第999999回。"), std::string::npos) << said;
    EXPECT_NE(said.find(movedAsideMessage(1, files().unread)), std::string::npos) << said;
    EXPECT_EQ(control<QLineEdit>(ids::kRoundBox)->text(), QStringLiteral("31"));
    std::string inventedLine;
    appendDrawLine(inventedLine, invented);
    EXPECT_EQ(test::readBytes(files().unread), inventedLine);
    EXPECT_EQ(test::readBytes(files().database), formatDrawFile(testing::syntheticDraws(1, 30)));

    // Started again, there is nothing left to say.
    services.messages.clear();
    reopen();
    EXPECT_TRUE(services.messages.empty());
}

} // namespace
} // namespace sorabito
