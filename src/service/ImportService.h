#pragma once

#include "base/Fetch.h"
#include "import/ImportHost.h"
#include "import/ImportTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sorabito {

class Session;

// The result import both front ends run: the session's draw store fetches the missing rounds through `fetch`,
// merges them into what its database file holds under the folder lock and saves it, talking to the user through
// `host`. Which rounds can exist yet is judged by the session's clock.
ImportOutcome importIntoSession(Session& session, ImportHost& host, Fetch fetch);

// The run left the database up to date: rounds imported and saved, or nothing to fetch. A run whose rounds
// could not be saved brought nothing the next run can use.
bool importSucceeded(const ImportOutcome& outcome);

// "第2086回を取得中 (3/12)": the round being fetched, counted from one.
std::string importProgressText(int32_t round, int done, int count);

// The command line's import without a terminal to ask on, and its answer No.
std::string_view importNeedsTerminalText();
std::string_view importDeclinedText();

} // namespace sorabito
