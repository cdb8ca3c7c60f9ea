#pragma once

#include "base/DurableFile.h"
#include "base/Fetch.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace sorabito {

// Every text of the result import, UTF-8.

// Why something could not be fetched. `local` causes lie on this computer (a full disk, the user's cancel), so
// the message must not send the user to check the Internet connection.
struct FetchFailure {
    std::string text;
    bool local = false;
};
FetchFailure downloadFailureReason(const DownloadResult& result);
FetchFailure unreadableIndexReason();
FetchFailure unreadableRoundReason();
FetchFailure wrongRoundReason(int32_t named);
FetchFailure deadlineReason(std::chrono::milliseconds deadline);
FetchFailure cancelledReason();

std::string indexFailedMessage();
std::string indexFailedMessage(const FetchFailure& why);
std::string upToDateMessage(int32_t newestHeld);
// The question; `healed` of the `count` rounds are rounds missing below the newest held (0: the plain question).
std::string importQuestion(int32_t first, int32_t last, int count, int healed);
std::string nothingFetchedMessage();
std::string nothingFetchedMessage(const FetchFailure& why);
std::string cancelledMessage();
// The report after new rounds were merged: first and last round of the records fetched, their number, the
// newest round of the table now, the rounds that failed, and whether the database file was saved (and why not).
std::string importReport(int32_t first, int32_t last, int count, int32_t newestHeld, int failures, bool saved,
                         const FileError& saveError = {});
// The rounds that failed and why, one line each (the first few), for the report.
std::string failureLines(const std::vector<int32_t>& rounds, const std::vector<std::string>& reasons);

// Another program held the folder's lock: the question of the desktop program, and the final refusal.
std::string busyQuestion();
std::string busyMessage();

// A database file exists but could not be read: the program never writes over it. The cause, when known, on a
// line of its own.
std::string databaseUnreadableMessage(const FileError& why = {});

} // namespace sorabito
