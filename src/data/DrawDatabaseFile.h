#pragma once

#include "base/DurableFile.h"
#include "base/FolderLock.h"
#include "data/DrawRecord.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

// The draw database: Shift-JIS CSV, CR LF line ends, a header line, then one line per draw.

// Records of the file's bytes in ascending order of round; unusable lines are skipped, and of two lines with
// the same round the later one is kept.
std::vector<DrawRecord> parseDrawFileBytes(std::string_view bytes);

// The whole file for these records, header first, records in list order.
std::string formatDrawFile(const std::vector<DrawRecord>& list);

// The header line, CR LF included, as Shift-JIS bytes.
std::string drawFileHeader();

// Empties the list, then fills it from the file; false only when the file cannot be read.
bool readDrawFile(const std::string& path, std::vector<DrawRecord>& list);

// Creates or truncates the file and writes the list to it.
bool writeDrawFile(const std::string& path, const std::vector<DrawRecord>& list);

// Japanese weekday name (Shift-JIS) of a "year/month/day" text, empty when it holds fewer than three numbers.
// The date is not validated.
std::string weekdayName(std::string_view date);

// Clears the table and fills it from the database file in `folder` (ending in "/"). A missing or unreadable
// file leaves the table empty. Returns whether the table holds any draw.
bool loadDrawDatabase(const std::string& folder, DrawTable& table);

// The same, telling apart no file (Missing: an empty table, as for a first start) from a file that exists
// but could not be read (Failed: also an empty table, and that file must not be written over).
ReadStatus loadDrawDatabaseFile(const std::string& folder, DrawTable& table, FileError* why = nullptr);

// The largest database file read: room for 100,000 draws of at most 256 bytes a line.
inline constexpr int64_t kDrawDatabaseLimit = int64_t{100000} * 256;

// Rewrites the database file in `folder` through a flushed ".tmp" file and one atomic rename. On failure the
// previous file is unchanged and no ".tmp" file is left behind.
bool saveDrawDatabase(const std::string& folder, const DrawTable& table);

// What merging into the folder's database found and did.
struct DatabaseMerge {
    bool busy = false;                      // another holder kept the lock for the whole wait: nothing happened
    ReadStatus found = ReadStatus::Missing; // the file as re-read under the lock
    bool saved = false;
    FileError error; // why the file could not be read (found Failed) or saved
};

// Read, merge and save as one step under the folder lock, so a save by the other front end in between is
// never lost: the file's records and then `records` are merged into `table`, which is saved unless the file
// exists but could not be read (never written over; `records` still enter the table). When the lock cannot
// be had within `lockWait`, nothing is read, merged or written (`busy`).
DatabaseMerge mergeIntoDatabaseFile(const std::string& folder, DrawTable& table, const std::vector<DrawRecord>& records,
                                    std::chrono::milliseconds lockWait = kFolderLockWait);

} // namespace sorabito
