#pragma once

#include "data/DrawDatabaseFile.h"

#include <string>
#include <vector>

namespace sorabito::testing {

// The real draw history (rounds 1..2085) from the repository's data, read once.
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

} // namespace sorabito::testing
