#include "service/HistoryStore.h"

#include "base/FolderLock.h"
#include "data/GameSpec.h"
#include "history/HistoryFile.h"

#include <algorithm>

namespace sorabito {

namespace {

void removeGroups(HistoryList& list, const std::set<std::string, std::less<>>& groups) {
    if (groups.empty())
        return;
    std::erase_if(list, [&](const HistoryEntry& e) { return groups.contains(e.groupId); });
}

} // namespace

Expected<void, FileError> HistoryStore::load() {
    // No lock to read: every save replaces the file by one rename, so a read sees one whole file or the other.
    ReadResult<HistoryList> read = readHistoryFile(path_);
    if (!read) {
        entries_.clear();
        return read.error();
    }
    entries_ = std::move(*read);
    return {};
}

template <typename Change> SaveResult HistoryStore::change(Change&& apply) {
    FolderLock lock(folderOfFile(path_), static_cast<int>(lockWait_.count()));
    if (!lock.held())
        return SaveError{SaveError::Kind::Busy,
                         {}}; // never written without the lock: the other program's save would be lost
    ReadResult<HistoryList> read = readHistoryFile(path_);
    if (!read && read.error().reason != FileFault::NotExist)
        return SaveError{SaveError::Kind::Unreadable, read.error()};
    HistoryList current = read ? std::move(*read) : HistoryList();
    // What an earlier failed save could not write is still owed to the file.
    removeGroups(current, unsavedRemovals_);
    current.insert(current.end(), unsavedRuns_.begin(), unsavedRuns_.end());
    auto pendingRuns = unsavedRuns_;
    auto pendingRemovals = unsavedRemovals_;
    apply(current, pendingRuns, pendingRemovals);
    const WriteResult saved = writeFileDurably(path_, formatHistory(current));
    entries_ = std::move(current);
    if (saved) {
        unsavedRuns_.clear();
        unsavedRemovals_.clear();
        return {};
    }
    unsavedRuns_ = std::move(pendingRuns);
    unsavedRemovals_ = std::move(pendingRemovals);
    return SaveError{SaveError::Kind::SaveFailed, saved.error()};
}

SaveResult HistoryStore::record(std::string_view mode, const TheoryWeights& weights, std::span<const Ticket> tickets,
                                const LocalDateTime& time, int32_t round) {
    // The run's second is chosen against the file as it is now, so another program's run of the same second
    // keeps a group of its own.
    return change([&](HistoryList& list, HistoryList& pendingRuns, auto&) {
        const size_t start = list.size();
        appendPredictionRun(list, mode, weights, tickets, time, round);
        pendingRuns.insert(pendingRuns.end(), list.begin() + static_cast<std::ptrdiff_t>(start), list.end());
    });
}

SaveResult HistoryStore::removeGroup(std::string_view groupId) {
    return change([&](HistoryList& list, HistoryList& pendingRuns, auto& pendingRemovals) {
        removeHistoryGroup(list, groupId);
        removeHistoryGroup(pendingRuns, groupId);
        pendingRemovals.emplace(groupId);
    });
}

SaveResult HistoryStore::clear() {
    return change([&](HistoryList& list, HistoryList& pendingRuns, auto& pendingRemovals) {
        for (const auto& entry : list)
            pendingRemovals.insert(entry.groupId);
        list.clear();
        pendingRuns.clear();
    });
}

std::string historySaveFailedMessage(const FileError& why) {
    return withReason("予想履歴 (" + std::string(gameSpec().historyFileName) +
                          ") を保存できませんでした。書き込みできるフォルダに置いてください。",
                      why);
}

std::string historyBusyQuestion() {
    return "ほかのプログラムがデータを書き込み中です。予想履歴はまだ変えていません。\nもう一度試しますか?";
}

std::string historyBusyMessage() {
    return "ほかのプログラムがデータを書き込み中です。予想履歴は変えていません (履歴は失われていません)。\n"
           "しばらくしてから、もう一度お試しください。";
}

std::string historyUnreadableMessage(const FileError& why) {
    return withReason("予想履歴 (" + std::string(gameSpec().historyFileName) +
                          ") を読み込めませんでした。\n履歴を守るため、このファイルには書き込みません "
                          "(予想の記録・削除はできません)。\n"
                          "ファイルの読み取り権限を確認してから、もう一度お試しください。",
                      why);
}

} // namespace sorabito
