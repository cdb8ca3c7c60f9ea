#include "evidence/MatchStatistics.h"
#include "evidence/RandomPlayOdds.h"
#include "history/HistoryMatching.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace sorabito {
namespace {

TEST(RandomPlayOdds, matchTheCountOfEveryTicketAgainstOneDraw) {
    // Every one of the C(43, 6) tickets against the draw 1..6 with bonus 7.
    std::array<int64_t, 6> tierTickets{};
    int64_t tickets = 0;
    double matchSum = 0.0;
    for (int a = 1; a <= 38; ++a)
        for (int b = a + 1; b <= 39; ++b)
            for (int c = b + 1; c <= 40; ++c)
                for (int d = c + 1; d <= 41; ++d)
                    for (int e = d + 1; e <= 42; ++e)
                        for (int f = e + 1; f <= 43; ++f) {
                            const int main = (a <= 6) + (b <= 6) + (c <= 6) + (d <= 6) + (e <= 6) + (f <= 6);
                            const bool bonus = a == 7 || b == 7 || c == 7 || d == 7 || e == 7 || f == 7;
                            ++tierTickets[static_cast<size_t>(prizeTier(main, bonus))];
                            ++tickets;
                            matchSum += main;
                        }
    const RandomPlayOdds odds = randomPlayOdds();
    EXPECT_EQ(odds.combinations, tickets);
    EXPECT_EQ(odds.combinations, 6096454);
    const std::array<int64_t, 5> ways{1, 6, 216, 9990, 155400};
    for (size_t t = 0; t < 5; ++t) {
        EXPECT_EQ(odds.ways[t], tierTickets[t + 1]) << t + 1;
        EXPECT_EQ(odds.ways[t], ways[t]) << t + 1;
    }
    EXPECT_DOUBLE_EQ(odds.meanMatches, matchSum / static_cast<double>(tickets));
    EXPECT_NEAR(odds.meanMatches, 36.0 / 43.0, 1e-12);
    // The odds as they are published: 1 in 6,096,454, 1,016,076, 28,224, 610 and about 39.2.
    const std::array<double, 5> published{6096454, 1016076, 28224, 610, 39.2};
    for (size_t t = 0; t < 5; ++t)
        EXPECT_NEAR(odds.oneInN[t], published[t], t < 4 ? 0.5 : 0.05) << t + 1;
    // Hypergeometric variance: n K (N - K) (N - n) / (N^2 (N - 1)) with N 43, K = n = 6.
    EXPECT_NEAR(odds.matchVariance, 6.0 * 6 * 37 * 37 / (43.0 * 43 * 42), 1e-12);
}

TEST(MatchStatistics, studentTailsAgreeWithClosedFormsAndTables) {
    const struct {
        double t;
        double degrees;
        double p;
        double tolerance;
    } cases[] = {
        {1.0, 1.0, 0.5, 1e-12},                         // Cauchy
        {2.0, 2.0, 1.0 - 2.0 / std::sqrt(6.0), 1e-12},  // closed form for two degrees
        {-2.0, 2.0, 1.0 - 2.0 / std::sqrt(6.0), 1e-12}, // both tails
        {2.228138851986, 10.0, 0.05, 1e-9},             // table value
        {2.776445105198, 4.0, 0.05, 1e-9},              // table value
        {1.959963984540, 1e9, 0.05, 1e-7},              // the normal limit
        {0.0, 7.0, 1.0, 1e-12},
        {40.0, 30.0, 0.0, 1e-20},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(studentTwoSidedP(c.t, c.degrees), c.p, c.tolerance) << c.t << " " << c.degrees;
}

SampleMoments sampleOf(std::initializer_list<double> values) {
    SampleMoments sample;
    for (double v : values)
        sample.add(v);
    return sample;
}

TEST(MatchStatistics, welchTestAndIntervalOfSmallSamples) {
    const SampleMoments a = sampleOf({1, 2, 3, 4, 5});
    const SampleMoments b = sampleOf({2, 4, 6, 8, 10});
    EXPECT_DOUBLE_EQ(a.mean(), 3.0);
    EXPECT_DOUBLE_EQ(a.variance(), 2.5);
    EXPECT_DOUBLE_EQ(b.variance(), 10.0);
    // t = -3 / sqrt(0.5 + 2), degrees = 2.5^2 / (0.5^2 / 4 + 2^2 / 4).
    const double t = -3.0 / std::sqrt(2.5);
    const double degrees = 6.25 / (0.0625 + 1.0);
    EXPECT_DOUBLE_EQ(welchTwoSidedP(a, b), studentTwoSidedP(t, degrees));
    EXPECT_DOUBLE_EQ(welchTwoSidedP(a, b), welchTwoSidedP(b, a));
    EXPECT_NEAR(welchTwoSidedP(a, b), 0.1075, 1e-4); // R: t.test(1:5, c(2, 4, 6, 8, 10))
    EXPECT_DOUBLE_EQ(welchTwoSidedP(a, a), 1.0);
    EXPECT_DOUBLE_EQ(welchTwoSidedP(sampleOf({2, 2}), sampleOf({2, 2, 2})), 1.0);
    EXPECT_DOUBLE_EQ(welchTwoSidedP(sampleOf({2, 2}), sampleOf({3, 3})), 0.0);
    EXPECT_DOUBLE_EQ(welchTwoSidedP(sampleOf({2}), b), 1.0);

    const MeanInterval interval = meanInterval95(a);
    EXPECT_DOUBLE_EQ(interval.mean, 3.0);
    EXPECT_NEAR(interval.high - interval.mean, 1.959964 * std::sqrt(2.5 / 5), 1e-6);
    EXPECT_NEAR(interval.mean - interval.low, interval.high - interval.mean, 1e-12);
}

} // namespace
} // namespace sorabito
