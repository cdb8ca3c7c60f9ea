/*
 * Values back-tested tickets in yen. One popularity fit, made on the rounds before the test, is
 * copied by each thread and focused on one round at a time; that round's payout model then prices
 * the tickets every method played in it. Per-round sums and counts are gathered first, and only
 * after the threads have joined are they reduced to a mean and interval per method.
 */
#include "payout/BacktestPayout.h"

#include "payout/ExpectedPayout.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace sorabito {

std::optional<std::vector<MethodPayout>> backtestPayouts(const DrawTable& table, const BacktestResult& result,
                                                         const PopularityModel* fitted) {
    if (result.testedRounds.empty() || result.methods.empty())
        return std::nullopt;
    // With 101 as the first tested round this is 100, the bound for both the prize rules and the
    // fit.
    const int32_t before = result.testedRounds.front() - 1;
    const PrizeRules rules = findPrizeRules(table, before);
    if (!plausiblePrizeRules(rules))
        return std::nullopt;
    const PopularityModel popularity = fitted ? *fitted : fitPopularityModel(table, before);
    if (popularity.roundsFitted == 0)
        return std::nullopt;
    const size_t methods = result.methods.size();
    const size_t tested = result.testedRounds.size();
    // Each round's sum and count per method. Preparing a round's model is most of the cost, and the rounds are
    // independent: threads take rounds in turn, each readying a copy of the fit, and the sums are added in round
    // order afterwards, so the figures do not depend on the threads.
    std::vector<double> roundSum(tested * methods, 0.0);
    std::vector<int64_t> roundCount(tested * methods, 0);
    std::atomic<size_t> next{0};
    const auto work = [&] {
        PopularityModel own = popularity;
        // The atomic increment hands each r to one thread, so only that thread writes row r of the
        // two arrays and no lock is needed.
        for (size_t r = next++; r < tested; r = next++) {
            const int32_t round = result.testedRounds[r];
            focusPopularityModel(own, table, round);
            const PayoutModel model = preparePayout(own, roundOutlook(table, rules, round));
            for (size_t m = 0; m < methods; ++m) {
                const std::vector<RoundTickets>& rounds = result.methods[m].rounds;
                // A method may hold fewer rounds than were tested; its count then stays 0 and the
                // reduction skips it.
                if (r >= rounds.size())
                    continue;
                for (const auto& numbers : rounds[r].numbers) {
                    Pick pick{};
                    std::copy_n(numbers.begin(), pick.size(), pick.begin());
                    // Pair terms are looked up by the earlier number's row and the later one's
                    // column, so ascending order reads the x < y half that preparePayout averages.
                    std::sort(pick.begin(), pick.end());
                    roundSum[r * methods + m] += expectedPayout(model, pick);
                    ++roundCount[r * methods + m];
                }
            }
        }
    };
    {
        // This thread works too, so only threads - 1 helpers start; leaving the block joins them
        // before the sums are read.
        const size_t threads = std::min<size_t>(tested, std::max(1u, std::thread::hardware_concurrency()));
        std::vector<std::jthread> helpers;
        for (size_t t = 1; t < threads; ++t)
            helpers.emplace_back(work);
        work();
    }
    std::vector<double> sums(methods, 0.0);
    std::vector<int64_t> counts(methods, 0);
    // The rounds as the unit: each round's mean per method.
    std::vector<double> roundSums(methods, 0.0);
    std::vector<double> roundSquares(methods, 0.0);
    std::vector<int64_t> rounds(methods, 0);
    for (size_t r = 0; r < tested; ++r)
        for (size_t m = 0; m < methods; ++m) {
            const int64_t count = roundCount[r * methods + m];
            // Keeps 0 / 0 out of the round means and the round out of n.
            if (count == 0)
                continue;
            const double sum = roundSum[r * methods + m];
            sums[m] += sum;
            counts[m] += count;
            const double roundMean = sum / static_cast<double>(count);
            roundSums[m] += roundMean;
            roundSquares[m] += roundMean * roundMean;
            ++rounds[m];
        }
    std::vector<MethodPayout> out(methods);
    for (size_t m = 0; m < methods; ++m) {
        MethodPayout& p = out[m];
        p.rounds = rounds[m];
        p.mean = counts[m] > 0 ? sums[m] / static_cast<double>(counts[m]) : 0.0;
        double half = 0.0;
        if (rounds[m] > 1) {
            const auto n = static_cast<double>(rounds[m]);
            // Round means 90 and 110 give (20200 - 200 * 200 / 2) / 1 = 200, so half is 1.96 *
            // sqrt(200 / 2), about 19.6. Rounding can push equal means slightly below zero, which
            // sqrt would turn into NaN.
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
    // A method without tickets keeps its place with 0.
    for (const MethodPayout& p : *payouts)
        means.push_back(p.mean);
    return means;
}

} // namespace sorabito
