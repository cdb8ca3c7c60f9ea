#pragma once

#include "data/DrawRecord.h"
#include "data/GameSpec.h"

#include <cstdint>
#include <string>

namespace sorabito {

// The predict page's trend report (UTF-8, CR LF line ends): the whole table in the terms of the five
// theories, with the hot window as the page's list selects it.
std::string buildTrendReport(const DrawTable& table, int32_t hotWindow, const GameSpec& spec = gameSpec());

} // namespace sorabito
