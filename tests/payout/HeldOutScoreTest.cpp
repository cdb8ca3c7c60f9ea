#include "payout/HeldOutScore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace sorabito {
namespace {

// Worked by hand on four rounds. R² is taken about the held-out mean, so a prediction off by a constant
// explains nothing even though it is perfectly correlated; the old 1 - SSE / Σy² would have credited it
// with 83 %.
TEST(HeldOutScore, CentredR2AndSquaredCorrelationMatchTheHandComputation) {
    struct Case {
        const char* name;
        std::vector<double> actual, predicted;
        double r2, r2Correlation;
    };
    const std::vector<double> y{1.0, 2.0, 3.0, 4.0};
    const Case cases[] = {
        // SSE 1, Σ(y - 2.5)² 5, correlation 4 / √(4·5)
        {"close", y, {1.5, 1.5, 3.5, 3.5}, 0.8, 0.8},
        // SSE 5 = the whole variance; Σy² = 30 would give 1 - 5/30
        {"shifted by one", y, {2.5, 2.5, 4.5, 4.5}, 0.0, 0.8},
        // predicting the mean: no variance explained, no correlation
        {"the mean", y, {2.5, 2.5, 2.5, 2.5}, 0.0, 0.0},
        // SSE 20 against 5: worse than the mean
        {"reversed", y, {4.0, 3.0, 2.0, 1.0}, -3.0, 1.0},
    };
    for (const Case& c : cases) {
        const TierAccuracy a = scoreTier(c.actual, c.predicted, c.actual, c.predicted);
        EXPECT_NEAR(a.r2, c.r2, 1e-12) << c.name;
        EXPECT_NEAR(a.r2Correlation, c.r2Correlation, 1e-12) << c.name;
        EXPECT_EQ(a.rounds, 4) << c.name;
    }
    // Tied prizes share their mid-rank: ranks (0, 1.5, 1.5, 3) against (0, 1, 2, 3) correlate 4.5 / √(4.5·5).
    const TierAccuracy tied = scoreTier(y, y, {10.0, 20.0, 20.0, 40.0}, {1.0, 2.0, 3.0, 4.0});
    EXPECT_NEAR(tied.spearman, 4.5 / std::sqrt(22.5), 1e-12);
}

// Rounds from a known model: y = x + noise, scored with the true x as the prediction, so the R² and rank
// correlation of the whole population are known. The 95 % intervals from resampling each replication's rounds
// must cover them about 95 % of the time. With 300 replications the coverage's standard error is 1.3 points;
// three of them (±4) separate a calibrated interval from one that, say, treats the tiers as rounds or
// resamples too few rounds (coverage 80 % or below).
TEST(HeldOutScore, BootstrapIntervalsCoverTheKnownTruthAboutNinetyFivePercentOfTheTime) {
    constexpr int kReplications = 300;
    constexpr size_t kRounds = 285;
    constexpr double kNoise = 0.6;
    const double trueR2 = 1.0 - kNoise * kNoise / (1.0 + kNoise * kNoise);
    const double r = 1.0 / std::sqrt(1.0 + kNoise * kNoise);
    const double trueSpearman = 6.0 / std::numbers::pi * std::asin(r / 2.0); // of a normal pair
    std::mt19937 engine(77);
    std::normal_distribution<double> normal;
    const RoundResamples resamples(kRounds);
    ASSERT_EQ(resamples.count(), kResamples);
    int coveredR2 = 0, coveredSpearman = 0;
    for (int k = 0; k < kReplications; ++k) {
        std::vector<double> x(kRounds), y(kRounds);
        for (size_t i = 0; i < kRounds; ++i) {
            x[i] = normal(engine);
            y[i] = x[i] + kNoise * normal(engine);
        }
        const TierAccuracy a = scoreTier(y, x, y, x, &resamples);
        ASSERT_LE(a.r2Interval.low, a.r2);
        ASSERT_GE(a.r2Interval.high, a.r2);
        coveredR2 += a.r2Interval.low <= trueR2 && trueR2 <= a.r2Interval.high;
        coveredSpearman += a.spearmanInterval.low <= trueSpearman && trueSpearman <= a.spearmanInterval.high;
    }
    EXPECT_NEAR(coveredR2 / double{kReplications}, 0.95, 0.04);
    EXPECT_NEAR(coveredSpearman / double{kReplications}, 0.95, 0.04);
}

TEST(HeldOutScore, MeanOverRoundsCoversTheKnownMean) {
    constexpr int kReplications = 300;
    constexpr size_t kRounds = 285;
    std::mt19937 engine(5);
    std::exponential_distribution<double> skewed(1.0); // mean 1, skewed as per-round likelihood gains are
    const RoundResamples resamples(kRounds);
    int covered = 0;
    for (int k = 0; k < kReplications; ++k) {
        std::vector<double> v(kRounds);
        for (double& x : v)
            x = skewed(engine);
        const MeanWithInterval m = meanOverRounds(v, resamples);
        covered += m.interval.low <= 1.0 && 1.0 <= m.interval.high;
    }
    EXPECT_NEAR(covered / double{kReplications}, 0.95, 0.04);
}

} // namespace
} // namespace sorabito
