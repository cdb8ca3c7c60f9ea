#pragma once

#include "data/DrawRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sorabito {

// The results site's files read one at a time, as the command line checks them: a round file and the index.

// A round file: `ok` false when it is unusable (its lowest tier may have no winners yet); the record is then
// partly filled and shown only as it was read.
struct RoundFileReport {
    bool ok = false;
    DrawRecord record;
};
RoundFileReport readRoundFile(std::string_view bytes);
// Why the round file at `path` could not be read as one.
std::string roundFileRefusal(std::string_view path);

// The index file: the newest round it lists (0 when none) and the line saying so.
struct IndexFileReport {
    int32_t latestRound = 0;
    std::string text; // "最新の回号: 第2085回" or "回号が見つかりませんでした。"
};
IndexFileReport readIndexFile(std::string_view bytes);

} // namespace sorabito
