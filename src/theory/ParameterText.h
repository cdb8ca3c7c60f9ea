#pragma once

#include "theory/Ticket.h"

#include <string>

namespace sorabito {

// The weights line of a five-theory run (UTF-8): the five weights and the hot window.
std::string theoryWeightsText(const TheoryWeights& weights);

// The line under the result window's header: the weights line, led by "自動配分  " for an automatic run.
std::string theoryParameterText(const TheoryWeights& weights, bool automatic);

} // namespace sorabito
