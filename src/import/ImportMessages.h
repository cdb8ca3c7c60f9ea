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
// A file beyond the caps of a round file (kRoundLineLimit, kRoundLinesLimit), with the caps.
FetchFailure oversizedRoundReason();
FetchFailure wrongRoundReason(int32_t named);
FetchFailure deadlineReason(std::chrono::milliseconds deadline);
FetchFailure cancelledReason();
// A fetched round dated on or before the round below it (dates "2026/03/16").
FetchFailure notAfterPreviousReason(const std::string& date, int32_t previousRound, const std::string& previousDate);
// A fetched round dated after the last day a draw can have happened.
FetchFailure notYetDrawnReason(const std::string& date);

// The index named a round that cannot exist yet by the calendar; the import goes only up to `possible`.
std::string implausibleIndexNote(int32_t claimed, int32_t possible);

// "第2086回〜第2090回", or "第2086回" when the span is one round.
std::string roundSpanText(int32_t first, int32_t last);

std::string indexFailedMessage();
std::string indexFailedMessage(const FetchFailure& why);
std::string upToDateMessage(int32_t newestHeld);
// The question; `healed` of the `count` rounds are rounds missing below the newest held (0: the plain question).
std::string importQuestion(int32_t first, int32_t last, int count, int healed);
std::string nothingFetchedMessage();
std::string nothingFetchedMessage(const FetchFailure& why);
std::string cancelledMessage();
// What became of the database file after the rounds were merged into the table.
enum class ReportSave {
    Saved,
    Failed,     // the save failed (a full disk, a read-only folder): the report names the cause
    Unreadable, // the file could not be read, so it was not written over: the caller adds why
};
// The report after new rounds were merged: first and last round of the records fetched, their number, the
// newest round of the table now, the rounds that failed, and whether the database file was saved (and why not).
// Rounds that were not saved are never reported as taken: the report then begins with what was fetched and
// that it was not saved.
std::string importReport(int32_t first, int32_t last, int count, int32_t newestHeld, int failures, ReportSave save,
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
