#pragma once

#include "theory/Ticket.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sorabito {

// One-letter codes of the kinds of run, as the history file stores them.
namespace PredictionMode {
inline constexpr const char* Automatic = "A";
inline constexpr const char* Parameter = "P";
inline constexpr const char* Statistical = "S";
inline constexpr const char* Wheel = "W"; // read back only
inline constexpr const char* Value = "V"; // the tickets with the highest expected payout
} // namespace PredictionMode

// One run as handed to the prediction result window. Texts are UTF-8.
struct PredictionBatch {
    int32_t targetRound = 0;
    std::string mode = PredictionMode::Parameter;
    TheoryWeights weights;
    std::string parameterText;
    std::vector<Ticket> tickets;
    bool statistical = false;
};

} // namespace sorabito
