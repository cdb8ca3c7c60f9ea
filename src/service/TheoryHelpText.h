#pragma once

#include "data/DrawRecord.h"
#include "data/GameSpec.h"

#include <string>

namespace sorabito {

// The "5 つの理論について" explanation (UTF-8). Its figures are the game's fixed ranges; only the share of
// draws with two to four odd numbers comes from the table ("約 80%" while it is empty).
std::string theoryHelpText(const DrawTable& table, const GameSpec& spec = gameSpec());

} // namespace sorabito
