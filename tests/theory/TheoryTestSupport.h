#pragma once

#include "data/DrawRecord.h"
#include "data/GameSpec.h"
#include "support/DrawTables.h"
#include "theory/TheoryProfile.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

namespace sorabito::test {

// The profile computed step by step the plain way: the span before each draw is marked afresh.
inline TheoryProfile referenceProfile(const DrawTable& table, int64_t count, int32_t window) {
    TheoryProfile p;
    const int w = std::clamp(window, 5, 20);
    const int n = static_cast<int>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(table.size())));
    p.hotWindow = w;
    p.drawCount = n;
    if (n == 0)
        return p;
    auto shape = [](const DrawRecord& d, int& odd, int& low, int& sum) {
        odd = low = sum = 0;
        for (int s = 0; s < 6; ++s) {
            odd += d.numbers[s] % 2;
            low += d.numbers[s] <= 22;
            sum += d.numbers[s];
        }
    };
    double total = 0;
    for (int i = 0; i < n; ++i) {
        int odd, low, sum;
        shape(table[i], odd, low, sum);
        ++p.oddHistogram[odd];
        ++p.lowHistogram[low];
        ++p.sumHistogram[std::min((sum - 21) / 10, 24)];
        p.sumInRangeCount += (sum >= 100 && sum <= 170);
        total += sum;
        if (i >= w) {
            std::array<bool, 44> marked{};
            for (int j = i - w; j < i; ++j)
                for (int s = 0; s < 6; ++s)
                    marked[table[j].numbers[s]] = true;
            int k = 0;
            for (int s = 0; s < 6; ++s)
                k += marked[table[i].numbers[s]];
            ++p.hotHistogram[k];
        }
    }
    p.sumMean = total / n;
    for (int i = std::max(0, n - w); i < n; ++i)
        for (int s = 0; s < 6; ++s) {
            p.isHot[table[i].numbers[s]] = true;
            ++p.recentTailCount[table[i].numbers[s] % 10];
        }
    shape(table[n - 1], p.lastOddCount, p.lastLowCount, p.lastSum);
    return p;
}

} // namespace sorabito::test
