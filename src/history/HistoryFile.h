#pragma once

#include "base/DurableFile.h"
#include "history/HistoryEntry.h"

#include <filesystem>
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

// The largest history file read: room for 1,000,000 tickets of at most 128 bytes a line.
inline constexpr int64_t kHistoryFileLimit = int64_t{1000000} * 128;

// The entries of a history file. No file (NotExist) is told apart from a file that exists but could not be
// read, which must never be written over. Writes go through HistoryStore, under the folder's lock.
ReadResult<HistoryList> readHistoryFile(const std::filesystem::path& path);

} // namespace sorabito
