#include "payout/BacktestPayout.h"

#include "payout/PayoutOutlook.h"

#include "RealHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace sorabito {
namespace {

using testing::realHistory;
using Numbers = std::array<int32_t, kNumberSlots>;

MethodSummary methodWith(std::vector<std::vector<Numbers>> perRound) {
    MethodSummary method;
    for (auto& numbers : perRound) {
        RoundTickets round;
        round.numbers = std::move(numbers);
        method.rounds.push_back(std::move(round));
    }
    return method;
}

double payoutOf(const PayoutOutlook& outlook, const Numbers& numbers) {
    Pick pick{};
    std::copy_n(numbers.begin(), pick.size(), pick.begin());
    std::sort(pick.begin(), pick.end());
    return expectedPayout(outlook.model, pick);
}

// One tested round: each method's mean is the mean of its tickets valued for that round with the model fitted on
// the rounds before it, whatever the order the numbers were stored in; methods keep their order.
TEST(BacktestPayout, averagesEachMethodsTicketsValuedForTheirRound) {
    const DrawTable& table = realHistory();
    const PayoutOutlook outlook = payoutOutlookWith(fitPopularityModel(table, 1800), table, 1801);
    const Numbers shunned{43, 40, 35, 32, 38, 42, 0}, liked{1, 2, 3, 4, 5, 6, 0}, plain{3, 7, 12, 15, 21, 27, 0};
    BacktestResult result;
    result.testedRounds = {1801};
    result.methods = {methodWith({{shunned, plain}}), methodWith({{liked}}), methodWith({{}})};
    const auto means = backtestMeanPayouts(table, result);
    ASSERT_TRUE(means.has_value());
    ASSERT_EQ(means->size(), 3u);
    EXPECT_NEAR((*means)[0], (payoutOf(outlook, shunned) + payoutOf(outlook, plain)) / 2.0, 1e-9);
    EXPECT_NEAR((*means)[1], payoutOf(outlook, liked), 1e-9);
    EXPECT_EQ((*means)[2], 0.0) << "a method without tickets";

    result.methods[1].rounds[0].numbers = {{6, 5, 4, 3, 2, 1, 0}};
    EXPECT_NEAR((*backtestMeanPayouts(table, result))[1], (*means)[1], 1e-9);
}

// The interval takes the round as the unit: the spread of each round's mean over three rounds, not of the tickets.
TEST(BacktestPayout, intervalComesFromTheRoundMeans) {
    const DrawTable& table = realHistory();
    const PopularityModel fitted = fitPopularityModel(table, 1800);
    const Numbers a{43, 40, 35, 32, 38, 42, 0}, b{1, 2, 3, 4, 5, 6, 0}, c{3, 7, 12, 15, 21, 27, 0};
    BacktestResult result;
    result.testedRounds = {1801, 1802, 1803};
    result.methods = {methodWith({{a, b}, {c, c}, {a, c}}), methodWith({{b}, {}, {b}})};
    const auto payouts = backtestPayouts(table, result, &fitted);
    ASSERT_TRUE(payouts.has_value());
    ASSERT_EQ(payouts->size(), 2u);
    std::vector<double> means;
    double all = 0.0;
    for (size_t r = 0; r < 3; ++r) {
        const PayoutOutlook outlook = payoutOutlookWith(fitted, table, 1801 + static_cast<int32_t>(r));
        const auto& numbers = result.methods[0].rounds[r].numbers;
        const double sum = payoutOf(outlook, numbers[0]) + payoutOf(outlook, numbers[1]);
        means.push_back(sum / 2.0);
        all += sum;
    }
    const double mean = (means[0] + means[1] + means[2]) / 3.0;
    double squares = 0.0;
    for (double m : means)
        squares += (m - mean) * (m - mean);
    const double half = 1.959964 * std::sqrt(squares / 2.0 / 3.0);
    // The model readied round after round agrees with a fresh outlook for each round to a few parts in 10^9.
    EXPECT_NEAR((*payouts)[0].mean, all / 6.0, 1e-5);
    EXPECT_NEAR((*payouts)[0].low, all / 6.0 - half, 1e-3);
    EXPECT_NEAR((*payouts)[0].high, all / 6.0 + half, 1e-3);
    EXPECT_EQ((*payouts)[0].rounds, 3);
    EXPECT_EQ((*payouts)[1].rounds, 2) << "a round without tickets is no round of the method";
    EXPECT_GT(half, 0.0);
    // The fit passed in is the fit the function would make.
    EXPECT_NEAR((*backtestPayouts(table, result))[0].high, (*payouts)[0].high, 1e-9);
}

// Uniformly random tickets, the back-test's control, average what the model says an average ticket pays.
TEST(BacktestPayout, randomTicketsAverageTheRandomTicketPayout) {
    const DrawTable& table = realHistory();
    const PayoutOutlook outlook = payoutOutlookWith(fitPopularityModel(table, 1800), table, 1801);
    std::mt19937 engine(11);
    std::vector<int32_t> all(43);
    std::iota(all.begin(), all.end(), 1);
    std::vector<Numbers> tickets(4000);
    double sum = 0.0, squares = 0.0;
    for (Numbers& t : tickets) {
        std::shuffle(all.begin(), all.end(), engine);
        std::copy_n(all.begin(), 6, t.begin());
        const double v = payoutOf(outlook, t);
        sum += v;
        squares += v * v;
    }
    const double n = static_cast<double>(tickets.size());
    const double spread = std::sqrt((squares - sum * sum / n) / (n - 1.0) / n); // standard error, ticket as unit
    BacktestResult result;
    result.testedRounds = {1801};
    result.methods = {methodWith({tickets})};
    const auto means = backtestMeanPayouts(table, result);
    ASSERT_TRUE(means.has_value());
    EXPECT_NEAR((*means)[0], averageTicketPayout(outlook.model), 4.0 * spread);
}

// The model is fitted once, before the first tested round, and a round's valuation reads only the rounds before
// it: nothing from the last tested round on moves the figures.
TEST(BacktestPayout, readsNothingOfATestedRoundOrLater) {
    const DrawTable& table = realHistory();
    const Numbers a{3, 7, 12, 15, 21, 27, 0}, b{8, 19, 23, 30, 36, 41, 0};
    BacktestResult result;
    result.testedRounds = {1801, 1802, 1803};
    result.methods = {methodWith({{a}, {b}, {a}}), methodWith({{b}, {a}})}; // the second lacks the last round
    const auto means = backtestMeanPayouts(table, result);
    ASSERT_TRUE(means.has_value());

    DrawTable changed = table;
    for (DrawRecord& d : changed)
        if (d.round >= 1803) {
            d.tierWinners[3] *= 3;
            d.tierPrize[3] /= 3;
            d.carryOver += 500000000;
        }
    EXPECT_EQ(*backtestMeanPayouts(changed, result), *means);
    // The winners of a round before the test go into the fit.
    changed[1799].tierWinners[3] *= 3;
    EXPECT_NE(*backtestMeanPayouts(changed, result), *means);
}

TEST(BacktestPayout, givesNothingWithoutRoundsMethodsOrEnoughRoundsBefore) {
    const DrawTable& table = realHistory();
    BacktestResult result;
    result.methods = {methodWith({{{1, 2, 3, 4, 5, 6, 0}}})};
    EXPECT_FALSE(backtestMeanPayouts(table, result).has_value()) << "no tested round";
    result.testedRounds = {1801};
    EXPECT_FALSE(backtestMeanPayouts(DrawTable{}, result).has_value()) << "empty table";
    BacktestResult noMethod;
    noMethod.testedRounds = {1801};
    EXPECT_FALSE(backtestMeanPayouts(table, noMethod).has_value());
    result.testedRounds = {150};
    EXPECT_FALSE(backtestMeanPayouts(table, result).has_value()) << "149 rounds cannot fit the model";
}

} // namespace
} // namespace sorabito
