/*
 * Drives the main window's import button with real clicks, while a local HTTP server plays the
 * results site. Each test sets services.answers before the click, which replies to the message
 * boxes in order, and afterwards compares services.messages, the window's table and the file on
 * disk. An import asks for the index first and then for one file per missing round, so
 * server.requestCount() tells how far it got. The click returns when the import is over; whatever
 * has to happen meanwhile runs from a thread or a timer.
 */
#include "RenderOutput.h"
#include "ShellFixture.h"
#include "ShellWidgets.h"
#include "base/IniFile.h"
#include "data/DrawDatabaseFile.h"
#include "import/ImportFixtures.h"
#include "import/ImportMessages.h"
#include "support/FileSizeLimit.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"
#include "ui/CLatestResultDialog.h"
#include "ui/CSampleThreadDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

namespace sorabito {
namespace {

using namespace std::chrono_literals;
using test::answer;
using test::officialIndexFile;
using test::officialRoundFile;
using test::syntheticDraws;

// Four digits with leading zeros, so round 1991 is /A1021991.CSV. The result must match what the
// {round} placeholder in the Loto6RoundUrl setting becomes.
std::string roundPath(int32_t round) {
    char path[32];
    std::snprintf(path, sizeof path, "/A102%04d.CSV", round);
    return path;
}

// A program folder holding rounds 1 to 1990, its settings pointing at a local results site listing 1995.
class DesktopImportTest : public ::testing::Test, protected test::ShellFixture {
protected:
    // Runs before the test builds its window, since a window loads the database as it is
    // constructed. The draw file ends at 1990 while the index lists 1995, which leaves five rounds
    // to fetch.
    void SetUp() override {
        ASSERT_TRUE(test::seedDrawFile(files().database, syntheticDraws(1, 1990)));
        writeIniString(files().settings, "Download", "Loto6IndexUrl", server.url("/loto6.csv"));
        writeIniString(files().settings, "Download", "Loto6RoundUrl", server.url("/A102{round}.CSV"));
        server.serve("/loto6.csv", answer(200, officialIndexFile(1995)));
        for (int32_t r = 1991; r <= 1995; ++r)
            server.serve(roundPath(r), answer(200, officialRoundFile(r)));
    }

    static QPushButton* importButton(CSampleThreadDlg& window) {
        return window.findChild<QPushButton*>(QString::fromLatin1(ids::kImportButton));
    }

    test::LocalHttpServer server;
};

// Another program holds the folder's lock past the wait: the save is refused and the database stays as it was
// when the user declines to retry; answered Yes, the retry saves once the other program lets go.
TEST_F(DesktopImportTest, LockedFolderAsksToTryAgainAndLosesNothing) {
    CSampleThreadDlg window(folder());
    window.show();
    const std::string before = test::readBytes(file("Loto6data_all.csv"));
    // flock belongs to the open file description, so this separate open of the folder conflicts
    // with the importer's lock as another program's would, although both are in one process.
    int other = ::open(folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    // Yes starts the import, No declines the retry. The three messages are then the opening
    // question, the busy question and the busy message.
    services.answers = {MessageAnswer::Yes, MessageAnswer::No};
    QTest::mouseClick(importButton(window), Qt::LeftButton);
    ASSERT_EQ(services.messages.size(), 3u);
    EXPECT_EQ(services.messages[1].text.toStdString(), busyQuestion());
    EXPECT_EQ(services.messages[1].buttons, MessageButtons::YesNo);
    EXPECT_EQ(services.messages[2].text.toStdString(), busyMessage());
    EXPECT_TRUE(test::readBytes(file("Loto6data_all.csv")) == before);

    services.messages.clear();
    services.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    // The click below blocks this thread until the import ends, so the lock has to be dropped from
    // another one. Closing the descriptor releases it.
    std::thread letGo([&other] {
        std::this_thread::sleep_for(6s); // past the first wait, within the retry's
        ::close(other);
    });
    QTest::mouseClick(importButton(window), Qt::LeftButton);
    // Joined before the first ASSERT: a failed one returns from the test, and destroying a
    // joinable thread ends the process.
    letGo.join();
    ASSERT_EQ(services.messages.size(), 3u);
    EXPECT_EQ(services.messages[1].text.toStdString(), busyQuestion());
    EXPECT_EQ(services.messages[2].text,
              QStringLiteral("第1991回〜第1995回の当せんデータを取り込みました (5 回分)。最新は第1995回です。"));
    EXPECT_TRUE(test::readBytes(file("Loto6data_all.csv")) == formatDrawFile(syntheticDraws(1, 1995)));
}

TEST_F(DesktopImportTest, ButtonImportsRefreshesReportsAndOpensTheLatestResult) {
    CSampleThreadDlg window(folder());
    window.show();
    services.answers = {MessageAnswer::Yes};

    QTest::mouseClick(importButton(window), Qt::LeftButton);

    ASSERT_EQ(services.messages.size(), 2u);
    const auto& question = services.messages[0];
    EXPECT_EQ(question.text,
              QStringLiteral(
                  "みずほ銀行のサイトから第1991回〜第1995回 (5 回分) の当せんデータを取り込みます。\nよろしいですか?"));
    EXPECT_EQ(question.caption, QStringLiteral("データ取り込み"));
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_TRUE(question.owned);
    const auto& report = services.messages[1];
    EXPECT_EQ(report.text,
              QStringLiteral("第1991回〜第1995回の当せんデータを取り込みました (5 回分)。最新は第1995回です。"));
    EXPECT_EQ(report.caption, QStringLiteral("ソラビト L6"));
    EXPECT_EQ(report.icon, MessageIcon::Information);

    // One wait begun and none left open: the cursor is restored by the time the import is over.
    EXPECT_EQ(services.waitCount, 1) << "the index download runs under the wait cursor";
    EXPECT_EQ(services.waitDepth, 0);
    EXPECT_EQ(window.drawTable().size(), 1995u);
    EXPECT_TRUE(
        test::statusTextOf(window)->text().startsWith(QStringLiteral("当せんデータ: 第1回〜第1995回 (1,995回分)")));
    // The box offers the round after the newest one, 1995 + 1.
    EXPECT_EQ(test::roundBoxOf(window)->text(), QStringLiteral("1996"));
    ASSERT_TRUE(test::latestResultOf(window));
    EXPECT_TRUE(test::latestResultOf(window)->isVisible());
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr) << "the progress dialog is gone";
    // Read back from disk, to show that the window's table and the saved file hold the same draws.
    const ReadResult<DrawTable> onDisk = readDrawFile(files().database);
    ASSERT_TRUE(onDisk);
    EXPECT_TRUE(*onDisk == window.drawTable());
}

TEST_F(DesktopImportTest, CancelStopsTheRoundBeingFetched) {
    CSampleThreadDlg window(folder());
    window.show();
    services.answers = {MessageAnswer::Yes};
    // Each answer takes 150 ms, long enough for the 5 ms timer to find the dialog while a request
    // is open.
    server.setDelay(150ms);
    QString labelSeen;
    struct Seen {
        bool looked = false;
        bool visible = false;
        int value = 0;
        QString label;
    } afterCancel;
    int maximumSeen = 0;
    bool modal = false;
    bool rendered = false;
    QTimer clicker;
    // Once the second round's request is at the server, press the dialog's cancel button while it waits.
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("importProgress"));
        // Request 1 is the index, 2 is round 1991 and 3 is round 1992. A label already recorded
        // means the button has been pressed, so later ticks do nothing.
        if (!progress || server.requestCount() < 3 || !labelSeen.isEmpty())
            return;
        // Read before the click, since cancelling hides the dialog and resets its bar.
        labelSeen = progress->labelText();
        maximumSeen = progress->maximum();
        modal = progress->isModal();
        rendered = !test::render(*progress, QStringLiteral("import-progress.png")).isNull();
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        // While the download under way stops, the dialog does not stay on screen with the bar where it stood.
        afterCancel = {true, progress->isVisible(), progress->value(), progress->labelText()};
    });
    clicker.start(5);

    QTest::mouseClick(importButton(window), Qt::LeftButton);
    clicker.stop();

    EXPECT_EQ(labelSeen, QStringLiteral("第1992回を取得中 (2/5)"));
    ASSERT_TRUE(afterCancel.looked);
    EXPECT_FALSE(afterCancel.visible);
    // A reset Qt progress bar goes to one below its minimum, so -1 is accepted here as well as 0.
    EXPECT_LT(afterCancel.value, 1) << "the bar is reset, not left at the round it reached";
    EXPECT_EQ(maximumSeen, 5);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(rendered);
    ASSERT_EQ(services.messages.size(), 2u);
    // The download of round 1992 was under way (the site answers after 150 ms): it stops there.
    EXPECT_EQ(services.messages[1].text,
              QStringLiteral("第1991回の当せんデータを取り込みました (1 回分)。最新は第1991回です。\n"
                             "4 回分は取得できませんでした。もう一度「データ取り込み」を押すと続きを取得します。\n"
                             "  第1992回: 中止しました\n  第1993回: 中止しました\n  第1994回: 中止しました\n"
                             "  ほか 1 回分"));
    // Rounds 1993 to 1995 were not requested: the index and two rounds make 3.
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_EQ(window.drawTable().back().round, 1991);
    EXPECT_EQ(test::roundBoxOf(window)->text(), QStringLiteral("1992"));
    EXPECT_TRUE(test::latestResultOf(window));
}

TEST_F(DesktopImportTest, AnsweringNoChangesNothing) {
    CSampleThreadDlg window(folder());
    const std::string before = test::readBytes(file("Loto6data_all.csv"));
    services.answers = {MessageAnswer::No};

    QTest::mouseClick(importButton(window), Qt::LeftButton);

    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Question);
    // The one request is the index, which has to be read before the question can name the rounds.
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(window.drawTable().size(), 1990u);
    EXPECT_EQ(test::roundBoxOf(window)->text(), QStringLiteral("1991"));
    EXPECT_FALSE(test::latestResultOf(window));
    EXPECT_TRUE(test::readBytes(file("Loto6data_all.csv")) == before);
}

// The rounds arrived but the database could not be saved: the report's note says what stopped the save.
TEST_F(DesktopImportTest, SaveFailureInTheReportNamesItsCause) {
    CSampleThreadDlg window(folder());
    window.show();
    const std::string before = test::readBytes(file("Loto6data_all.csv"));
    services.answers = {MessageAnswer::Yes};
    {
        // The limit covers just the import; leaving the block lifts it before the checks.
        test::FileSizeLimit full(64 * 1024); // the database (about 100 kB) no longer fits; a round file does
        QTest::mouseClick(importButton(window), Qt::LeftButton);
    }
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_TRUE(services.messages[1].text.endsWith(
        QStringLiteral("\n\n注意: Loto6data_all.csv への保存に失敗しました。書き込みできるフォルダに置いてください。"
                       "\n理由: ファイルの大きさの上限を超えました")))
        << services.messages[1].text.toStdString();
    // The old file is still whole, so a failed save does not leave one cut off at 64 kB.
    EXPECT_TRUE(test::readBytes(file("Loto6data_all.csv")) == before);
}

TEST_F(DesktopImportTest, UnreadableDatabaseIsReportedAtStartAndNeverWrittenOver) {
    // The file has to go first, since a directory cannot be created where a file of that name
    // exists.
    std::filesystem::remove(file("Loto6data_all.csv"));
    std::filesystem::create_directory(file("Loto6data_all.csv"));
    const QString warning = QString::fromStdString(
        databaseUnreadableMessage() + "\n理由: 通常のファイルではありません (フォルダ・FIFO・デバイスなど)");

    CSampleThreadDlg window(folder());

    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, warning);
    EXPECT_TRUE(services.messages[0].text.contains(QStringLiteral("Loto6data_all.csv")));
    EXPECT_EQ(services.messages[0].caption, QStringLiteral("ソラビト L6"));
    EXPECT_EQ(services.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(test::statusTextOf(window)->text(),
              QStringLiteral("データ未読込 (「データ取り込み」で取得してください)"));

    // A Yes stands ready so that an import which did ask would go ahead; the second message is the
    // warning again and no request is sent.
    services.answers = {MessageAnswer::Yes};
    QTest::mouseClick(importButton(window), Qt::LeftButton);

    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].text, warning);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(window.drawTable().empty());
    EXPECT_TRUE(std::filesystem::is_directory(file("Loto6data_all.csv")));
    EXPECT_FALSE(test::latestResultOf(window));
}

} // namespace
} // namespace sorabito
