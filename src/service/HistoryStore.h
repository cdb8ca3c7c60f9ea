#pragma once

#include "base/DurableFile.h"
#include "history/HistoryEntry.h"
#include "history/HistoryRecording.h"
#include "theory/Ticket.h"

#include <set>
#include <span>
#include <string>
#include <string_view>

namespace sorabito {

// The prediction history as a front end changes it. Every change is applied to what the file holds at that
// moment, read again under the folder lock, so that the desktop program and the command-line tool working
// on one folder never drop each other's runs; the list then shows the file as saved. A file that exists
// but cannot be read is never written over: the change is refused and nothing moves.
class HistoryStore {
public:
    enum class Write { Saved, SaveFailed, Unreadable };

    explicit HistoryStore(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    const HistoryList& entries() const { return entries_; }

    // Reads the file afresh (Failed: it exists but could not be read; the list is then empty).
    ReadStatus load();

    // Appends one run, stamped with the time and the target round; a second some run of the file already holds
    // moves on to the next free one. After a failed save the run stays in the list and goes to the file with
    // the next successful save.
    Write record(std::string_view mode, const TheoryWeights& weights, std::span<const Ticket> tickets,
                 const LocalDateTime& time, int32_t round);
    // Removes every entry of the group, then saves.
    Write removeGroup(std::string_view groupId);
    // Removes every entry, then saves.
    Write clear();

private:
    template <typename Change> Write change(Change&& apply);

    std::string path_;
    HistoryList entries_;
    // Changes whose save failed; they are applied again to the file's content at the next change.
    HistoryList unsavedRuns_;
    std::set<std::string, std::less<>> unsavedRemovals_;
};

// "予想履歴 (SorabitoL6_history.csv) を保存できませんでした。…": a save that failed.
std::string historySaveFailedMessage();
// The history file exists but could not be read: said at start and when a change is refused.
std::string historyUnreadableMessage();

} // namespace sorabito
