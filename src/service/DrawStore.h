#pragma once

#include "base/DurableFile.h"
#include "data/DrawRecord.h"
#include "import/ResultImport.h"

#include <filesystem>

namespace sorabito {

// The draw table as a front end holds it, with the database file of one folder behind it. Records enter only
// through a merge into what the file holds at that moment (re-read under the folder lock), so that the desktop
// program and the command-line tool working on one folder never drop each other's rounds; a database that
// exists but cannot be read is never written over.
class DrawStore {
public:
    // The database file, and the settings file that holds the import's addresses.
    DrawStore(std::filesystem::path databaseFile, std::filesystem::path settingsFile)
        : path_(std::move(databaseFile)), settingsPath_(std::move(settingsFile)) {}

    const std::filesystem::path& path() const { return path_; }
    const DrawTable& table() const { return table_; }
    bool empty() const { return table_.empty(); }
    int32_t targetRound() const { return nextRound(table_); }

    // Reads the database afresh; on any error the table is empty. NotExist is a first start; any other reason
    // means the file exists but could not be read.
    Expected<void, FileError> load();

    // Merges the records into the file's content and saves; the records stay in the table when the save fails
    // or the file is unreadable.
    SaveResult merge(const std::vector<DrawRecord>& records);

    // The result import into this table and its files (the request's paths are set here).
    ImportOutcome import(ImportRequest request, ImportHost& host);

private:
    std::filesystem::path path_;
    std::filesystem::path settingsPath_;
    DrawTable table_;
};

// A database file outside any data folder (the command line's --db), read as a store reads its own.
ReadResult<DrawTable> readDrawTableFile(const std::filesystem::path& path);

// What the user is told of a database file that exists but could not be read, with its cause.
std::string unreadableDatabaseMessage(const FileError& why);

} // namespace sorabito
