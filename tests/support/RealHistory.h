#pragma once

#include "data/DataFiles.h"
#include "data/DrawDatabaseFile.h"

namespace sorabito::testing {

// The repository's real data folder, holding the draw database as the program names it.
inline DataFiles realDataFiles() {
    return dataFilesIn(SORABITO_REAL_DATA_DIR);
}

// The real draw history (rounds 1..2085) from the repository's data, read once.
inline const DrawTable& realHistory() {
    static const DrawTable table = [] {
        ReadResult<DrawTable> read = readDrawFile(realDataFiles().database);
        return read ? std::move(*read) : DrawTable();
    }();
    return table;
}

} // namespace sorabito::testing
