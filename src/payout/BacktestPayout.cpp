#include "payout/BacktestPayout.h"

#include "payout/ExpectedPayout.h"

#include <algorithm>

namespace sorabito {

std::optional<std::vector<double>> backtestMeanPayouts(const DrawTable& table, const BacktestResult& result) {
    if (result.testedRounds.empty() || result.methods.empty())
        return std::nullopt;
    const int32_t before = result.testedRounds.front() - 1;
    const PrizeRules rules = findPrizeRules(table, before);
    if (!plausiblePrizeRules(rules))
        return std::nullopt;
    PopularityModel popularity = fitPopularityModel(table, before);
    if (popularity.roundsFitted == 0)
        return std::nullopt;
    std::vector<double> sums(result.methods.size(), 0.0);
    std::vector<int64_t> counts(result.methods.size(), 0);
    for (size_t r = 0; r < result.testedRounds.size(); ++r) {
        const int32_t round = result.testedRounds[r];
        focusPopularityModel(popularity, table, round);
        const PayoutModel model = preparePayout(popularity, roundOutlook(table, rules, round));
        for (size_t m = 0; m < result.methods.size(); ++m) {
            const std::vector<RoundTickets>& rounds = result.methods[m].rounds;
            if (r >= rounds.size())
                continue;
            for (const auto& numbers : rounds[r].numbers) {
                Pick pick{};
                std::copy_n(numbers.begin(), pick.size(), pick.begin());
                std::sort(pick.begin(), pick.end());
                sums[m] += expectedPayout(model, pick);
                ++counts[m];
            }
        }
    }
    std::vector<double> means(result.methods.size(), 0.0);
    for (size_t m = 0; m < means.size(); ++m)
        means[m] = counts[m] > 0 ? sums[m] / static_cast<double>(counts[m]) : 0.0;
    return means;
}

} // namespace sorabito
