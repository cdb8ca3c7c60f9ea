#include "service/HistoryStore.h"

#include "history/HistoryFile.h"
#include "service/HistoryWriteMessage.h"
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
    const ReadResult<ParsedHistory> list = readHistoryFile(path);
    EXPECT_TRUE(list);
    return list ? list->entries : HistoryList();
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

const std::string kHeaderLine = std::string(kHistoryHeader) + "\r\n";

// A line with a number the game does not have, one with a column of the user's and a quoted groupId: the first
// is moved to the side file byte for byte before the history is rewritten, the others stay as they were,
// save after save.
TEST(HistoryStore, EveryLineAndFieldSurvivesTheSaves) {
    TempFolder folder;
    const std::string path = folder.file("SorabitoL6_history.csv");
    const std::string bad = "20260101090000,2026/01/01 09:00,5,P,50,50,50,50,50,10,1,1,2,3,4,5,44\r\n";
    const std::string withColumn =
        "20260102090000,2026/01/02 09:00,5,P,50,50,50,50,50,10,1,1,2,3,4,5,6,memo,\"a,b\"\r\n";
    const std::string quoted = "\"2026,note\",2026/01/03 09:00,5,P,50,50,50,50,50,10,1,7,8,9,10,11,12\r\n";
    test::writeBytes(path, kHeaderLine + withColumn + bad + quoted);

    HistoryStore store(path);
    ASSERT_EQ(test::loadOf(store.load()), test::Load::Ok);
    ASSERT_EQ(store.entries().size(), 2u);
    EXPECT_EQ(store.unread().waiting, 1);
    EXPECT_EQ(store.unread().waitingLines, std::vector<int64_t>{3});
    const std::string side = folder.file("SorabitoL6_history_unread.csv");
    EXPECT_EQ(store.unread().sideFile, side);
    EXPECT_EQ(historyUnreadMessage(store.unread()),
              "予想履歴 (SorabitoL6_history.csv) に読み取れない行が 1 行あります (3 行目)。\n"
              "これらの行は、次に履歴を保存するときにそのままの内容で SorabitoL6_history_unread.csv へ移します:\n" +
                  side);

    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        ASSERT_EQ(test::changeOf(store.record("P", {}, tickets(1, 20), at(save), 6)), test::Change::Saved);
        EXPECT_EQ(test::readBytes(side), bad) << "moved once, byte for byte";
        const std::string bytes = test::readBytes(path);
        EXPECT_EQ(bytes.find(bad), std::string::npos);
        EXPECT_NE(bytes.find(withColumn), std::string::npos) << bytes;
        const HistoryList saved = fileEntries(path);
        ASSERT_EQ(saved.size(), 2u + static_cast<size_t>(save));
        EXPECT_EQ(saved[1].groupId, "2026,note");
        EXPECT_EQ(saved[1].numbers, (std::array<int32_t, 7>{7, 8, 9, 10, 11, 12, 0}));
        EXPECT_EQ(saved[0].extra, ",memo,\"a,b\"");
        EXPECT_EQ(store.unread().waiting, 0);
        EXPECT_EQ(store.unread().moved, save == 1 ? 1 : 0);
        EXPECT_EQ(store.unread().sideFileLines, 1);
    }
    EXPECT_EQ(historyUnreadStatusLine(store.unread()), "移した行の保管先: " + side + " (1 行)");
}

// The side file must hold the lines before the history loses them: when it cannot be written, neither is the
// history, and the cause is told.
TEST(HistoryStore, HistoryStaysWhenItsUnreadLinesCannotBeKept) {
    TempFolder folder;
    const std::string path = folder.file("SorabitoL6_history.csv");
    const std::string before = kHeaderLine + "not a ticket\r\n";
    test::writeBytes(path, before);
    std::filesystem::create_directory(folder.file("SorabitoL6_history_unread.csv"));
    HistoryStore store(path);
    const SaveResult result = store.record("P", {}, tickets(1, 1), at(1), 1);
    EXPECT_EQ(test::changeOf(result), test::Change::SaveFailed);
    ASSERT_FALSE(result);
    EXPECT_FALSE(result.error().file.text.empty());
    EXPECT_EQ(test::readBytes(path), before);
    EXPECT_EQ(store.unread().waiting, 1);
}

// A history at its cap refuses the next run with the way out and is left as it was; removing runs still works,
// and frees room for the next one. A file an older version left past the cap is read and can be cut down.
TEST(HistoryStore, ARunPastTheCapIsRefusedAndRemovingStillWorks) {
    const auto line = [](int64_t group, size_t padding) {
        std::string text =
            std::to_string(10000000000000 + group) + ",2026/01/01 09:00,5,P,50,50,50,50,50,10,1,1,2,3,4,5,6";
        if (padding > 0)
            text += "," + std::string(padding - 1, 'x');
        return text + "\r\n";
    };
    struct Case {
        const char* name;
        int64_t tickets;    // lines of a ticket each; 0: long lines up to sizeTarget
        int64_t sizeTarget; // the file's size in bytes with its long lines
        bool runFitsAfterOneRemoval;
    };
    // The store's caps scaled down a thousandfold, so that the files stay small; the arithmetic is the same.
    const HistoryCaps caps{kHistoryRecordLimit / 1000, kHistoryFileLimit / 1000};
    const Case cases[] = {
        {"one ticket below the ticket cap", caps.tickets - 1, 0, true},
        {"100 bytes below the byte cap", 0, caps.bytes - 100, true},
        {"past the byte cap, as an older version left it (not cut enough by one removal)", 0, caps.bytes + 20000,
         false},
    };
    constexpr size_t kLong = 1500; // a user's column on each line
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("SorabitoL6_history.csv");
        std::string bytes = kHeaderLine;
        int64_t lines = c.tickets;
        if (c.sizeTarget == 0) {
            for (int64_t i = 0; i < lines; ++i)
                bytes += line(i, 0);
        } else {
            const size_t size = static_cast<size_t>(c.sizeTarget);
            bytes.reserve(size);
            const size_t full = (size - bytes.size()) / line(0, kLong).size() - 1;
            for (size_t i = 0; i < full; ++i)
                bytes += line(static_cast<int64_t>(i), kLong);
            bytes += line(static_cast<int64_t>(full), size - bytes.size() - line(0, 0).size());
            lines = static_cast<int64_t>(full) + 1;
            ASSERT_EQ(bytes.size(), size);
        }
        test::writeBytes(path, bytes);
        bytes = {};
        const auto sizeBefore = std::filesystem::file_size(path);

        HistoryStore store(path);
        store.setCaps(caps);
        ASSERT_EQ(test::loadOf(store.load()), test::Load::Ok);
        ASSERT_EQ(static_cast<int64_t>(store.entries().size()), lines);
        const SaveResult refused = store.record("P", {}, tickets(2, 1), at(1), 6);
        EXPECT_EQ(test::changeOf(refused), test::Change::Full);
        EXPECT_EQ(historyWriteMessage(refused),
                  "予想履歴 (SorabitoL6_history.csv) が上限 (1,000,000 口・128 MB) "
                  "を超えるため、この予想は記録しませんでした。\n"
                  "履歴タブで古い予想を削除するか、SorabitoL6_history.csv の名前を変えて保管してください "
                  "(例: SorabitoL6_history_old.csv)。次の記録から新しい履歴ファイルが作られます。");
        EXPECT_EQ(std::filesystem::file_size(path), sizeBefore);
        EXPECT_EQ(static_cast<int64_t>(store.entries().size()), lines) << "the refused run is not kept";

        // The list follows the file as saved.
        ASSERT_EQ(test::changeOf(store.removeGroup(store.entries().front().groupId)), test::Change::Saved);
        EXPECT_EQ(static_cast<int64_t>(store.entries().size()), lines - 1);
        EXPECT_LT(std::filesystem::file_size(path), sizeBefore);
        EXPECT_EQ(test::changeOf(store.record("P", {}, tickets(2, 1), at(1), 6)),
                  c.runFitsAfterOneRemoval ? test::Change::Saved : test::Change::Full);
        if (!c.runFitsAfterOneRemoval)
            continue;
        EXPECT_EQ(static_cast<int64_t>(store.entries().size()), lines + 1);
        EXPECT_LE(static_cast<int64_t>(store.entries().size()), caps.tickets);
        EXPECT_LE(static_cast<int64_t>(std::filesystem::file_size(path)), caps.bytes);
    }
}

// A history reached through a symbolic link is saved where the link points: the link stays a link.
TEST(HistoryStore, ALinkedHistoryStaysALink) {
    TempFolder folder;
    TempFolder elsewhere;
    const std::string target = elsewhere.file("history.csv");
    test::writeBytes(target, kHeaderLine);
    const std::string path = folder.file("SorabitoL6_history.csv");
    std::filesystem::create_symlink(target, path);
    HistoryStore store(path);
    ASSERT_EQ(test::changeOf(store.record("P", {}, tickets(3, 1), at(1), 6)), test::Change::Saved);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(test::historyOf(target).size(), 3u);
}

} // namespace
} // namespace sorabito