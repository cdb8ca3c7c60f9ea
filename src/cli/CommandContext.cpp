/*
 * Gives a command its checked options and its data. Option values are kept as text and converted
 * on request; a value that does not fit throws a UsageError naming the command, so commands need
 * no checks of their own. Draws and history come through the session, except that a file given
 * with --db is read directly. Notices about the data go to `err`, each once per context.
 */
#include "cli/CommandContext.h"


#include <charconv>
#include <utility>

namespace sorabito::cli {

// session_ is built from folder_, which must therefore be declared ahead of it in the class. The
// closing slash is added afterwards; an empty folder stays empty.
CommandContext::CommandContext(std::string command, std::string folder, std::optional<std::string> databaseFile,
                               bool json, std::map<std::string, std::string> options,
                               std::vector<std::string> positional, std::ostream& out, std::ostream& err)
    : command_(std::move(command)), folder_(std::move(folder)), databaseFile_(std::move(databaseFile)), json_(json),
      options_(std::move(options)), positional_(std::move(positional)), session_(folder_), out_(out), err_(err) {
    if (!folder_.empty() && folder_.back() != '/') {
        folder_ += '/';
    }
}

std::string CommandContext::databasePath() const {
    return databaseFile_ ? *databaseFile_ : session_.databasePath().string();
}

std::string CommandContext::historyPath() const {
    return session_.historyPath().string();
}

std::string CommandContext::settingsPath() const {
    return session_.settingsPath().string();
}

// Without --db, a missing file is no error and the session's table is returned as it is; other
// load failures throw. A file named with --db must be readable, so there a missing one throws too.
DrawTable CommandContext::loadTable() {
    if (!databaseFile_) {
        if (const auto loaded = session_.draws().load(); !loaded && loaded.error().reason != FileFault::NotExist) {
            throw CommandError{unreadableDatabaseMessage(loaded.error())};
        }
        // The flag keeps a second load in the same command from repeating the notice.
        if (const std::string aside = setAsideNotice(session_.draws()); !aside.empty() && !toldSetAside_) {
            err_ << aside << '\n';
            toldSetAside_ = true;
        }
        return session_.draws().table();
    }
    ReadResult<DrawTable> table = readDrawTableFile(*databaseFile_);
    if (!table) {
        throw CommandError{withReason("当せんデータのファイルを開けませんでした: " + *databaseFile_, table.error())};
    }
    return std::move(*table);
}

// A missing history file is accepted like a missing draw file. Entries that could not be read do
// not stop the command; they are mentioned once on `err`.
const HistoryList& CommandContext::loadHistoryList() {
    if (const auto loaded = session_.history().load(); !loaded && loaded.error().reason != FileFault::NotExist)
        throw CommandError{historyUnreadableMessage(loaded.error())};
    if (const std::string note = historyUnreadMessage(session_.history().unread()); !note.empty() && !unreadSaid_) {
        err_ << note << '\n';
        unreadSaid_ = true;
    }
    return session_.history().entries();
}

std::optional<std::string> CommandContext::text(const std::string& name) const {
    const auto it = options_.find(name);
    if (it == options_.end()) {
        return std::nullopt;
    }
    return it->second;
}

// Nothing comes back only when the option was not given. A malformed or out-of-range value throws,
// so a caller may replace an empty result with its default without hiding a typing error.
std::optional<int64_t> CommandContext::integer(const std::string& name, int64_t min, int64_t max) const {
    const auto value = text(name);
    if (!value) {
        return std::nullopt;
    }
    const auto number = parseDecimal(*value, min, max);
    if (!number) {
        usageError("--" + name + " には " + std::to_string(min) + "〜" + std::to_string(max) +
                   " の整数を指定してください (指定: \"" + *value + "\")");
    }
    return number;
}

std::optional<std::vector<int32_t>> CommandContext::integerList(const std::string& name, std::size_t count, int32_t min,
                                                                int32_t max) const {
    const auto value = text(name);
    if (!value) {
        return std::nullopt;
    }
    std::vector<int32_t> numbers;
    std::size_t start = 0;
    bool ok = true;
    while (ok) {
        const std::size_t comma = value->find(',', start);
        // At the last piece comma is npos, and the huge length that results is cut by substr to
        // the end of the text. An empty piece, as after the closing comma of "1,2,", fails to
        // parse and ends the loop.
        const auto number = parseDecimal(value->substr(start, comma - start), min, max);
        ok = number.has_value();
        if (ok) {
            numbers.push_back(static_cast<int32_t>(*number));
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    // The count is checked once the text is used up, so too few and too many numbers get the same
    // message: with a count of 3, "50,30" is refused just like "50,30,20,10".
    if (!ok || numbers.size() != count) {
        usageError("--" + name + " には " + std::to_string(min) + "〜" + std::to_string(max) + " の整数を " +
                   std::to_string(count) + " 個、カンマ区切りで指定してください (指定: \"" + *value + "\")");
    }
    return numbers;
}

// Must not return: integer(), integerList() and the commands go on to use the value as valid after
// calling it.
void CommandContext::usageError(const std::string& message) const {
    throw UsageError{message, command_};
}

// Accepts the whole text or nothing, within min and max inclusive.
std::optional<int64_t> parseDecimal(const std::string& text, int64_t min, int64_t max) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes a minus sign but no plus, so one leading plus is skipped here: "+5" reads
    // as 5, while "++5" is refused below.
    if (first != last && *first == '+') {
        ++first;
    }
    if (first == last || *first == '+' || (*first == '-' && (first + 1 == last || first[1] == '-'))) {
        return std::nullopt;
    }
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // `end` short of `last` means trailing characters, as in "12x". A number too large for int64
    // sets `ec` and is refused, not clamped.
    if (ec != std::errc() || end != last || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

} // namespace sorabito::cli
