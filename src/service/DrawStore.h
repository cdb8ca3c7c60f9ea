#pragma once

#include "base/DurableFile.h"
#include "base/LocalClock.h"
#include "data/DrawRecord.h"
#include "import/ResultImport.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sorabito {

// What the database holds that the table does not: lines that could not be read and rounds that cannot exist
// by the calendar. Both go to the unread-lines file beside the database at its next save.
struct DrawsSetAside {
    int64_t unreadLines = 0;
    std::vector<int64_t> firstLineNumbers; // the first few unread lines' numbers, ascending
    std::vector<int32_t> impossibleRounds; // left out of the table
    bool empty() const { return unreadLines == 0 && impossibleRounds.empty(); }
};

// The draw table as a front end holds it, with the database file of one folder behind it. Records enter only
// through a merge into what the file holds at that moment (re-read under the folder lock), so that the desktop
// program and the command-line tool working on one folder never drop each other's rounds; a database that
// exists but cannot be read is never written over, and a line it cannot use is moved aside, never dropped.
class DrawStore {
public:
    // The database file, and the settings file that holds the import's addresses; the clock tells which rounds
    // can exist yet.
    DrawStore(std::filesystem::path databaseFile, std::filesystem::path settingsFile, Clock clock = readLocalClock);

    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& unreadLinesPath() const { return unreadPath_; }
    const DrawTable& table() const { return table_; }
    bool empty() const { return table_.empty(); }
    int32_t targetRound() const { return nextRound(table_); }
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // Reads the database afresh; on any error the table is empty. NotExist is a first start; any other reason
    // means the file exists but could not be read. Rounds that cannot exist are left out of the table.
    Expected<void, FileError> load();

    // What the last load or save left outside the table.
    const DrawsSetAside& setAside() const { return setAside_; }

    // Merges the records into the file's content and saves, moving aside what setAside() names; the records
    // stay in the table when the save fails or the file is unreadable. `movedAside` receives the lines moved.
    SaveResult merge(const std::vector<DrawRecord>& records, int64_t* movedAside = nullptr);

    // The result import into this table and its files (the request's paths are set here).
    ImportOutcome import(ImportRequest request, ImportHost& host);

private:
    DrawDay lastDay() const;
    void leaveOutImpossible();

    std::filesystem::path path_;
    std::filesystem::path settingsPath_;
    std::filesystem::path unreadPath_;
    Clock clock_;
    DrawTable table_;
    DrawsSetAside setAside_;
};

// A database file outside any data folder (the command line's --db), read as a store reads its own.
ReadResult<DrawTable> readDrawTableFile(const std::filesystem::path& path);

// What the user is told of a database file that exists but could not be read, with its cause.
std::string unreadableDatabaseMessage(const FileError& why);

// What the user is told once as the database is loaded, when it holds lines or rounds the table leaves out;
// empty when it holds none.
std::string setAsideNotice(const DrawStore& store);

// The desktop program's start: the same notice, except that rounds that cannot exist are moved aside at once
// (with the unread lines, in one save) and the message says how that went.
std::string setAsideAtStart(DrawStore& store);

// The lines `status` adds: the same, and how many lines the unread-lines file holds; none when there is
// nothing to say.
std::vector<std::string> setAsideStatusLines(const DrawStore& store);

// After a save that moved lines into the unread-lines file.
std::string movedAsideMessage(int64_t lines, const std::filesystem::path& unreadFile);

} // namespace sorabito
