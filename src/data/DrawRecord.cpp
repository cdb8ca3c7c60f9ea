#include "data/DrawRecord.h"

#include "base/TextEncoding.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

namespace sorabito {

std::string drawDateText(const DrawRecord& draw) {
    return sjisToUtf8(draw.date);
}

namespace {

bool strictlyAscending(const std::vector<DrawRecord>& list) {
    return std::adjacent_find(list.begin(), list.end(), [](const DrawRecord& a, const DrawRecord& b) {
               return a.round >= b.round;
           }) == list.end();
}

} // namespace

void mergeDraws(DrawTable& table, std::vector<DrawRecord>&& incoming) {
    if (table.empty() && strictlyAscending(incoming)) {
        table = std::move(incoming);
        return;
    }
    mergeDraws(table, std::as_const(incoming));
}

void mergeDraws(DrawTable& table, const std::vector<DrawRecord>& incoming) {
    // Both sides are usually ascending already (a loaded file, an import of newer rounds): one linear merge
    // gives the same union as the map below.
    if (strictlyAscending(table) && strictlyAscending(incoming)) {
        DrawTable merged;
        merged.reserve(table.size() + incoming.size());
        auto stored = table.begin();
        for (const DrawRecord& r : incoming) {
            while (stored != table.end() && stored->round < r.round)
                merged.push_back(std::move(*stored++));
            if (stored != table.end() && stored->round == r.round)
                ++stored;
            merged.push_back(r);
        }
        std::move(stored, table.end(), std::back_inserter(merged));
        table = std::move(merged);
        return;
    }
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

} // namespace sorabito
