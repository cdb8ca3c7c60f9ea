#pragma once

#include "history/HistoryRecording.h"

namespace sorabito {

// The local clock now, to the second, as a prediction run is stamped with it.
LocalDateTime readLocalClock();

} // namespace sorabito
