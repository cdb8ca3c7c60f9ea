#include "service/DrawStore.h"

#include "data/DataFiles.h"
#include "data/DrawDatabaseFile.h"
#include "import/DrawCalendar.h"
#include "import/ImportMessages.h"
#include "service/LineNumbersText.h"

namespace sorabito {

namespace {

// Line numbers and rounds named in a message: the first few, then "…".
constexpr size_t kNamedAtMost = 5;

std::string roundsText(const std::vector<int32_t>& rounds) {
    std::string text;
    for (size_t i = 0; i < rounds.size() && i < kNamedAtMost; ++i)
        text += (i == 0 ? "第" : "、第") + std::to_string(rounds[i]) + "回";
    if (rounds.size() > kNamedAtMost)
        text += "、…";
    return text;
}

} // namespace

DrawStore::DrawStore(std::filesystem::path databaseFile, std::filesystem::path settingsFile, Clock clock)
    : path_(std::move(databaseFile)), settingsPath_(std::move(settingsFile)), unreadPath_(unreadLinesFileOf(path_)),
      clock_(std::move(clock)) {}

DrawDay DrawStore::lastDay() const {
    return lastPossibleDrawDay(clock_ ? clock_() : readLocalClock());
}

void DrawStore::leaveOutImpossible() {
    setAside_.impossibleRounds.clear();
    const DrawTable impossible = impossibleRounds(table_, lastDay());
    if (impossible.empty())
        return;
    DrawTable kept;
    kept.reserve(table_.size() - impossible.size());
    size_t next = 0;
    for (DrawRecord& r : table_) {
        if (next < impossible.size() && impossible[next].round == r.round) {
            setAside_.impossibleRounds.push_back(r.round);
            ++next;
        } else {
            kept.push_back(std::move(r));
        }
    }
    table_ = std::move(kept);
}

// Saves replace the file in one rename, so a plain read never sees half a file.
Expected<void, FileError> DrawStore::load() {
    setAside_ = {};
    ReadResult<DrawFileContents> read = readDrawDatabase(path_);
    if (!read) {
        table_.clear();
        return read.error();
    }
    table_ = std::move(read->records);
    setAside_.unreadLines = unreadLineCount(read->unread);
    for (size_t i = 0; i < read->unread.size() && i < kNamedAtMost; ++i)
        setAside_.firstLineNumbers.push_back(read->unread[i].line);
    leaveOutImpossible();
    return {};
}

SaveResult DrawStore::merge(const std::vector<DrawRecord>& records, int64_t* movedAside) {
    const DrawDay day = lastDay();
    const SaveResult saved = mergeIntoDatabaseFile(
        path_, table_, records, kFolderLockWait, [day](const DrawTable& t) { return impossibleRounds(t, day); },
        movedAside);
    if (saved)
        setAside_ = {};
    else
        leaveOutImpossible();
    return saved;
}

ImportOutcome DrawStore::import(ImportRequest request, ImportHost& host) {
    request.databaseFile = path_;
    request.settingsFile = settingsPath_;
    request.movedAsideNote = [this](int64_t moved) { return movedAsideMessage(moved, unreadPath_); };
    ImportOutcome outcome = importResults(request, table_, host);
    if (outcome.saved)
        setAside_ = {};
    // A run that stopped early holds what the file held, impossible rounds included.
    leaveOutImpossible();
    return outcome;
}

ReadResult<DrawTable> readDrawTableFile(const std::filesystem::path& path) {
    return readDrawFile(path);
}

std::string unreadableDatabaseMessage(const FileError& why) {
    return databaseUnreadableMessage(why);
}

namespace {

std::string setAsideFindings(const DrawStore& store) {
    const DrawsSetAside& aside = store.setAside();
    std::string text;
    if (aside.unreadLines > 0)
        text += "当せんデータのファイルに読めない行が " + std::to_string(aside.unreadLines) + " 行あります (" +
                lineNumbersText(aside.firstLineNumbers, aside.unreadLines) + " 行目)。";
    if (!aside.impossibleRounds.empty())
        text += (text.empty() ? "" : "\n") + std::string("抽せん日から見てありえない回を外しました: ") +
                roundsText(aside.impossibleRounds) + "。";
    return text;
}

} // namespace

std::string setAsideNotice(const DrawStore& store) {
    std::string text = setAsideFindings(store);
    if (!text.empty())
        text += "\nデータを保存するときに、これらの行を " + store.unreadLinesPath().string() + " へ移します。";
    return text;
}

std::string setAsideAtStart(DrawStore& store) {
    if (store.setAside().impossibleRounds.empty())
        return setAsideNotice(store);
    std::string text = setAsideFindings(store);
    int64_t moved = 0;
    const SaveResult saved = store.merge({}, &moved);
    if (saved)
        return text + "\n" + movedAsideMessage(moved, store.unreadLinesPath());
    if (saved.error().kind == SaveError::Kind::Busy)
        return text + "\n" + busyMessage();
    return text + "\n" +
           withReason("当せんデータを保存できなかったため、これらの行はまだ移していません。", saved.error().file);
}

std::vector<std::string> setAsideStatusLines(const DrawStore& store) {
    const DrawsSetAside& aside = store.setAside();
    std::vector<std::string> lines;
    if (aside.unreadLines > 0)
        lines.push_back("読めない行: " + std::to_string(aside.unreadLines) + " 行 (" +
                        lineNumbersText(aside.firstLineNumbers, aside.unreadLines) + " 行目、次の保存で移します)");
    if (!aside.impossibleRounds.empty())
        lines.push_back("ありえない回: " + roundsText(aside.impossibleRounds) +
                        " (抽せん日から見てありえないため外しています)");
    if (const ReadResult<int64_t> held = countFileLines(store.unreadLinesPath()); held)
        lines.push_back("移した行: " + std::to_string(*held) + " 行 (" + store.unreadLinesPath().string() + ")");
    else if (held.error().reason != FileFault::NotExist)
        lines.push_back(
            withReason("移した行のファイルを読めません: " + store.unreadLinesPath().string(), held.error()));
    return lines;
}

std::string movedAsideMessage(int64_t lines, const std::filesystem::path& unreadFile) {
    return "当せんデータで使えなかった " + std::to_string(lines) + " 行を " + unreadFile.string() + " へ移しました。";
}

} // namespace sorabito
