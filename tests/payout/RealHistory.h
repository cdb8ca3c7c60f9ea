#pragma once

#include "data/DrawDatabaseFile.h"
#include "data/OfficialFiles.h"

#include <fstream>
#include <iterator>
#include <string>

namespace sorabito::testing {

// The real draw history (rounds 1..2085), read once.
inline const DrawTable& realHistory() {
    static const DrawTable table = [] {
        std::vector<DrawRecord> list;
        readDrawFile(std::string(SORABITO_REAL_DATA_DIR) + "/Loto6data_all.csv", list);
        DrawTable t;
        mergeDraws(t, list);
        return t;
    }();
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
