#pragma once

#include "base/DurableFile.h"
#include "base/FolderLock.h"
#include "data/DrawRecord.h"

#include <chrono>
#include <filesystem>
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

// Japanese weekday name (Shift-JIS) of a "year/month/day" text, empty when it holds fewer than three numbers.
// The date is not validated.
std::string weekdayName(std::string_view date);

// The largest database file read: room for 100,000 draws of at most 256 bytes a line.
inline constexpr int64_t kDrawDatabaseLimit = int64_t{100000} * 256;

// The draws of a database file, as parseDrawFileBytes gives them. NotExist (an empty table, as for a first
// start) is told apart from a file that exists but could not be read, which must not be written over.
ReadResult<DrawTable> readDrawFile(const std::filesystem::path& path);

// Read, merge and save as one step under the lock of the file's folder, so a save by the other front end in
// between is never lost: the file's records and then `records` are merged into `table`, which is saved through
// a flushed temporary file and one atomic rename. A file that exists but could not be read is never written
// over (Unreadable; `records` still enter the table). When the lock cannot be had within `lockWait`, nothing
// is read, merged or written (Busy).
SaveResult mergeIntoDatabaseFile(const std::filesystem::path& path, DrawTable& table,
                                 const std::vector<DrawRecord>& records,
                                 std::chrono::milliseconds lockWait = kFolderLockWait);

} // namespace sorabito
