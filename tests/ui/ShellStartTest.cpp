#include "ShellFixture.h"
#include "ShellWidgets.h"
#include "app/CSampleThreadApp.h"
#include "data/DrawDatabaseFile.h"
#include "platform/SingleInstance.h"
#include "platform/gui/DialogUnits.h"
#include "ui/CAboutDlg.h"
#include "ui/CSampleThreadDlg.h"
#include "ui/ProgramIcon.h"

#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <cstdlib>
#include <gtest/gtest.h>

namespace sorabito {
namespace {

class ShellStartTest : public ::testing::Test, protected test::ShellFixture {};

TEST_F(ShellStartTest, SecondStartIsRefusedWithAWarning) {
    std::string lockFolder = folder();
    SingleInstanceLock running;
    ASSERT_EQ(running.acquire(lockFolder, "SorabitoL6-SingleInstance"), SingleInstanceLock::Result::Acquired);

    CSampleThreadApp second(folder(), lockFolder);
    EXPECT_FALSE(second.claimSingleInstance());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, QStringLiteral("このアプリケーションは既に起動しています。"));
    EXPECT_EQ(services.messages[0].caption, QStringLiteral("二重起動防止"));
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(services.messages[0].owned);
    EXPECT_EQ(second.run(), 0) << "the refused start ends without opening a window";
    EXPECT_TRUE(running.held());

    running.release();
    CSampleThreadApp third(folder(), lockFolder);
    EXPECT_TRUE(third.claimSingleInstance());
    EXPECT_EQ(services.messages.size(), 2u);
}

TEST_F(ShellStartTest, AboutBoxShowsNameVersionAndTagline) {
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("ソラビト L6"));
    EXPECT_EQ(about.versionText()->text(), QStringLiteral("ソラビト L6  バージョン 1.0.0"));
    EXPECT_EQ(about.taglineText()->text(), QStringLiteral("ロト6 AI・5理論 予想支援ソフト"));
    DialogUnits du(DialogUnits::templateFont(QStringLiteral("MS UI Gothic"), 9));
    EXPECT_EQ(about.size(), du.size(226, 118));
    // The texts fit on their lines.
    for (QLabel* label : {about.versionText(), about.taglineText()})
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
}

QRgb centrePixel(const QIcon& icon) {
    return icon.pixmap(32, 32).toImage().pixel(16, 16);
}

TEST_F(ShellStartTest, IconComesFromTheFolderWhenItLoads) {
    QRgb builtIn = centrePixel(builtInIcon());
    EXPECT_EQ(centrePixel(CSampleThreadDlg(folder()).windowIcon()), builtIn);

    test::writeBytes(file("icon.ico"), "not an icon at all");
    EXPECT_EQ(centrePixel(CSampleThreadDlg(folder()).windowIcon()), builtIn);

    QImage blue(32, 32, QImage::Format_ARGB32);
    blue.fill(QColor(0, 0, 255));
    ASSERT_TRUE(blue.save(QString::fromStdString(file("icon.ico")), "ICO"));
    EXPECT_EQ(centrePixel(CSampleThreadDlg(folder()).windowIcon()), qRgb(0, 0, 255));
}

TEST_F(ShellStartTest, StartsWithARealDatabaseAndLargeHistory) {
    const DrawTable& expected = testing::realHistory();
    ASSERT_FALSE(expected.empty());
    ASSERT_TRUE(test::seedDrawFile(files().database, expected));
    test::seedHistoryFile(files().history, test::historyRuns(1000));

    CSampleThreadDlg window(folder());
    window.show();
    EXPECT_EQ(window.drawTable(), expected);
    EXPECT_EQ(window.historyList().size(), 1000u);
    EXPECT_EQ(window.targetRound(), expected.back().round + 1);
    EXPECT_TRUE(test::statusTextOf(window)->text().startsWith(
        QStringLiteral("当せんデータ: 第%1回〜第%2回").arg(expected.front().round).arg(expected.back().round)));
    EXPECT_EQ(test::tabsOf(window)->currentIndex(), 0);
}

} // namespace
} // namespace sorabito
