#include "service/HistoryStore.h"

#include "history/HistoryFile.h"
#include "support/FileSizeLimit.h"
#include "support/FixtureHome.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <thread>
#include <vector>

namespace sorabito {
namespace {

using test::TempFolder;

std::vector<Ticket> tickets(int count, int32_t first) {
    std::vector<Ticket> list(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 6; ++k)
            list[static_cast<size_t>(i)].numbers[static_cast<size_t>(k)] = first + i + k;
    return list;
}

LocalDateTime at(int second) {
    return {2026, 12, 15, 9, 30, second};
}

HistoryList fileEntries(const std::string& path) {
    const ReadResult<HistoryList> list = readHistoryFile(path);
    EXPECT_TRUE(list);
    return list ? *list : HistoryList();
}

TEST(HistoryStore, RecordsOnTopOfWhatAnotherWriterSavedMeanwhile) {
    TempFolder folder;
    const std::string path = folder.file("SorabitoL6_history.csv");
    HistoryStore window(path);
    EXPECT_EQ(test::loadOf(window.load()), test::Load::Missing);
    EXPECT_EQ(test::changeOf(window.record("P", {}, tickets(2, 1), at(1), 2086)), test::Change::Saved);

    HistoryStore tool(path); // a second program on the same folder
    ASSERT_EQ(test::loadOf(tool.load()), test::Load::Ok);
    EXPECT_EQ(test::changeOf(tool.record("S", {}, tickets(3, 10), at(2), 2086)), test::Change::Saved);

    // The window still holds only its own run, yet its next change keeps the tool's.
    EXPECT_EQ(window.entries().size(), 2u);
    EXPECT_EQ(test::changeOf(window.record("A", {}, tickets(1, 20), at(3), 2087)), test::Change::Saved);
    const HistoryList saved = fileEntries(path);
    ASSERT_EQ(saved.size(), 6u);
    EXPECT_EQ(saved[0].mode, "P");
    EXPECT_EQ(saved[2].mode, "S");
    EXPECT_EQ(saved[5].mode, "A");
    EXPECT_EQ(window.entries(), saved);

    EXPECT_EQ(test::changeOf(tool.removeGroup(saved[2].groupId)), test::Change::Saved);
    EXPECT_EQ(fileEntries(path).size(), 3u);
    EXPECT_EQ(test::changeOf(window.clear()), test::Change::Saved);
    EXPECT_TRUE(fileEntries(path).empty());
    EXPECT_TRUE(window.entries().empty());
}

// The desktop program and the command-line tool record within the same second: each run keeps its own group,
// so showing or deleting one never touches the other.
TEST(HistoryStore, RunsOfOneSecondFromTwoProgramsStayTwoGroups) {
    TempFolder folder;
    const std::string path = folder.file("SorabitoL6_history.csv");
    HistoryStore window(path);
    HistoryStore tool(path);
    ASSERT_EQ(test::changeOf(window.record("P", {}, tickets(2, 1), at(7), 2086)), test::Change::Saved);
    ASSERT_EQ(test::changeOf(tool.record("S", {}, tickets(3, 10), at(7), 2086)), test::Change::Saved);
    ASSERT_EQ(test::changeOf(window.record("A", {}, tickets(1, 20), at(7), 2086)), test::Change::Saved);
    const HistoryList saved = fileEntries(path);
    ASSERT_EQ(saved.size(), 6u);
    const std::vector<std::string> groups = {saved[0].groupId, saved[2].groupId, saved[5].groupId};
    EXPECT_EQ(groups, (std::vector<std::string>{"20261215093007", "20261215093008", "20261215093009"}));
    EXPECT_EQ(saved[1].groupId, saved[0].groupId);
    EXPECT_EQ(saved[4].groupId, saved[2].groupId);

    EXPECT_EQ(test::changeOf(window.removeGroup("20261215093008")), test::Change::Saved);
    const HistoryList left = fileEntries(path);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].mode, "P");
    EXPECT_EQ(left[2].mode, "A");
}

// A folder standing where the file should be: it exists but cannot be read as a file.
TEST(HistoryStore, NeverWritesOverAFileThatCouldNotBeRead) {
    TempFolder folder;
    const std::string path = folder.file("SorabitoL6_history.csv");
    std::filesystem::create_directories(path + "/inside");
    HistoryStore store(path);
    EXPECT_EQ(test::loadOf(store.load()), test::Load::Failed);
    EXPECT_EQ(test::changeOf(store.record("P", {}, tickets(2, 1), at(1), 5)), test::Change::Unreadable);
    EXPECT_EQ(test::changeOf(store.removeGroup("20261215093001")), test::Change::Unreadable);
    EXPECT_EQ(test::changeOf(store.clear()), test::Change::Unreadable);
    // The refusal carries its cause, which the message names.
    const SaveResult refused = store.clear();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().file.reason, FileFault::NotRegular);
    EXPECT_NE(historyUnreadableMessage(refused.error().file).find("\n理由: 通常のファイルではありません"),
              std::string::npos);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(std::filesystem::is_directory(path + "/inside"));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(HistoryStore, ARunWhoseSaveFailedIsWrittenByTheNextSave) {
    TempFolder folder;
    const std::string path = folder.file("SorabitoL6_history.csv");
    HistoryStore store(path);
    ASSERT_EQ(test::changeOf(store.record("P", {}, tickets(1, 1), at(1), 1)), test::Change::Saved);

    {
        test::FileSizeLimit full(64); // a full disk: the next saves cannot write their file
        const SaveResult failed = store.record("A", {}, tickets(2, 5), at(2), 2);
        EXPECT_EQ(test::changeOf(failed), test::Change::SaveFailed);
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().file.systemError, EFBIG);
        EXPECT_EQ(historySaveFailedMessage(failed.error().file),
                  "予想履歴 (SorabitoL6_history.csv) を保存できませんでした。書き込みできるフォルダに置いてください。\n"
                  "理由: ファイルの大きさの上限を超えました");
        EXPECT_EQ(store.entries().size(), 3u);
        EXPECT_EQ(fileEntries(path).size(), 1u);
        // A group removed while saving fails stays removed once saving works again.
        EXPECT_EQ(test::changeOf(store.removeGroup(store.entries().front().groupId)), test::Change::SaveFailed);
        EXPECT_EQ(store.entries().size(), 2u);
    }

    EXPECT_EQ(test::changeOf(store.record("S", {}, tickets(1, 30), at(3), 3)), test::Change::Saved);
    const HistoryList saved = fileEntries(path);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].mode, "A");
    EXPECT_EQ(saved[1].mode, "A");
    EXPECT_EQ(saved[2].mode, "S");
}

// Another program keeps the folder locked past the wait: the change is refused, nothing moves in memory or on
// disk, and it goes through once the lock is free.
TEST(HistoryStore, ChangeRefusedWhileAnotherProgramHoldsTheLock) {
    TempFolder folder;
    const std::string path = folder.file("SorabitoL6_history.csv");
    HistoryStore store(path);
    store.setLockWait(std::chrono::milliseconds(200));
    ASSERT_EQ(test::changeOf(store.record("P", {}, tickets(1, 1), at(1), 1)), test::Change::Saved);
    const std::string before = test::readBytes(path);
    const int other = ::open(folder.folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(test::changeOf(store.record("A", {}, tickets(2, 5), at(2), 2)), test::Change::Busy);
    EXPECT_EQ(test::changeOf(store.clear()), test::Change::Busy);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(store.entries().size(), 1u);
    EXPECT_TRUE(test::readBytes(path) == before);

    ::close(other);
    EXPECT_EQ(test::changeOf(store.record("A", {}, tickets(2, 5), at(2), 2)), test::Change::Saved);
    EXPECT_EQ(fileEntries(path).size(), 3u);
}

TEST(HistoryStore, WritersRacingOnOneFolderLoseNothing) {
    TempFolder folder;
    const std::string path = folder.file("SorabitoL6_history.csv");
    constexpr int kWriters = 4;
    constexpr int kRuns = 25;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            HistoryStore store(path);
            (void)store.load(); // an empty start is as good as a full one here
            for (int i = 0; i < kRuns; ++i)
                (void)store.record("P", {}, tickets(2, 1 + w), at(i % 60), 100 * w + i); // checked below
        });
    }
    for (auto& writer : writers)
        writer.join();
    const HistoryList saved = fileEntries(path);
    ASSERT_EQ(saved.size(), static_cast<size_t>(kWriters * kRuns * 2));
    // Every run is a group of two, though writers stamp the same seconds.
    std::map<std::string, int> groupSizes;
    for (const HistoryEntry& e : saved)
        ++groupSizes[e.groupId];
    EXPECT_EQ(groupSizes.size(), static_cast<size_t>(kWriters * kRuns));
    EXPECT_TRUE(std::all_of(groupSizes.begin(), groupSizes.end(), [](const auto& g) { return g.second == 2; }));
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kRuns; ++i)
            EXPECT_EQ(std::count_if(saved.begin(), saved.end(),
                                    [&](const HistoryEntry& e) { return e.round == 100 * w + i; }),
                      2)
                << w << "/" << i;
}

TEST(HistoryStore, MessagesNameTheFile) {
    EXPECT_EQ(historySaveFailedMessage(),
              "予想履歴 (SorabitoL6_history.csv) を保存できませんでした。書き込みできるフォルダに置いてください。");
    EXPECT_EQ(historyUnreadableMessage().rfind("予想履歴 (SorabitoL6_history.csv) を読み込めませんでした。", 0), 0u);
}

} // namespace
} // namespace sorabito
