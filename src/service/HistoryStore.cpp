#include "service/HistoryStore.h"

#include "base/FolderLock.h"
#include "data/DataFiles.h"
#include "data/GameSpec.h"
#include "history/HistoryFile.h"
#include "service/LineNumbersText.h"

#include <algorithm>
#include <array>
#include <optional>
#include <sys/types.h>

namespace sorabito {

namespace {

void removeGroups(HistoryList& list, const std::set<std::string, std::less<>>& groups) {
    if (groups.empty())
        return;
    std::erase_if(list, [&](const HistoryEntry& e) { return groups.contains(e.groupId); });
}

// How many lines of the side file the list of line numbers names before "…".
constexpr size_t kLinesNamed = 5;

} // namespace

HistoryStore::HistoryStore(std::filesystem::path path) : path_(std::move(path)) {
    unread_.sideFile = historyUnreadFileFor(path_);
}

void HistoryStore::noteUnread(const UnreadHistoryLines& lines) {
    unread_.waiting = lines.count;
    unread_.waitingLines.clear();
    for (size_t i = 0; i < lines.described.size() && i < kLinesNamed; ++i)
        unread_.waitingLines.push_back(lines.described[i].lineNumber);
    const ReadResult<int64_t> held = countFileLines(unread_.sideFile);
    unread_.sideFileLines = held ? *held : 0;
}

Expected<void, FileError> HistoryStore::load() {
    // No lock to read: every save replaces the file by one rename, so a read sees one whole file or the other.
    ReadResult<ParsedHistory> read = readHistoryFile(path_);
    if (!read) {
        entries_.clear();
        noteUnread({});
        return read.error();
    }
    entries_ = std::move(read->entries);
    noteUnread(read->unread);
    return {};
}

template <typename Change> SaveResult HistoryStore::change(Change&& apply, bool grows) {
    FolderLock lock(folderOfFile(path_), static_cast<int>(lockWait_.count()));
    if (!lock.held())
        return SaveError{SaveError::Kind::Busy,
                         {}}; // never written without the lock: the other program's save would be lost
    ReadResult<ParsedHistory> read = readHistoryFile(path_);
    if (!read && read.error().reason != FileFault::NotExist)
        return SaveError{SaveError::Kind::Unreadable, read.error()};
    ParsedHistory file = read ? std::move(*read) : ParsedHistory();
    HistoryList current = std::move(file.entries);
    // What an earlier failed save could not write is still owed to the file.
    removeGroups(current, unsavedRemovals_);
    current.insert(current.end(), unsavedRuns_.begin(), unsavedRuns_.end());
    auto pendingRuns = unsavedRuns_;
    auto pendingRemovals = unsavedRemovals_;
    apply(current, pendingRuns, pendingRemovals);
    std::string bytes = formatHistory(current);
    // Checked before anything is written: a file past its cap would be refused by the next start's read.
    if (grows &&
        (static_cast<int64_t>(current.size()) > caps_.tickets || static_cast<int64_t>(bytes.size()) > caps_.bytes))
        return SaveError{SaveError::Kind::Full, {}};
    // The lines that could not be read are safe in the side file before the history is rewritten without them.
    std::error_code ignored;
    const bool sideExisted = std::filesystem::exists(unread_.sideFile, ignored);
    const auto sideSize = sideExisted ? std::filesystem::file_size(unread_.sideFile, ignored) : 0;
    WriteResult saved;
    if (file.unread.count > 0)
        saved = appendFileDurably(unread_.sideFile, file.unread.bytes, permissionBitsOf(path_));
    const bool moved = saved && file.unread.count > 0;
    if (saved)
        saved = writeFileDurably(path_, bytes);
    if (!saved && moved) {
        // The history still holds those lines; the next save moves them again, so they are not left twice.
        if (sideExisted)
            std::filesystem::resize_file(unread_.sideFile, sideSize, ignored);
        else
            std::filesystem::remove(unread_.sideFile, ignored);
    }
    entries_ = std::move(current);
    if (saved) {
        unread_.moved = file.unread.count;
        noteUnread({});
        unsavedRuns_.clear();
        unsavedRemovals_.clear();
        return {};
    }
    noteUnread(file.unread);
    unsavedRuns_ = std::move(pendingRuns);
    unsavedRemovals_ = std::move(pendingRemovals);
    return SaveError{SaveError::Kind::SaveFailed, saved.error()};
}

SaveResult HistoryStore::record(std::string_view mode, const TheoryWeights& weights, std::span<const Ticket> tickets,
                                const LocalDateTime& time, int32_t round) {
    // The run's second is chosen against the file as it is now, so another program's run of the same second
    // keeps a group of its own.
    return change(
        [&](HistoryList& list, HistoryList& pendingRuns, auto&) {
            const size_t start = list.size();
            appendPredictionRun(list, mode, weights, tickets, time, round);
            pendingRuns.insert(pendingRuns.end(), list.begin() + static_cast<std::ptrdiff_t>(start), list.end());
        },
        true);
}

SaveResult HistoryStore::removeGroup(std::string_view groupId) {
    return change(
        [&](HistoryList& list, HistoryList& pendingRuns, auto& pendingRemovals) {
            removeHistoryGroup(list, groupId);
            removeHistoryGroup(pendingRuns, groupId);
            pendingRemovals.emplace(groupId);
        },
        false);
}

SaveResult HistoryStore::clear() {
    return change(
        [&](HistoryList& list, HistoryList& pendingRuns, auto& pendingRemovals) {
            for (const auto& entry : list)
                pendingRemovals.insert(entry.groupId);
            list.clear();
            pendingRuns.clear();
        },
        false);
}

std::string historySaveFailedMessage(const FileError& why) {
    return withReason("予想履歴 (" + std::string(gameSpec().historyFileName) +
                          ") を保存できませんでした。書き込みできるフォルダに置いてください。",
                      why);
}

std::string historyFullMessage() {
    const std::string file(gameSpec().historyFileName);
    return "予想履歴 (" + file +
           ") が上限 (1,000,000 口・128 MB) を超えるため、この予想は記録しませんでした。\n"
           "履歴タブで古い予想を削除するか、" +
           file +
           " の名前を変えて保管してください (例: "
           "SorabitoL6_history_old.csv)。次の記録から新しい履歴ファイルが作られます。";
}

namespace {

// "5, 9, 12 行目", with "…" when more lines than those named were found.

} // namespace

std::string historyUnreadMessage(const HistoryUnreadNote& note) {
    const std::string side = note.sideFile.filename().string();
    std::string text;
    if (note.waiting > 0)
        text = "予想履歴 (" + std::string(gameSpec().historyFileName) + ") に読み取れない行が " +
               std::to_string(note.waiting) + " 行あります (" + lineNumbersText(note.waitingLines, note.waiting) +
               " 行目" + ")。\nこれらの行は、次に履歴を保存するときにそのままの内容で " + side + " へ移します:\n" +
               note.sideFile.string();
    else if (note.moved > 0)
        text = "予想履歴の読み取れなかった " + std::to_string(note.moved) + " 行を " + side + " へ移しました:\n" +
               note.sideFile.string();
    if (!text.empty() && note.sideFileLines > 0)
        text += "\n(" + side + " には " + std::to_string(note.sideFileLines) + " 行あります)";
    return text;
}

std::string historyUnreadStatusLine(const HistoryUnreadNote& note) {
    std::string text;
    if (note.waiting > 0)
        text = "読み取れない履歴の行: " + std::to_string(note.waiting) + " 行 (" +
               lineNumbersText(note.waitingLines, note.waiting) + " 行目" + "、次の保存で移します)";
    if (note.waiting > 0 || note.sideFileLines > 0)
        text += std::string(text.empty() ? "" : " / ") + "移した行の保管先: " + note.sideFile.string() + " (" +
                std::to_string(note.sideFileLines) + " 行)";
    return text;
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
