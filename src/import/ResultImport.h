#pragma once

#include "base/Fetch.h"
#include "base/FolderLock.h"
#include "data/DownloadSettings.h"
#include "data/DrawRecord.h"
#include "import/ImportHost.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

// At most this many rounds per import.
inline constexpr int kImportBatchLimit = 400;
// One import never runs longer than this (index and rounds together); the rounds not fetched by then are
// reported as failed and fetched by the next import.
inline constexpr std::chrono::minutes kImportDeadline{15};

// The address of one round's file: every "{round}" of the template replaced by the round as "%04d".
std::string roundUrl(std::string_view urlTemplate, int32_t round);

// Rounds one import asks for, ascending: the rounds at or above the first importable round that are missing
// between the oldest and the newest round held (`healed` of them), then the rounds after the newest held (from
// the first importable round when the table is empty) up to `latest`; at most kImportBatchLimit in all.
struct ImportPlan {
    std::vector<int32_t> rounds;
    int healed = 0;
};
ImportPlan planImport(const DrawTable& table, int32_t latest);

struct ImportRequest {
    std::filesystem::path databaseFile; // merged into under its folder's lock; fetched files wait in that folder
    std::filesystem::path settingsFile; // holds the addresses
    // Used when the settings file holds no address (and written back there).
    std::string defaultIndexUrl = sorabito::defaultIndexUrl();
    std::string defaultRoundUrl = sorabito::defaultRoundUrl();
    DownloadLimits limits;
    std::chrono::milliseconds deadline = kImportDeadline;
    std::chrono::milliseconds lockWait = kFolderLockWait;
    Fetch fetch; // how the index and the round files are fetched
};

enum class ImportStatus {
    DatabaseUnreadable, // the database file exists but could not be read: nothing fetched, nothing written
    IndexFailed,        // the index gave no latest round
    UpToDate,           // nothing to fetch
    Declined,           // the question was not answered Yes
    Cancelled,          // cancelled before any round arrived
    NothingFetched,     // every round failed
    Busy,               // another program held the folder's lock: nothing written, the database unchanged
    Imported,           // rounds merged into the table (see `saved`)
};

// A round asked for that did not arrive, and why, in the user's words.
struct RoundFailure {
    int32_t round = 0;
    std::string reason;
};

// Every round asked for is in exactly one of `imported` and `failed`, in the order asked.
struct ImportOutcome {
    ImportStatus status = ImportStatus::IndexFailed;
    int32_t first = 0; // the rounds asked for; 0 when none were
    int32_t last = 0;
    std::vector<int32_t> imported;     // rounds fetched and taken
    std::vector<int32_t> failed;       // rounds that failed or were not fetched after a cancel or the deadline
    std::vector<RoundFailure> reasons; // one per round of `failed`, in the same order
    int32_t latestRound = 0;           // newest round held after the run, 0 for an empty table
    bool saved = false;
    std::string message; // the last message shown
};

// The result import: reads the two addresses, fetches the index and the missing rounds, merges them into
// `table` and saves the database, talking to the user through `host`. Before it merges, the database file is
// read again under the folder lock, so rounds another program saved meanwhile are kept; a database file that
// exists but cannot be read is never written over, and nothing is written without the lock. A fetched file
// must be the round asked for: a file naming another round is refused, so a held round is never replaced by a
// file fetched for a different one, and no round beyond the site's newest enters the table.
ImportOutcome importResults(const ImportRequest& request, DrawTable& table, ImportHost& host);

} // namespace sorabito
