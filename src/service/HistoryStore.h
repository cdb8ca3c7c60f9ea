#pragma once

#include "base/DurableFile.h"
#include "base/FolderLock.h"
#include "history/HistoryEntry.h"
#include "history/HistoryFile.h"
#include "history/HistoryRecording.h"
#include "theory/Ticket.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

// The prediction history as a front end changes it. Every change is applied to what the file holds at that
// moment, read again under the folder lock, so that the desktop program and the command-line tool working
// on one folder never drop each other's runs; the list then shows the file as saved. A file that exists
// but cannot be read is never written over: the change is refused and nothing moves.
// Lines of the history file that could not be read: the next save moves them, byte for byte, to the side file
// beside it (appended there first; the history is rewritten only once they are safe), so no line is lost.
struct HistoryUnreadNote {
    int64_t waiting = 0;               // lines of the file as last read that the next save moves
    std::vector<int64_t> waitingLines; // the first few of their line numbers, from 1
    int64_t moved = 0;                 // lines the last save moved
    int64_t sideFileLines = 0;         // lines the side file holds
    std::filesystem::path sideFile;
};

// The most a save may leave in the history: a run that would cross either is refused (Full).
struct HistoryCaps {
    int64_t tickets = kHistoryRecordLimit;
    int64_t bytes = kHistoryFileLimit;
};

class HistoryStore {
public:
    explicit HistoryStore(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }
    const HistoryList& entries() const { return entries_; }
    const HistoryUnreadNote& unread() const { return unread_; }
    void setLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }
    // Smaller caps let a test reach them without writing 128 MB.
    void setCaps(HistoryCaps caps) { caps_ = caps; }

    // Reads the file afresh; on any error the list is empty. NotExist is a first start; any other reason means
    // the file exists but could not be read.
    Expected<void, FileError> load();

    // Appends one run, stamped with the time and the target round; a second some run of the file already holds
    // moves on to the next free one. After a failed save the run stays in the list and goes to the file with
    // the next successful save. Busy: nothing changed, in memory or on disk; Unreadable: the change is refused.
    // Full: the run would take the file past its caps (HistoryCaps: 1,000,000 tickets, 128 MB); it is not
    // kept. Removing runs always works, also on a file at or a little past the cap.
    SaveResult record(std::string_view mode, const TheoryWeights& weights, std::span<const Ticket> tickets,
                      const LocalDateTime& time, int32_t round);
    // Removes every entry of the group, then saves.
    SaveResult removeGroup(std::string_view groupId);
    // Removes every entry, then saves.
    SaveResult clear();

private:
    template <typename Change> SaveResult change(Change&& apply, bool grows);
    void noteUnread(const UnreadHistoryLines& lines);

    std::filesystem::path path_;
    std::chrono::milliseconds lockWait_ = kFolderLockWait;
    HistoryCaps caps_;
    HistoryList entries_;
    // Changes whose save failed; they are applied again to the file's content at the next change.
    HistoryList unsavedRuns_;
    std::set<std::string, std::less<>> unsavedRemovals_;
    HistoryUnreadNote unread_;
};

// "予想履歴 (SorabitoL6_history.csv) を保存できませんでした。…": a save that failed, with its cause when known.
std::string historySaveFailedMessage(const FileError& why = {});
// The history file exists but could not be read: said at start and when a change is refused, with the cause.
std::string historyUnreadableMessage(const FileError& why = {});
// A run refused because the history is at its cap, with the ways out: delete old runs, or archive the file.
std::string historyFullMessage();
// Lines that could not be read, said at start (nothing when there are none): how many, where, and where they
// go or went.
std::string historyUnreadMessage(const HistoryUnreadNote& note);
// The status line about such lines and the side file; empty when there is nothing to say.
std::string historyUnreadStatusLine(const HistoryUnreadNote& note);
// Another program held the folder's lock: the change was refused and nothing is lost. The desktop program asks
// the question, the command-line tool says the message.
std::string historyBusyQuestion();
std::string historyBusyMessage();

} // namespace sorabito
