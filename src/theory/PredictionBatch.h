#pragma once

#include "theory/PredictionKind.h"
#include "theory/Ticket.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sorabito {

// One run as handed to the prediction result window. Texts are UTF-8.
struct PredictionBatch {
    int32_t targetRound = 0;
    PredictionKind kind = PredictionKind::Parameter;
    TheoryWeights weights;
    std::string parameterText;
    std::vector<Ticket> tickets;
    // Shown again from the history: its tickets carry the five theories' scores recomputed now, whatever its kind.
    bool fromHistory = false;
};

} // namespace sorabito
