#include "stats/FrequencyRanking.h"

#include <algorithm>

namespace sorabito {

std::vector<FrequencyEntry> rankFrequencies(const DrawTable& table) {
    const GameSpec& spec = gameSpec();
    std::vector<int32_t> counts(static_cast<size_t>(spec.maxNumber) + 1, 0);
    for (const DrawRecord& draw : table) {
        for (int k = 0; k < spec.pickCount; ++k) {
            const int32_t n = draw.numbers[static_cast<size_t>(k)];
            if (n >= 1 && n <= spec.maxNumber)
                ++counts[static_cast<size_t>(n)];
        }
    }

    const double draws = static_cast<double>(table.size());
    std::vector<FrequencyEntry> entries;
    for (int32_t n = 1; n <= spec.maxNumber; ++n) {
        const int32_t count = counts[static_cast<size_t>(n)];
        if (count > 0)
            entries.push_back({n, count, draws > 0 ? count * 100.0 / draws : 0.0, 0});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FrequencyEntry& a, const FrequencyEntry& b) { return a.count > b.count; });
    for (size_t p = 0; p < entries.size(); ++p) {
        const bool tied = p > 0 && entries[p].count == entries[p - 1].count;
        entries[p].rank = tied ? entries[p - 1].rank : static_cast<int32_t>(p) + 1;
    }
    return entries;
}

} // namespace sorabito
