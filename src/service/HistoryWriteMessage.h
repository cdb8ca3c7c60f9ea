#pragma once

#include "service/HistoryStore.h"

#include <optional>
#include <string>

namespace sorabito {

// What the user is told after a change of the history: nothing when it was saved, otherwise why not. `why` is
// the store's last error.
std::optional<std::string> historyWriteMessage(HistoryStore::Write result, const FileError& why);

} // namespace sorabito
