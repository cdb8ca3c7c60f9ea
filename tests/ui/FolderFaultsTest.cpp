#include "PageFixture.h"
#include "base/FolderLock.h"
#include "history/HistoryFile.h"
#include "import/ImportMessages.h"
#include "service/HistoryStore.h"
#include "support/UnreadableFiles.h"

#include <QSlider>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace sorabito {
namespace {

using namespace std::chrono_literals;

class FolderFaultsTest : public ::testing::Test, protected test::PageFixture {};

// What the user reads under the existing sentence, for each fault and each file (the caps differ).
struct StartCase {
    test::Unreadable kind;
    const char* databaseReason;
    const char* historyReason;
    const char* settingsReason;
};

const StartCase kStartCases[] = {
    {test::Unreadable::Fifo, "\n理由: 通常のファイルではありません (フォルダ・FIFO・デバイスなど)",
     "\n理由: 通常のファイルではありません (フォルダ・FIFO・デバイスなど)",
     "\n理由: 通常のファイルではありません (フォルダ・FIFO・デバイスなど)"},
    {test::Unreadable::Oversized, "\n理由: ファイルが大きすぎます (上限 25.6 MB)",
     "\n理由: ファイルが大きすぎます (上限 150 MB)", "\n理由: ファイルが大きすぎます (上限 1 MB)"},
    {test::Unreadable::NoPermission, "\n理由: アクセスする権限がありません", "\n理由: アクセスする権限がありません",
     "\n理由: アクセスする権限がありません"},
};

// The warning at start keeps its sentence and names the real cause on one more line; the window still opens
// (a FIFO never blocks it), and the file is left as it was even when the window saves its settings on close.
TEST_F(FolderFaultsTest, StartWarningsNameTheRealCause) {
    const std::string settingsMessage =
        "設定ファイル (SorabitoL6.ini) を読み込めませんでした。既定の設定で動き、"
        "このファイルには書き込みません。直すか別の名前に変えると、次から設定を保存できます。";
    struct Target {
        const char* name;
        int64_t limit;
    };
    const Target targets[] = {{"Loto6data_all.csv", kDrawDatabaseLimit},
                              {"SorabitoL6_history.csv", kHistoryReadLimit},
                              {"SorabitoL6.ini", kSmallFileLimit}};
    for (const StartCase& c : kStartCases) {
        if (!test::canShow(c.kind))
            continue; // root reads the file anyway
        for (size_t which = 0; which < std::size(targets); ++which) {
            SCOPED_TRACE(std::string(targets[which].name) + ": " +
                         test::unreadableCases()[static_cast<size_t>(c.kind)].what);
            for (const Target& t : targets)
                std::remove(file(t.name).c_str());
            const std::string path = file(targets[which].name);
            ASSERT_TRUE(test::plantUnreadable(c.kind, path, targets[which].limit));
            services.messages.clear();

            const auto started = std::chrono::steady_clock::now();
            {
                CSampleThreadDlg window(folder());
                EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
                window.show();
                window.close();
            }

            ASSERT_EQ(services.messages.size(), 1u);
            const std::string expected = which == 0   ? databaseUnreadableMessage() + c.databaseReason
                                         : which == 1 ? historyUnreadableMessage() + c.historyReason
                                                      : settingsMessage + c.settingsReason;
            EXPECT_EQ(services.messages[0].text.toStdString(), expected);
            EXPECT_EQ(services.messages[0].icon, MessageIcon::Warning);
            struct stat info {};
            ASSERT_EQ(::lstat(path.c_str(), &info), 0);
            EXPECT_EQ(S_ISFIFO(info.st_mode), c.kind == test::Unreadable::Fifo);
            if (c.kind == test::Unreadable::Oversized) {
                EXPECT_EQ(info.st_size, targets[which].limit + 1);
            }
            std::remove(path.c_str());
        }
    }
}

const QString kSettingsBusy = QStringLiteral(
    "ほかのプログラムがデータを書き込み中です。ページの設定はまだ保存していません。\nもう一度試しますか?");

// Another program holds the folder's lock past the wait while the page's settings are saved: the user is asked
// once; declined, nothing is written and the run is still shown; answered Yes, the retry saves once the other
// program lets go.
TEST_F(FolderFaultsTest, SettingsRefusedByTheLockAskOnceAndSaveOnRetry) {
    start(2000);
    control<QSlider>(ids::kHotColdSlider)->setValue(80);
    std::optional<FolderLock> other(std::in_place, folder(), 0);
    ASSERT_TRUE(other->held());

    click(ids::kPredictButton); // an empty queue answers No
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[0].text, kSettingsBusy);
    EXPECT_EQ(services.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(services.messages[1].text.toStdString(), historyBusyQuestion()) << "the run's recording asks on its own";
    EXPECT_EQ(setting("Predict", "HotCold"), "<none>");
    EXPECT_NE(resultWindow(), nullptr) << "the run is shown although its settings were not saved";

    services.messages.clear();
    services.answers = {MessageAnswer::Yes};
    std::thread letGo([&other] {
        std::this_thread::sleep_for(6s); // past the first wait, within the retry's
        other.reset();
    });
    click(ids::kPredictButton);
    letGo.join();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, kSettingsBusy);
    EXPECT_EQ(setting("Predict", "HotCold"), "80");
    EXPECT_EQ(historyFile().size(), 10u) << "the second run recorded once the lock was free";
}

} // namespace
} // namespace sorabito
