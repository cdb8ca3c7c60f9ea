#pragma once

#include "base/DurableFile.h"
#include "base/FolderLock.h"
#include "data/DrawRecord.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

// The draw database: Shift-JIS CSV, CR LF line ends, a header line, then one line per draw.

// The caps of a database read: records (and lines kept aside, counted with them), a line's bytes and a date's.
// The file's own lines are about 120 bytes.
inline constexpr int64_t kDrawRecordLimit = 100000;
inline constexpr size_t kDrawLineLimit = 4096;
inline constexpr size_t kDrawDateLimit = 256;

// Why a line of the database is not among its records.
enum class UnreadReason {
    Unreadable, // not a draw: a field missing or out of range
    TooLong,    // longer than kDrawLineLimit: never split
    Replaced,   // a later line holds the same round with other content
    OverCap,    // past kDrawRecordLimit lines: the rest of the file, kept whole
};

// A line of the database that is not a record, kept so that a save never drops it.
struct UnreadLine {
    int64_t line = 0;  // 1-based line number in the file
    int64_t lines = 1; // lines it spans (more than one only for OverCap)
    std::string bytes; // exactly as in the file, line end included
    UnreadReason reason = UnreadReason::Unreadable;
};

// What a database file holds: its records in ascending order of round (of two lines with the same round the
// later wins), and every other non-empty line except the header.
struct DrawFileContents {
    DrawTable records;
    std::vector<UnreadLine> unread;
};
DrawFileContents parseDrawFile(std::string_view bytes);

// The records alone.
std::vector<DrawRecord> parseDrawFileBytes(std::string_view bytes);

// Lines the unread entries span.
int64_t unreadLineCount(const std::vector<UnreadLine>& unread);

// The whole file for these records, header first, records in list order.
std::string formatDrawFile(const std::vector<DrawRecord>& list);

// One record's line, CR LF included, added to `out`.
void appendDrawLine(std::string& out, const DrawRecord& record);

// The header line, CR LF included, as Shift-JIS bytes.
std::string drawFileHeader();

// Japanese weekday name (Shift-JIS) of a "year/month/day" text, empty when it holds fewer than three numbers.
// The date is not validated.
std::string weekdayName(std::string_view date);

// The largest database file read: room for 100,000 draws of at most 256 bytes a line.
inline constexpr int64_t kDrawDatabaseLimit = int64_t{100000} * 256;

// A database file's records and kept lines; NotExist and other faults as for readDrawFile.
ReadResult<DrawFileContents> readDrawDatabase(const std::filesystem::path& path);

// The draws of a database file, as parseDrawFileBytes gives them. NotExist (an empty table, as for a first
// start) is told apart from a file that exists but could not be read, which must not be written over.
ReadResult<DrawTable> readDrawFile(const std::filesystem::path& path);

// Read, merge and save as one step under the lock of the file's folder, so a save by the other front end in
// between is never lost: the file's records and then `records` are merged into `table`, which is saved through
// a flushed temporary file and one atomic rename. A file that exists but could not be read is never written
// over (Unreadable; `records` still enter the table). When the lock cannot be had within `lockWait`, nothing
// is read, merged or written (Busy).
//
// Nothing the file held is dropped: its unread lines, and the records `setAside` picks from the merged table
// (rounds that cannot exist), are first appended to the unread-lines file beside it (unreadLinesFileOf) and
// flushed; only then is the database rewritten without them. When that file cannot be written the database is
// left as it is (SaveFailed). `movedAside`, when given, receives the lines moved.
using SetAside = std::function<DrawTable(const DrawTable&)>;
SaveResult mergeIntoDatabaseFile(const std::filesystem::path& path, DrawTable& table,
                                 const std::vector<DrawRecord>& records,
                                 std::chrono::milliseconds lockWait = kFolderLockWait, const SetAside& setAside = {},
                                 int64_t* movedAside = nullptr);

} // namespace sorabito
