#pragma once

#include "base/DurableFile.h"
#include "history/HistoryEntry.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

// Header line of the history file, without the line end.
inline constexpr std::string_view kHistoryHeader =
    "groupId,dateTime,round,mode,hotCold,oddEven,highLow,sum,tail,hotWindow,no,n1,n2,n3,n4,n5,n6";

// What a save may write: 1,000,000 tickets and 128 MB, room for every ticket at 128 bytes a line. A run that
// would take the file past either is refused before anything is written.
inline constexpr int64_t kHistoryRecordLimit = 1000000;
inline constexpr int64_t kHistoryFileLimit = kHistoryRecordLimit * 128;
// What a read accepts. Older versions checked no cap before a write and could leave a file a run or more
// past the one above (and, at their 70-byte lines, up to 1.8 million tickets); such a file must stay readable
// so that its runs can still be deleted. Only a file past these is refused.
inline constexpr int64_t kHistoryReadRecordLimit = 2000000;
inline constexpr int64_t kHistoryReadLimit = 150000000;
// The longest line read; a ticket's line is under 100 bytes. A longer one is kept whole as a line that could
// not be read, never split.
inline constexpr size_t kHistoryLineLimit = 4096;

// Why a line of the history could not be used.
enum class HistoryUnreadReason {
    TooLong,    // longer than kHistoryLineLimit
    FewColumns, // fewer than the header's 17 columns
    NoGroup,    // the groupId is empty
    BadNumber,  // a number outside 1..43
    PastLimit,  // past kHistoryReadRecordLimit tickets
};

// A line that could not be used: where it stood and why. Its bytes are in UnreadHistoryLines::bytes.
struct UnreadHistoryLine {
    int64_t lineNumber = 0; // from 1
    size_t offset = 0;      // in UnreadHistoryLines::bytes
    size_t size = 0;        // its bytes, line end included
    HistoryUnreadReason reason = HistoryUnreadReason::FewColumns;
};

// Every line that could not be used, in file order. Empty lines and header lines are not among them.
struct UnreadHistoryLines {
    int64_t count = 0;
    std::string bytes; // each line's bytes as read, line end included; one without a line end gets CR LF
    // The first kUnreadLinesDescribed lines, where they stood (the rest are only counted and kept).
    std::vector<UnreadHistoryLine> described;
};
inline constexpr size_t kUnreadLinesDescribed = 100;

// A history file's content: the entries in file order and the lines that could not be used.
struct ParsedHistory {
    HistoryList entries;
    UnreadHistoryLines unread;
};

// A line is one record: fields are split at commas outside double quotes (a quoted field's "" is one quote)
// up to the 17th; the rest of the line is the entry's `extra`. Each line is looked at once, without a
// container per field, so memory follows the entries, not the separators.
ParsedHistory parseHistory(std::string_view bytes);

// The whole file for a list: the header, then one CR LF line per entry. A field holding a comma, a double
// quote, CR or LF is quoted with its quotes doubled, so every value reads back as it was.
std::string formatHistory(const HistoryList& list);

// The history file's content. No file (NotExist) is told apart from a file that exists but could not be read,
// which must never be written over. Writes go through HistoryStore, under the folder's lock.
ReadResult<ParsedHistory> readHistoryFile(const std::filesystem::path& path);

} // namespace sorabito
