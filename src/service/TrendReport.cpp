#include "service/TrendReport.h"

#include "data/Format.h"
#include "theory/TheoryProfile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>

namespace sorabito {

namespace {

std::string percent(double part, double whole) {
    return formatText("%.0f%%", whole > 0 ? part * 100.0 / whole : 0.0);
}

// On a tie the smaller count wins: only a strictly larger entry replaces the best so far.
int mostFrequent(const std::array<int32_t, kShapeBins>& histogram) {
    int best = 0;
    for (int k = 1; k < kShapeBins; ++k) {
        if (histogram[k] > histogram[best]) {
            best = k;
        }
    }
    return best;
}

std::string tailList(const std::array<int32_t, kTailDigits>& counts, const std::array<int, kTailDigits>& order,
                     bool fromEnd) {
    std::string list;
    for (int i = 0; i < 3; ++i) {
        const int digit = fromEnd ? order[kTailDigits - 1 - i] : order[i];
        list += formatText("%s%d(%d回)", i == 0 ? "" : ", ", digit, counts[digit]);
    }
    return list;
}

} // namespace

std::string buildTrendReport(const DrawTable& table, int32_t hotWindow, const GameSpec& spec) {
    if (table.empty()) {
        return "当せんデータが読み込まれていません。";
    }
    const TheoryProfile p = buildTheoryProfile(table, static_cast<int64_t>(table.size()), hotWindow, spec);
    const int n = p.drawCount;
    const int pick = spec.pickCount;
    std::string text = formatText("集計: 第%d回〜第%d回 (%d回分)\r\n\r\n", table.front().round, table.back().round, n);

    int hot = 0;
    for (int number = 1; number <= spec.maxNumber; ++number) {
        hot += p.isHot[number] ? 1 : 0;
    }
    const int hotMost = mostFrequent(p.hotHistogram);
    const int hotTotal = std::accumulate(p.hotHistogram.begin(), p.hotHistogram.end(), 0);
    text += formatText(
        "■ ホット&コールド (直近%d回)\r\n  ホット %d個 / コールド %d個\r\n  1口に含まれるホットは %d個 が最多 (%s)"
        "\r\n\r\n",
        p.hotWindow, hot, spec.maxNumber - hot, hotMost, percent(p.hotHistogram[hotMost], hotTotal).c_str());

    const int oddMost = mostFrequent(p.oddHistogram);
    const int oddMiddle = p.oddHistogram[2] + p.oddHistogram[3] + p.oddHistogram[4];
    text += formatText("■ 奇数と偶数の偏り\r\n  奇%d:偶%d が最多 (%s)、%d:%d〜%d:%d で %s\r\n  前回: 奇%d:偶%d\r\n\r\n",
                       oddMost, pick - oddMost, percent(p.oddHistogram[oddMost], n).c_str(), 2, 4, 4, 2,
                       percent(oddMiddle, n).c_str(), p.lastOddCount, pick - p.lastOddCount);

    const int lowMost = mostFrequent(p.lowHistogram);
    const int lowMiddle = p.lowHistogram[2] + p.lowHistogram[3] + p.lowHistogram[4];
    text += formatText("■ 大小の偏り (小 %s〜%s / 大 %s〜%s)\r\n  小%d:大%d が最多 (%s)、%d:%d〜%d:%d で %s\r\n"
                       "  前回: 小%d:大%d\r\n\r\n",
                       twoDigits(1).c_str(), twoDigits(spec.lowMax).c_str(), twoDigits(spec.lowMax + 1).c_str(),
                       twoDigits(spec.maxNumber).c_str(), lowMost, pick - lowMost,
                       percent(p.lowHistogram[lowMost], n).c_str(), 2, 4, 4, 2, percent(lowMiddle, n).c_str(),
                       p.lastLowCount, pick - p.lastLowCount);

    const char* remark = "";
    if (p.lastSum < spec.sumRangeMin) {
        remark = " (小さめ→次は大きめに戻りやすい)";
    } else if (p.lastSum > spec.sumRangeMax) {
        remark = " (大きめ→次は小さめに戻りやすい)";
    }
    text += formatText("■ 合計の偏り\r\n  平均 %.0f、%d〜%d の範囲が %s\r\n  前回: %d%s\r\n\r\n", p.sumMean,
                       spec.sumRangeMin, spec.sumRangeMax, percent(p.sumInRangeCount, n).c_str(), p.lastSum, remark);

    std::array<int, kTailDigits> order{};
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return p.recentTailCount[a] > p.recentTailCount[b]; });
    text +=
        formatText("■ 末尾の偏り (直近%d回)\r\n  多い末尾: %s\r\n  少ない末尾: %s\r\n", p.hotWindow,
                   tailList(p.recentTailCount, order, false).c_str(), tailList(p.recentTailCount, order, true).c_str());
    return text;
}

} // namespace sorabito
