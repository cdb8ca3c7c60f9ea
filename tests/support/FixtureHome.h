#pragma once

// A fixture home: a data folder for a test with the program's three files named as the program names them,
// and the seed writers and readers tests, benchmarks and fuzz targets use to put files there and look at them.
// Seeds are written the way the program writes: under the folder's lock, through one atomic rename.

#include "base/DurableFile.h"
#include "base/FolderLock.h"
#include "data/DataFiles.h"
#include "data/DrawDatabaseFile.h"
#include "history/HistoryFile.h"
#include "support/TempFolder.h"

#include <filesystem>

namespace sorabito::test {

// Writes the draws as the database file at `path`; false when the lock or the write failed.
inline bool seedDrawFile(const std::filesystem::path& path, const DrawTable& table) {
    FolderLock lock(folderOfFile(path));
    return lock.held() && writeFileDurably(path, formatDrawFile(table)).has_value();
}

// Writes the entries as the history file at `path`; false when the lock or the write failed.
inline bool seedHistoryFile(const std::filesystem::path& path, const HistoryList& list) {
    FolderLock lock(folderOfFile(path));
    return lock.held() && writeFileDurably(path, formatHistory(list)).has_value();
}

// The draws of a database file; empty when it is missing or cannot be read.
inline DrawTable drawsOf(const std::filesystem::path& path) {
    ReadResult<DrawTable> read = readDrawFile(path);
    return read ? std::move(*read) : DrawTable();
}

// The entries of a history file; empty when it is missing or cannot be read.
inline HistoryList historyOf(const std::filesystem::path& path) {
    ReadResult<ParsedHistory> read = readHistoryFile(path);
    return read ? std::move(read->entries) : HistoryList();
}

// What a store's change did, as one value a test compares.
enum class Change { Saved, SaveFailed, Unreadable, Busy, Full };
inline Change changeOf(const SaveResult& result) {
    if (result)
        return Change::Saved;
    switch (result.error().kind) {
    case SaveError::Kind::Busy:
        return Change::Busy;
    case SaveError::Kind::Unreadable:
        return Change::Unreadable;
    case SaveError::Kind::Full:
        return Change::Full;
    case SaveError::Kind::SaveFailed:
        break;
    }
    return Change::SaveFailed;
}

// What a store's load found: the file, no file, or a file that could not be read.
enum class Load { Ok, Missing, Failed };
inline Load loadOf(const Expected<void, FileError>& result) {
    if (result)
        return Load::Ok;
    return result.error().reason == FileFault::NotExist ? Load::Missing : Load::Failed;
}

// A fresh data folder, removed with everything in it at the end of the test.
class FixtureHome : public TempFolder {
public:
    DataFiles files() const { return dataFilesIn(path()); }
    bool seedDraws(const DrawTable& table) const { return seedDrawFile(files().database, table); }
    bool seedHistory(const HistoryList& list) const { return seedHistoryFile(files().history, list); }
};

} // namespace sorabito::test
