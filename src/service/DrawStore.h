#pragma once

#include "base/DurableFile.h"
#include "data/DrawRecord.h"
#include "import/ResultImport.h"

#include <string>

namespace sorabito {

// The draw table as a front end holds it, with the database file of one folder behind it. Records enter only
// through a merge into what the file holds at that moment (re-read under the folder lock), so that the desktop
// program and the command-line tool working on one folder never drop each other's rounds; a database that
// exists but cannot be read is never written over.
class DrawStore {
public:
    // Busy: another program held the folder's lock for the whole wait; nothing changed.
    enum class Write { Saved, SaveFailed, Unreadable, Busy };

    // `folder` ends in "/".
    explicit DrawStore(std::string folder) : folder_(std::move(folder)) {}

    const DrawTable& table() const { return table_; }
    bool empty() const { return table_.empty(); }
    int32_t targetRound() const { return nextRound(table_); }

    // Reads the database afresh (Failed: it exists but could not be read; the table is then empty).
    ReadStatus load();
    // Why the last load or merge failed (the file could not be read, or not saved); none after a success.
    const FileError& lastError() const { return lastError_; }

    // Merges the records into the file's content and saves; the records stay in the table when the save fails
    // or the file is unreadable.
    Write merge(const std::vector<DrawRecord>& records);

    // The result import into this table and folder (`request.folder` is set here).
    ImportOutcome import(ImportRequest request, ImportHost& host);

private:
    std::string folder_;
    DrawTable table_;
    FileError lastError_;
};

} // namespace sorabito
