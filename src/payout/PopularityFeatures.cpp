#include "payout/PopularityFeatures.h"

#include <algorithm>
#include <cmath>

namespace sorabito::popularity {

namespace {

constexpr std::array<std::string_view, kShapeFeatures> kNames{
    "誕生日の数字 (1〜31)",
    "月の数字 (1〜12)",
    "前回の本数字",
    "前々回の本数字",
    "前回のボーナス数字",
    "直近 10 回の出現回数",
    "連番",
    "差が 2",
    "下一桁が同じ",
    "十の位が同じ",
    "差が 7 (マークシートの縦)",
    "差が 6 か 8 (マークシートの斜め)",
    "差が 5",
    "ともに 5 の倍数",
    "奇偶が同じ",
    "ともに 31 以下",
    "差が 3",
    "差が 4",
    "ともに 7 の倍数",
    "ともに 12 以下",
};

} // namespace

std::string_view shapeFeatureName(int feature) {
    return kNames[static_cast<size_t>(feature)];
}

double pairFeatureValue(int feature, int32_t x, int32_t y) {
    const int32_t gap = std::abs(x - y);
    switch (feature) {
    case Run:
        return gap == 1;
    case GapTwo:
        return gap == 2;
    case SameLastDigit:
        return x % 10 == y % 10;
    case SameTens:
        return x / 10 == y / 10;
    case GapSeven:
        return gap == 7;
    case Diagonal:
        return gap == 6 || gap == 8;
    case GapFive:
        return gap == 5;
    case BothFives:
        return x % 5 == 0 && y % 5 == 0;
    case SameParity:
        return x % 2 == y % 2;
    case BothBirthdays:
        return x <= 31 && y <= 31;
    case GapThree:
        return gap == 3;
    case GapFour:
        return gap == 4;
    case BothSevens:
        return x % 7 == 0 && y % 7 == 0;
    case BothMonths:
        return x <= 12 && y <= 12;
    default:
        return 0.0;
    }
}

double numberFeatureValue(int feature, int32_t n, const RecentDraws& recent) {
    const size_t i = static_cast<size_t>(n);
    switch (feature) {
    case Birthday:
        return n <= 31;
    case Month:
        return n <= 12;
    case LastDraw:
        return recent[0][i];
    case DrawBefore:
        return recent[1][i];
    case LastBonus:
        return recent[2][i];
    case RecentTen:
        return recent[3][i];
    default:
        return 0.0;
    }
}

std::array<float, kShapeFeatures> shapeFeaturesOf(const Pick& numbers, const RecentDraws& recent) {
    std::array<float, kShapeFeatures> out{};
    for (size_t a = 0; a < numbers.size(); ++a) {
        for (int f = 0; f < kNumberFeatures; ++f)
            out[static_cast<size_t>(f)] += static_cast<float>(numberFeatureValue(f, numbers[a], recent));
        for (size_t b = a + 1; b < numbers.size(); ++b)
            for (int f = 0; f < kPairFeatures; ++f)
                out[static_cast<size_t>(kNumberFeatures + f)] +=
                    static_cast<float>(pairFeatureValue(f, numbers[a], numbers[b]));
    }
    return out;
}

namespace {

// The same from a table position: rows before index hold the earlier draws.
RecentDraws recentBefore(const DrawTable& table, size_t index) {
    RecentDraws recent{};
    auto mark = [&](size_t slot, const DrawRecord& d) {
        for (int k = 0; k < 6; ++k)
            recent[slot][static_cast<size_t>(d.numbers[static_cast<size_t>(k)])] = 1.0f;
    };
    if (index >= 1) {
        mark(0, table[index - 1]);
        if (const int32_t b = table[index - 1].bonus[0]; b > 0 && b <= kMaxPopularityNumber)
            recent[2][static_cast<size_t>(b)] = 1.0f;
    }
    if (index >= 2)
        mark(1, table[index - 2]);
    for (size_t back = 1; back <= 10 && back <= index; ++back)
        for (int k = 0; k < 6; ++k)
            recent[3][static_cast<size_t>(table[index - back].numbers[static_cast<size_t>(k)])] += 1.0f;
    return recent;
}

} // namespace

RecentDraws recentDraws(const DrawTable& table, int32_t round) {
    const auto at =
        std::lower_bound(table.begin(), table.end(), round, [](const DrawRecord& d, int32_t r) { return d.round < r; });
    return recentBefore(table, static_cast<size_t>(at - table.begin()));
}

std::vector<RoundRow> buildRoundRows(const DrawTable& table, const PrizeRules& rules, int32_t throughRound,
                                     const GameSpec& spec) {
    std::vector<RoundRow> rows;
    rows.reserve(table.size());
    const std::array<double, kTierSlots> p = tierProbabilities(spec);
    for (size_t i = 0; i < table.size(); ++i) {
        const DrawRecord& d = table[i];
        if (throughRound > 0 && d.round > throughRound)
            break;
        const int64_t sales = recoverSales(d, rules);
        if (sales <= 0)
            continue;
        RoundRow row;
        row.round = d.round;
        for (size_t e = 0; e < rules.eras.size(); ++e)
            if (rules.eras[e].firstRound <= d.round)
                row.era = static_cast<int32_t>(e);
        std::copy_n(d.numbers.begin(), 6, row.drawn.begin());
        row.sales = static_cast<double>(sales);
        const double tickets = row.sales / static_cast<double>(kTicketPrice);
        bool usable = true;
        for (int t = 0; t < kTiers; ++t) {
            const size_t tier = static_cast<size_t>(kTierOf[static_cast<size_t>(t)] - 1);
            const double winners = static_cast<double>(d.tierWinners[tier]);
            usable = usable && winners > 0.0;
            row.winners[static_cast<size_t>(t)] = winners;
            row.prize[static_cast<size_t>(t)] = static_cast<double>(d.tierPrize[tier]);
            row.logRatio[static_cast<size_t>(t)] = winners > 0.0 ? std::log(winners / (tickets * p[tier])) : 0.0;
        }
        if (!usable)
            continue;
        row.recent = recentBefore(table, i);
        rows.push_back(row);
    }
    return rows;
}

void designRow(const Layout& layout, const RoundRow& row, int tier, double* out) {
    std::fill(out, out + layout.columns(), 0.0);
    const double j = kSubsetSize[static_cast<size_t>(tier)];
    const double numberScale = j / 6.0;
    const double pairScale = j * (j - 1.0) / 30.0;
    for (int32_t n : row.drawn) {
        out[layout.numberColumn(n)] = numberScale;
        for (int f = 0; f < kNumberFeatures; ++f)
            out[layout.shapeColumn(f)] += numberScale * numberFeatureValue(f, n, row.recent);
    }
    for (size_t a = 0; a < 6; ++a)
        for (size_t b = a + 1; b < 6; ++b)
            for (int f = 0; f < kPairFeatures; ++f)
                out[layout.shapeColumn(kNumberFeatures + f)] +=
                    pairScale * pairFeatureValue(f, row.drawn[a], row.drawn[b]);
    out[layout.interceptColumn(tier, row.era)] = 1.0;
}

} // namespace sorabito::popularity
