#pragma once

#include "payout/PopularityModel.h"

#include <vector>

namespace sorabito {

// How many tickets hold each number, relative to an even spread (1.0 = as many as an average number): the mean
// popularity of every combination holding the number. Index 1..maxNumber; all 1.0 for an empty model.
std::vector<double> numberPopularity(const PopularityModel& model);

} // namespace sorabito
