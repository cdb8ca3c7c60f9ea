#pragma once

#include "data/DrawRecord.h"
#include "history/HistoryEntry.h"
#include "service/Session.h"

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace sorabito::cli {

// A usage fault (unknown command or option, a bad value): exit status 2 with the usage of `command`.
struct UsageError {
    std::string message;
    std::string command; // empty: the tool's own usage
};

// The command could not do its job: exit status 1 with the message on standard error.
struct CommandError {
    std::string message;
};

// Everything one command run sees: the session on the folder, the output streams and its parsed arguments.
class CommandContext {
public:
    CommandContext(std::string command, std::string folder, std::optional<std::string> databaseFile, bool json,
                   std::map<std::string, std::string> options, std::vector<std::string> positional, std::ostream& out,
                   std::ostream& err);

    const std::string& command() const { return command_; }
    bool json() const { return json_; }
    std::ostream& out() { return out_; }
    // The folder of the three files, ending in "/".
    const std::string& folder() const { return folder_; }
    bool hasDatabaseFile() const { return databaseFile_.has_value(); }
    // The folder's draws, history, page settings and clock, as the desktop program holds them.
    Session& session() { return session_; }
    const Session& session() const { return session_; }
    std::ostream& err() { return err_; }

    // Paths of the three files of the folder (the database one replaced by --db when given).
    std::string databasePath() const;
    std::string historyPath() const;
    std::string settingsPath() const;

    // The draw table: --db FILE when given (an unreadable file is a CommandError), otherwise the folder's
    // database, empty when that file is missing, as the desktop program starts; a database that exists but
    // cannot be read is a CommandError too.
    DrawTable loadTable();

    // The folder's prediction history, empty when there is no file; a file that exists but cannot be read is
    // a CommandError.
    const HistoryList& loadHistoryList();

    bool has(const std::string& name) const { return options_.count(name) > 0; }
    std::optional<std::string> text(const std::string& name) const;
    // Decimal integer option within min..max; anything else is a UsageError.
    std::optional<int64_t> integer(const std::string& name, int64_t min, int64_t max) const;
    // "a,b,c": exactly `count` decimal integers within min..max.
    std::optional<std::vector<int32_t>> integerList(const std::string& name, std::size_t count, int32_t min,
                                                    int32_t max) const;

    const std::vector<std::string>& positional() const { return positional_; }

    [[noreturn]] void usageError(const std::string& message) const;

private:
    std::string command_;
    std::string folder_;
    std::optional<std::string> databaseFile_;
    bool json_;
    std::map<std::string, std::string> options_;
    std::vector<std::string> positional_;
    Session session_;
    std::ostream& out_;
    std::ostream& err_;
    bool unreadSaid_ = false;   // the history's unread lines are told once per command
    bool toldSetAside_ = false; // the database's left-out lines are named once a run
};

// Strict decimal reading: optional sign, digits only, within min..max.
std::optional<int64_t> parseDecimal(const std::string& text, int64_t min, int64_t max);

} // namespace sorabito::cli
