#pragma once

#include "data/DrawDatabaseFile.h"
#include "data/OfficialFiles.h"
#include "support/RealHistory.h"

#include <fstream>
#include <iterator>
#include <string>

namespace sorabito::testing {

// The real history with each round's 3等 prize scaled by a factor that jumps from round to round: prize data whose
// pool ratios follow no rules of the game.
inline DrawTable jumpingPrizeHistory() {
    DrawTable table = realHistory();
    for (DrawRecord& d : table) {
        const double step = static_cast<double>(d.round) * 0.6180339887;
        const double factor = 0.6 + 0.8 * (step - static_cast<double>(static_cast<int64_t>(step)));
        d.tierPrize[2] = static_cast<int64_t>(static_cast<double>(d.tierPrize[2]) * factor) / 100 * 100;
    }
    return table;
}

// One of the real per-round files of the results site, which carry the round's sales.
inline DrawRecord officialRound(const std::string& name) {
    std::ifstream in(std::string(SORABITO_REAL_DATA_DIR) + "/official/" + name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    DrawRecord record;
    parseRoundFile(bytes, record);
    return record;
}

} // namespace sorabito::testing
