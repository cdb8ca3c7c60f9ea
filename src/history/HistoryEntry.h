#pragma once

#include "data/GameSpec.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sorabito {

// One stored ticket of one prediction run. Texts are ASCII as the history file holds them.
struct HistoryEntry {
    std::string groupId;  // "YYYYMMDDhhmmss" of the run; shared by all its tickets
    std::string dateTime; // "YYYY/MM/DD hh:mm"
    int32_t round = 0;    // round predicted for; 0 when none was given
    std::string mode;     // PredictionMode code
    int32_t hotCold = 0;
    int32_t oddEven = 0;
    int32_t highLow = 0;
    int32_t sum = 0;
    int32_t tail = 0;
    int32_t hotWindow = 0;
    int32_t no = 0;                              // position within the run, from 1
    std::array<int32_t, kNumberSlots> numbers{}; // six numbers, seventh slot 0
    std::string extra; // columns after the sixth number exactly as read (",x,y"), written back after it

    bool operator==(const HistoryEntry&) const = default;
};

// Entries in recording order; the entries of a run are consecutive and ordered by `no`.
using HistoryList = std::vector<HistoryEntry>;

} // namespace sorabito
