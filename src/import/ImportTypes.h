#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sorabito {

// What one result import ended with, as the front ends report it; the import itself is in ResultImport.h.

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
    // The index named a round that cannot exist yet by the calendar: that round (0 when it did not), and the
    // newest round that can, which the import asked for instead.
    int32_t claimedLatest = 0;
    int32_t possibleLatest = 0;
    bool saved = false;
    std::string message; // the last message shown
};

} // namespace sorabito
