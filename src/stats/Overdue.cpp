#include "stats/Overdue.h"

#include <algorithm>
#include <cmath>

namespace sorabito {

double overdueGapSigma() {
    return std::sqrt(kOverdueOneMinusP) / kOverdueP;
}

double overdueZ(int32_t gap) {
    return (static_cast<double>(gap) - kOverdueGapMean) / overdueGapSigma();
}

std::vector<OverdueEntry> computeOverdue(const DrawTable& table) {
    const GameSpec& spec = gameSpec();
    const int32_t drawCount = static_cast<int32_t>(table.size());

    // One pass from the newest draw: the first sighting of a number fixes its gap.
    std::vector<int32_t> gaps(static_cast<size_t>(spec.maxNumber) + 1, drawCount);
    std::vector<bool> seen(gaps.size(), false);
    int32_t remaining = spec.maxNumber;
    for (int32_t i = drawCount - 1; i >= 0 && remaining > 0; --i) {
        const DrawRecord& draw = table[static_cast<size_t>(i)];
        for (int k = 0; k < spec.pickCount; ++k) {
            const int32_t n = draw.numbers[static_cast<size_t>(k)];
            if (n < 1 || n > spec.maxNumber || seen[static_cast<size_t>(n)])
                continue;
            seen[static_cast<size_t>(n)] = true;
            gaps[static_cast<size_t>(n)] = drawCount - 1 - i;
            --remaining;
        }
    }

    std::vector<OverdueEntry> entries;
    entries.reserve(static_cast<size_t>(spec.maxNumber));
    for (int32_t n = 1; n <= spec.maxNumber; ++n) {
        const int32_t gap = gaps[static_cast<size_t>(n)];
        entries.push_back({n, gap, overdueZ(gap)});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const OverdueEntry& a, const OverdueEntry& b) { return a.z > b.z; });
    return entries;
}

std::string_view OverdueLabel(double z) {
    if (z >= 2.0)
        return "★ 大きく出遅れ";
    if (z >= 1.0)
        return "出遅れ";
    if (z >= 0.0)
        return "ふつう";
    return "最近出た";
}

} // namespace sorabito
