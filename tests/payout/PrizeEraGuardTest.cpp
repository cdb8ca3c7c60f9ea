#include "evidence/Backtest.h"
#include "payout/BacktestPayout.h"
#include "payout/PayoutOutlook.h"
#include "payout/PopularityValidation.h"
#include "payout/PrizeRules.h"
#include "payout/ValueTickets.h"

#include "RealHistory.h"

#include <gtest/gtest.h>

namespace sorabito {
namespace {

using testing::jumpingPrizeHistory;
using testing::realHistory;

TEST(PrizeEraGuard, allowsTheGameFewRuleChangesAndNotAnEraEveryFewRounds) {
    const struct {
        size_t eras;
        bool plausible;
    } cases[] = {{0, false}, {1, true}, {2, true}, {kMostPrizeEras, true}, {kMostPrizeEras + 1, false}, {400, false}};
    for (const auto& c : cases) {
        PrizeRules rules;
        rules.eras.resize(c.eras);
        EXPECT_EQ(plausiblePrizeRules(rules), c.plausible) << c.eras << " eras";
    }
    EXPECT_TRUE(plausiblePrizeRules(findPrizeRules(realHistory())));
    const PrizeRules jumping = findPrizeRules(jumpingPrizeHistory());
    EXPECT_GT(jumping.eras.size(), 100u) << "the fixture's pool ratios must jump all the time";
    EXPECT_FALSE(plausiblePrizeRules(jumping));
    // Read only up to a round, the same data is as implausible.
    EXPECT_FALSE(plausiblePrizeRules(findPrizeRules(jumpingPrizeHistory(), 1800)));
}

// Every entry point of the engine refuses such data with the texts it gives for too few prized rounds, where the
// same calls on the real history answer.
TEST(PrizeEraGuard, everyEntryPointRefusesPrizesWhosePoolRatiosJumpEveryRound) {
    const DrawTable jumping = jumpingPrizeHistory();

    const PopularityModel model = fitPopularityModel(jumping);
    EXPECT_EQ(model.roundsFitted, 0);
    EXPECT_TRUE(model.coefficients.empty());
    EXPECT_TRUE(model.features.empty());
    EXPECT_EQ(fitPopularityModel(jumping, 1800).roundsFitted, 0);

    EXPECT_FALSE(preparePayoutOutlook(jumping).fitted());
    EXPECT_FALSE(preparePayoutOutlook(jumping, 2000).fitted());
    EXPECT_TRUE(preparePayoutOutlook(realHistory(), 2000).fitted());

    const ValueProposal refused = proposeValueTickets(jumping, 2086, 5, {}, {});
    EXPECT_TRUE(refused.tickets.empty());
    EXPECT_TRUE(refused.values.empty());
    EXPECT_EQ(refused.refusal, "当せん口数と金額のある回が少なすぎて、人気を見積もれません。"
                               "「データ取り込み」でデータを取得してください。");

    const PopularityValidation validation = validatePopularityModel(jumping, 1800);
    EXPECT_EQ(validation.heldOutRounds, 0);
    EXPECT_TRUE(validation.blocks.empty());

    BacktestResult result;
    result.testedRounds = {1801, 1802};
    MethodSummary method;
    method.rounds.resize(2);
    for (RoundTickets& round : method.rounds)
        round.numbers.push_back({3, 7, 12, 15, 21, 27, 0});
    result.methods = {method};
    EXPECT_FALSE(backtestMeanPayouts(jumping, result).has_value());
    EXPECT_TRUE(backtestMeanPayouts(realHistory(), result).has_value());
}

} // namespace
} // namespace sorabito
