#include "data/DrawRecord.h"

#include <algorithm>
#include <map>

namespace sorabito {

void mergeDraws(DrawTable& table, const std::vector<DrawRecord>& incoming) {
    std::map<int32_t, DrawRecord> byRound;
    for (const DrawRecord& r : table)
        byRound[r.round] = r;
    for (const DrawRecord& r : incoming)
        byRound[r.round] = r;
    table.clear();
    table.reserve(byRound.size());
    for (auto& [round, record] : byRound)
        table.push_back(std::move(record));
}

bool hasPrizeData(const DrawRecord& draw, const GameSpec& spec) {
    return draw.tierWinners[static_cast<size_t>(spec.tierCount - 1)] > 0;
}

int findRoundIndex(const DrawTable& table, int32_t round) {
    auto it = std::lower_bound(table.begin(), table.end(), round,
                               [](const DrawRecord& r, int32_t value) { return r.round < value; });
    if (it == table.end() || it->round != round)
        return -1;
    return static_cast<int>(it - table.begin());
}

} // namespace sorabito
