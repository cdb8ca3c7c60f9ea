#include "payout/PopularityModel.h"
#include "payout/PopularityValidation.h"

#include "RealHistory.h"
#include "support/DrawTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

namespace sorabito {
namespace {

using testing::realHistory;

TEST(PopularityModel, neverReadsTheRoundsAfterItsCut) {
    const PopularityModel fitted = fitPopularityModel(realHistory(), 1800);
    ASSERT_FALSE(fitted.coefficients.empty());
    EXPECT_EQ(fitted.fittedThrough, 1800);

    DrawTable changed = realHistory();
    for (DrawRecord& d : changed)
        if (d.round > 1800) { // every later round's winners and prizes, as if the players had played otherwise
            d.tierWinners[3] *= 3;
            d.tierPrize[3] /= 3;
            d.tierWinners[2] += 100;
            d.carryOver = 0;
        }
    const PopularityModel again = fitPopularityModel(changed, 1800);
    EXPECT_EQ(again.coefficients, fitted.coefficients);
    EXPECT_EQ(again.machineShare, fitted.machineShare);

    // A change inside the fitted rounds does move the fit.
    DrawTable inside = realHistory();
    inside[1700].tierWinners[3] *= 3;
    EXPECT_NE(fitPopularityModel(inside, 1800).coefficients, fitted.coefficients);
}

TEST(PopularityModel, popularityAveragesOneOverTheCombinations) {
    const PopularityModel model = fitPopularityModel(realHistory());
    ASSERT_EQ(model.fittedThrough, 2085);
    EXPECT_EQ(model.targetRound, 2086);
    std::mt19937 engine(3);
    std::vector<int32_t> numbers(43);
    std::iota(numbers.begin(), numbers.end(), 1);
    double sum = 0.0;
    constexpr int kSample = 20000;
    for (int s = 0; s < kSample; ++s) {
        std::shuffle(numbers.begin(), numbers.end(), engine);
        Pick c{};
        std::copy_n(numbers.begin(), 6, c.begin());
        std::sort(c.begin(), c.end());
        sum += ticketPopularity(model, c);
    }
    EXPECT_NEAR(sum / kSample, 1.0, 0.03);
    // A pair pattern no draw showed (runs in the thirties) counts as the least crowded drawn one.
    ASSERT_LT(model.patternFloor, model.patternCeiling);
    const Pick run{30, 31, 32, 33, 35, 36};
    ASSERT_EQ(wholePatternLog(model, run), 0.0);
    double own = 0.0, pairs = 0.0;
    for (size_t a = 0; a < 6; ++a) {
        own += model.numberLog[static_cast<size_t>(run[a])];
        for (size_t b = a + 1; b < 6; ++b)
            pairs += model.pairLog[static_cast<size_t>(run[a] * 44 + run[b])];
    }
    ASSERT_LT(pairs, model.patternFloor);
    EXPECT_DOUBLE_EQ(ticketPopularity(model, run),
                     model.machineShare +
                         (1.0 - model.machineShare) * std::exp(own + model.patternFloor + model.sizeOffset[6]));
    // Players crowd the low numbers (birthdays, months) and shun the top of the sheet.
    EXPECT_GT(ticketPopularity(model, {3, 7, 12, 15, 21, 27}), 1.2);
    EXPECT_LT(ticketPopularity(model, {32, 35, 38, 40, 42, 43}), 0.8);
}

// A history where every player picks uniformly: the winners follow the sales alone. Whatever the model finds
// there is noise, and it must not predict later rounds better than uniform play does.
DrawTable uniformHistory(int rounds, uint32_t seed) {
    return testing::playedHistory(rounds, seed);
}

TEST(PopularityModel, findsNothingToPredictWhenPlayersPickUniformly) {
    const DrawTable table = uniformHistory(700, 11);
    const PopularityValidation validation = validatePopularityModel(table, 500);
    EXPECT_EQ(validation.heldOutRounds, 200);
    for (const TierAccuracy& tier : validation.model) {
        EXPECT_EQ(tier.rounds, 200);
        EXPECT_LT(tier.r2, 0.05);
    }
    const PopularityModel model = fitPopularityModel(table, 500);
    ASSERT_FALSE(model.coefficients.empty());
    for (const Pick& c : {Pick{1, 2, 4, 7, 9, 13}, Pick{3, 7, 12, 15, 21, 27}, Pick{32, 35, 38, 40, 42, 43}})
        EXPECT_NEAR(ticketPopularity(model, c), 1.0, 0.25) << c[0];
    // Six in a row: no drawn six shows how many hold it, so the published counts' prior stands, whatever the
    // draws.
    EXPECT_GT(ticketPopularity(model, {1, 2, 3, 4, 5, 6}), 100.0);
}

double patternPopularity(const PopularityModel& model, WholePattern p) {
    const size_t i = static_cast<size_t>(p);
    return model.machineShare + (1.0 - model.machineShare) * std::exp(model.patternLog[i]);
}

// The whole patterns on the real history: the famous shapes far above an ordinary ticket at their priors (no
// drawn six had them), all-birthday sixes fitted on the rounds that had one; none of them proposed.
TEST(PopularityModel, ratesWholePatternsAtTheirPriorWhereNoDrawShowsThem) {
    const PopularityModel model = fitPopularityModel(realHistory());
    const Pick ordinary{3, 11, 19, 26, 34, 40};
    ASSERT_NEAR(ticketPopularity(model, ordinary), 1.0, 0.3);
    ASSERT_TRUE(withinSupport(model, ordinary));
    for (const Pick& famous : {Pick{1, 2, 3, 4, 5, 6}, Pick{38, 39, 40, 41, 42, 43}, Pick{1, 8, 15, 22, 29, 36},
                               Pick{7, 14, 21, 28, 35, 42}}) {
        EXPECT_GT(ticketPopularity(model, famous), 100.0 * ticketPopularity(model, ordinary)) << famous[0];
        EXPECT_FALSE(withinSupport(model, famous)) << famous[0];
    }
    for (WholePattern p : {WholePattern::FullRun, WholePattern::Multiples, WholePattern::SlipLine,
                           WholePattern::LastSix, WholePattern::PastSix}) {
        const size_t i = static_cast<size_t>(p);
        EXPECT_EQ(model.patternSupport[i], 0) << i;
        EXPECT_EQ(model.patternLog[i], model.patternPriorLog[i]) << i;
    }
    EXPECT_NEAR(patternPopularity(model, WholePattern::FullRun), 1000.0, 1e-6);
    // Last round's six, as players copy it.
    Pick last{};
    std::copy_n(realHistory().back().numbers.begin(), 6, last.begin());
    EXPECT_GT(ticketPopularity(model, last), 10.0);
    // One six in eight is all birthdays: about 250 rounds speak for that term.
    const size_t birthdays = static_cast<size_t>(WholePattern::AllBirthdays);
    EXPECT_GT(model.patternSupport[birthdays], 200);
    EXPECT_NE(model.patternLog[birthdays], model.patternPriorLog[birthdays]);
    // Nearly every drawn six of the fitted rounds lies within the support (the rating's central 95 %), taken
    // before players could copy it.
    PopularityModel blank = model;
    blank.patternContext = {};
    int inside = 0;
    for (const DrawRecord& d : realHistory()) {
        Pick six{};
        std::copy_n(d.numbers.begin(), 6, six.begin());
        inside += withinSupport(blank, six);
    }
    EXPECT_GT(inside, static_cast<int>(realHistory().size()) * 85 / 100);
}

// Where the 1等 winners can speak the term follows them: all-birthday sixes drew four times uniform play's
// 1等 winners in one history and exactly uniform play's in the other.
TEST(PopularityModel, fitsAWholePatternWhereTheFirstPrizeWinnersSpeak) {
    const struct {
        double factor;
        double low, high;
    } cases[] = {{4.0, 2.5, 6.0}, {1.0, 0.6, 1.6}};
    for (const auto& c : cases) {
        const DrawTable table = testing::playedHistory(1500, 17, 0.0, c.factor);
        const PopularityModel model = fitPopularityModel(table);
        ASSERT_FALSE(model.coefficients.empty());
        EXPECT_GT(model.patternSupport[static_cast<size_t>(WholePattern::AllBirthdays)], 100);
        const double fitted = patternPopularity(model, WholePattern::AllBirthdays);
        EXPECT_GT(fitted, c.low) << c.factor;
        EXPECT_LT(fitted, c.high) << c.factor;
    }
}

TEST(PopularityValidation, predictsTheRealRoundsAfterTheCutBetterThanTheYardstick) {
    const PopularityValidation v = validatePopularityModel(realHistory(), 1800);
    EXPECT_EQ(v.cutRound, 1800);
    EXPECT_EQ(v.heldOutRounds, 285);
    for (size_t t = 0; t < 3; ++t) {
        EXPECT_EQ(v.model[t].rounds, 285);
        EXPECT_EQ(v.yardstick[t].rounds, 285) << "the same rounds";
        EXPECT_LT(v.model[t].r2Interval.low, v.model[t].r2) << "tier " << t + 3;
        EXPECT_GT(v.model[t].r2Interval.high, v.model[t].r2) << "tier " << t + 3;
    }
    // Refitted on the same target, the plain regression comes close: the model is ahead on 3等 and 4等, and
    // behind on 5等, where the numbers alone say most.
    for (size_t t = 0; t < 2; ++t) {
        EXPECT_GT(v.model[t].r2, v.yardstick[t].r2) << "tier " << t + 3;
        EXPECT_GT(v.model[t].spearman, v.yardstick[t].spearman) << "tier " << t + 3;
    }
    EXPECT_GT(v.yardstick[2].r2, v.model[2].r2);
    EXPECT_GE(v.model[1].r2, 0.6); // 4等
    EXPECT_GE(v.model[2].r2, 0.6); // 5等
    EXPECT_EQ(v.resamples, 1000);
    // 1等/2等 winners are better told by the model's rate than by uniform play's on these rounds.
    EXPECT_EQ(v.wholeTickets.rounds, 285);
    EXPECT_GT(v.wholeTickets.both.interval.low, 0.0);
    ASSERT_EQ(v.blocks.size(), 3u);
    EXPECT_EQ(v.blocks.front().firstRound, 1801);
    EXPECT_EQ(v.blocks.back().lastRound, 2085);
    int32_t rounds = 0;
    for (const ValidationBlock& b : v.blocks)
        rounds += b.model[1].rounds;
    EXPECT_EQ(rounds, 285);
}

} // namespace
} // namespace sorabito

namespace sorabito {
namespace {

// The validation scores the prediction the expected payout uses, pattern clamp and all: for every held-out
// round it equals the deployed model's, readied for that round, on the drawn six.
TEST(PopularityValidation, scoresTheVeryPredictionTheExpectedPayoutUses) {
    const DrawTable& table = realHistory();
    const PopularityValidation v = validatePopularityModel(table, 1800);
    ASSERT_EQ(v.rounds.size(), 285u);
    PopularityModel deployed = fitPopularityModel(table, 1800);
    const size_t stride = static_cast<size_t>(deployed.maxNumber + 1);
    int clamped = 0;
    for (const HeldOutRound& r : v.rounds) {
        const DrawRecord& draw = table[static_cast<size_t>(r.round - table.front().round)];
        ASSERT_EQ(draw.round, r.round);
        Pick drawn{};
        std::copy_n(draw.numbers.begin(), 6, drawn.begin());
        std::sort(drawn.begin(), drawn.end());
        focusPopularityModel(deployed, table, r.round);
        const std::array<double, 3> ratios = predictedWinnerRatios(deployed, drawn);
        for (size_t t = 0; t < 3; ++t)
            EXPECT_NEAR(r.predictedLogRatio[t], std::log(ratios[t]), 1e-12) << r.round;
        double pairs = 0.0;
        for (size_t a = 0; a < 6; ++a)
            for (size_t b = a + 1; b < 6; ++b)
                pairs += deployed.pairLog[static_cast<size_t>(drawn[a]) * stride + static_cast<size_t>(drawn[b])];
        clamped += pairs != deployed.clampPattern(pairs);
    }
    // Rounds whose pattern lies outside what the fitted draws showed, where an unclamped prediction differs.
    EXPECT_GT(clamped, 0);
}

// The yardstick is fitted to the model's own target on the same rounds: where the players' taste is a plain
// feature (more tickets on the numbers up to 31) both recover it; under uniform play neither finds anything.
TEST(PopularityValidation, yardstickOnTheSameTargetRecoversAPlainTasteAndNothingUnderUniformPlay) {
    struct Case {
        double lowTilt;
        double atLeast, below; // bounds on every tier's held-out R², model and yardstick alike
    };
    // Under uniform play the target's variance is Poisson noise alone (5等: a few thousandths), so any offset of
    // level puts R² below 0: only its ceiling says "nothing found".
    const double anything = -std::numeric_limits<double>::infinity();
    for (const Case& c : {Case{0.0, anything, 0.05}, Case{0.15, 0.5, 1.0}}) {
        const PopularityValidation v = validatePopularityModel(testing::playedHistory(700, 21, c.lowTilt), 500);
        ASSERT_EQ(v.heldOutRounds, 200) << c.lowTilt;
        for (size_t t = 0; t < 3; ++t) {
            EXPECT_EQ(v.yardstick[t].rounds, 200);
            for (double r2 : {v.model[t].r2, v.yardstick[t].r2}) {
                EXPECT_GT(r2, c.atLeast) << "tilt " << c.lowTilt << " tier " << t + 3;
                EXPECT_LT(r2, c.below) << "tilt " << c.lowTilt << " tier " << t + 3;
            }
        }
    }
}

} // namespace
} // namespace sorabito

namespace sorabito {
namespace {

// The fixed sample is the one std::uniform_int_distribution draws with the same engine and seed.
TEST(PopularityModel, combinationSampleIsTheStandardDistributionsDraw) {
    for (int32_t top : {20, 43}) {
        std::mt19937 engine(20001005u);
        std::uniform_int_distribution<int32_t> pick(1, top);
        const std::vector<SamplePick>& sample = combinationSample(top);
        ASSERT_EQ(sample.size(), 60000u);
        for (const SamplePick& s : sample) {
            const Pick c = pickOfSample(s);
            std::vector<int32_t> drawn;
            while (drawn.size() < 6) {
                const int32_t n = pick(engine);
                if (std::find(drawn.begin(), drawn.end(), n) == drawn.end())
                    drawn.push_back(n);
            }
            std::sort(drawn.begin(), drawn.end());
            ASSERT_TRUE(std::equal(drawn.begin(), drawn.end(), c.begin())) << top;
        }
    }
}

} // namespace
} // namespace sorabito
