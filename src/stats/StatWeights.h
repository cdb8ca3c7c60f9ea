#pragma once

#include "stats/StatWeightsTypes.h"

#include <string>

namespace sorabito {

// The weights line shown above a statistical run (UTF-8).
std::string statWeightsText(const StatWeights& weights);

} // namespace sorabito
