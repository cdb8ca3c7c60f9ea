#include "payout/BacktestPayout.h"

#include "payout/ExpectedPayout.h"

#include <algorithm>
#include <cmath>

namespace sorabito {

std::optional<std::vector<MethodPayout>> backtestPayouts(const DrawTable& table, const BacktestResult& result,
                                                         const PopularityModel* fitted) {
    if (result.testedRounds.empty() || result.methods.empty())
        return std::nullopt;
    const int32_t before = result.testedRounds.front() - 1;
    const PrizeRules rules = findPrizeRules(table, before);
    if (!plausiblePrizeRules(rules))
        return std::nullopt;
    PopularityModel popularity = fitted ? *fitted : fitPopularityModel(table, before);
    if (popularity.roundsFitted == 0)
        return std::nullopt;
    const size_t methods = result.methods.size();
    std::vector<double> sums(methods, 0.0);
    std::vector<int64_t> counts(methods, 0);
    // The rounds as the unit: each round's mean per method.
    std::vector<double> roundSums(methods, 0.0);
    std::vector<double> roundSquares(methods, 0.0);
    std::vector<int64_t> rounds(methods, 0);
    for (size_t r = 0; r < result.testedRounds.size(); ++r) {
        const int32_t round = result.testedRounds[r];
        focusPopularityModel(popularity, table, round);
        const PayoutModel model = preparePayout(popularity, roundOutlook(table, rules, round));
        for (size_t m = 0; m < methods; ++m) {
            const std::vector<RoundTickets>& tested = result.methods[m].rounds;
            if (r >= tested.size() || tested[r].numbers.empty())
                continue;
            double roundSum = 0.0;
            for (const auto& numbers : tested[r].numbers) {
                Pick pick{};
                std::copy_n(numbers.begin(), pick.size(), pick.begin());
                std::sort(pick.begin(), pick.end());
                roundSum += expectedPayout(model, pick);
            }
            sums[m] += roundSum;
            counts[m] += static_cast<int64_t>(tested[r].numbers.size());
            const double roundMean = roundSum / static_cast<double>(tested[r].numbers.size());
            roundSums[m] += roundMean;
            roundSquares[m] += roundMean * roundMean;
            ++rounds[m];
        }
    }
    std::vector<MethodPayout> out(methods);
    for (size_t m = 0; m < methods; ++m) {
        MethodPayout& p = out[m];
        p.rounds = rounds[m];
        p.mean = counts[m] > 0 ? sums[m] / static_cast<double>(counts[m]) : 0.0;
        double half = 0.0;
        if (rounds[m] > 1) {
            const auto n = static_cast<double>(rounds[m]);
            const double variance = std::max(0.0, (roundSquares[m] - roundSums[m] * roundSums[m] / n) / (n - 1.0));
            half = 1.959963984540054 * std::sqrt(variance / n);
        }
        p.low = p.mean - half;
        p.high = p.mean + half;
    }
    return out;
}

std::optional<std::vector<double>> backtestMeanPayouts(const DrawTable& table, const BacktestResult& result) {
    const auto payouts = backtestPayouts(table, result);
    if (!payouts)
        return std::nullopt;
    std::vector<double> means;
    for (const MethodPayout& p : *payouts)
        means.push_back(p.mean);
    return means;
}

} // namespace sorabito
