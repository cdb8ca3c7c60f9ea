#pragma once

#include "base/Fetch.h"
#include "data/DownloadSettings.h"
#include "data/DrawRecord.h"
#include "import/ImportHost.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

// At most this many rounds per import.
inline constexpr int kImportBatchLimit = 400;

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
    std::string folder; // the program folder, ending in "/": database, settings file and temporary file
    // Used when the settings file holds no address (and written back there).
    std::string defaultIndexUrl = sorabito::defaultIndexUrl();
    std::string defaultRoundUrl = sorabito::defaultRoundUrl();
    DownloadLimits limits;
    Fetch fetch; // how the index and the round files are fetched
};

enum class ImportStatus {
    DatabaseUnreadable, // the database file exists but could not be read: nothing fetched, nothing written
    IndexFailed,        // the index gave no latest round
    UpToDate,           // nothing to fetch
    Declined,           // the question was not answered Yes
    Cancelled,          // cancelled before any round arrived
    NothingFetched,     // every round failed
    Imported,           // rounds merged into the table (see `saved`)
};

struct ImportOutcome {
    ImportStatus status = ImportStatus::IndexFailed;
    int32_t first = 0; // the rounds asked for; 0 when none were
    int32_t last = 0;
    std::vector<int32_t> imported; // rounds of the records fetched, as requested
    std::vector<int32_t> failed;   // rounds that failed or were not fetched after a cancel
    int32_t latestRound = 0;       // newest round held after the run, 0 for an empty table
    bool saved = false;
    std::string message; // the last message shown
};

// The result import: reads the two addresses, fetches the index and the missing rounds, merges them into
// `table` and saves the database, talking to the user through `host`. Before it merges, the database file is
// read again under the folder lock, so rounds another program saved meanwhile are kept; a database file that
// exists but cannot be read is never written over.
ImportOutcome importResults(const ImportRequest& request, DrawTable& table, ImportHost& host);

} // namespace sorabito
