#pragma once

#include "base/DurableFile.h"
#include "history/HistoryEntry.h"

#include <string>
#include <string_view>

namespace sorabito {

// Header line of the history file, without the line end.
inline constexpr std::string_view kHistoryHeader =
    "groupId,dateTime,round,mode,hotCold,oddEven,highLow,sum,tail,hotWindow,no,n1,n2,n3,n4,n5,n6";

// Entries of a history file's bytes, in file order; lines that cannot be used are skipped one by one.
HistoryList parseHistory(std::string_view bytes);

// The whole file for a list: the header, then one CR LF line per entry.
std::string formatHistory(const HistoryList& list);

// Empties the list and fills it from the file; a missing or unreadable file leaves it empty.
void loadHistory(const std::string& path, HistoryList& list);

// The same, telling apart no file (Missing) from a file that exists but could not be read (Failed), which
// must never be written over.
ReadStatus loadHistoryFile(const std::string& path, HistoryList& list);

// Replaces the file with the list through a temporary file and one atomic rename; on failure the previous
// file stays whole. False when the file could not be written.
bool saveHistory(const std::string& path, const HistoryList& list);

} // namespace sorabito
