#pragma once

#include <cstdint>
#include <string>

namespace sorabito {

// Every text of the result import, UTF-8.

std::string indexFailedMessage();
std::string upToDateMessage(int32_t newestHeld);
// The question; `healed` of the `count` rounds are rounds missing below the newest held (0: the plain question).
std::string importQuestion(int32_t first, int32_t last, int count, int healed);
std::string nothingFetchedMessage();
std::string cancelledMessage();
// The report after new rounds were merged: first and last round of the records fetched, their number, the
// newest round of the table now, the rounds that failed, and whether the database file was saved.
std::string importReport(int32_t first, int32_t last, int count, int32_t newestHeld, int failures, bool saved);

// A database file exists but could not be read: the program never writes over it.
std::string databaseUnreadableMessage();

} // namespace sorabito
