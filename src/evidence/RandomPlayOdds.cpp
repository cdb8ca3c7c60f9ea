#include "evidence/RandomPlayOdds.h"

#include "history/HistoryMatching.h"

namespace sorabito {

namespace {

int64_t choose(int64_t n, int64_t k) {
    if (k < 0 || k > n)
        return 0;
    int64_t result = 1;
    for (int64_t i = 1; i <= k; ++i)
        result = result * (n - k + i) / i; // exact: a product of i consecutive numbers is divisible by i!
    return result;
}

} // namespace

RandomPlayOdds randomPlayOdds(const GameSpec& spec) {
    RandomPlayOdds odds;
    const int64_t picks = spec.pickCount;
    const int64_t others = spec.maxNumber - picks - spec.bonusCount; // neither main nor bonus numbers
    odds.combinations = choose(spec.maxNumber, picks);
    double mean = 0.0;
    double square = 0.0;
    for (int32_t k = 0; k <= picks; ++k) {
        // k of the main numbers; the other places hold the bonus number or not.
        const int64_t withBonus = choose(picks, k) * choose(spec.bonusCount, 1) * choose(others, picks - k - 1);
        const int64_t withoutBonus = choose(picks, k) * choose(others, picks - k);
        const double share = static_cast<double>(withBonus + withoutBonus) / static_cast<double>(odds.combinations);
        mean += share * k;
        square += share * k * k;
        if (const int32_t tier = prizeTier(k, true, spec); tier > 0)
            odds.ways[static_cast<size_t>(tier - 1)] += withBonus;
        if (const int32_t tier = prizeTier(k, false, spec); tier > 0)
            odds.ways[static_cast<size_t>(tier - 1)] += withoutBonus;
    }
    for (size_t t = 0; t < odds.ways.size(); ++t)
        odds.oneInN[t] =
            odds.ways[t] > 0 ? static_cast<double>(odds.combinations) / static_cast<double>(odds.ways[t]) : 0.0;
    odds.meanMatches = mean;
    odds.matchVariance = square - mean * mean;
    return odds;
}

} // namespace sorabito
