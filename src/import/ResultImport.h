#pragma once

#include "base/Fetch.h"
#include "base/FolderLock.h"
#include "base/LocalClock.h"
#include "data/DownloadSettings.h"
#include "import/DrawCalendar.h"
#include "data/DrawRecord.h"
#include "import/ImportHost.h"
#include "import/ImportTypes.h"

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
    // Today, for the rounds that can exist by the calendar: the session's clock where there is one.
    Clock clock = readLocalClock;
    // The words added to the final message when the save moved lines the database could not use (and rounds
    // that cannot exist) into the file beside it; empty adds nothing.
    std::function<std::string(int64_t moved)> movedAsideNote;
};

// The held rounds whose number the calendar cannot reach by `lastDay`, counted from the newest plausible dated
// round (see plausibleDraws): a round an old import invented (999999, or rounds past the newest possible). A
// later date the held rounds themselves bear out stands in for `lastDay`, so a slow clock takes nothing out.
DrawTable impossibleRounds(const DrawTable& table, DrawDay lastDay);

// The result import: reads the two addresses, fetches the index and the missing rounds, merges them into
// `table` and saves the database, talking to the user through `host`. Before it merges, the database file is
// read again under the folder lock, so rounds another program saved meanwhile are kept; a database file that
// exists but cannot be read is never written over, and nothing is written without the lock. A fetched file
// must be the round asked for: a file naming another round is refused, so a held round is never replaced by a
// file fetched for a different one, and no round beyond the site's newest enters the table. Only rounds that can
// exist by the calendar are asked for (planned from the held rounds that can), and a file dated on or before
// the round before it is refused.
ImportOutcome importResults(const ImportRequest& request, DrawTable& table, ImportHost& host);

} // namespace sorabito
