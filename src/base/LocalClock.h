#pragma once

#include <cstdint>
#include <functional>

namespace sorabito {

// A reading of the local clock, to the second, as the history stamps a run with it.
struct LocalDateTime {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};

// Where "now" comes from; a test hands in a clock of its own.
using Clock = std::function<LocalDateTime()>;

// The local clock now.
LocalDateTime readLocalClock();

} // namespace sorabito
