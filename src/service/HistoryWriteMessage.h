#pragma once

#include "service/HistoryStore.h"

#include <optional>
#include <string>

namespace sorabito {

// What the user is told after a change of the history: nothing when it was saved, otherwise why not.
std::optional<std::string> historyWriteMessage(const SaveResult& result);

} // namespace sorabito
