#include "stats/WeightedChooser.h"

#include <gtest/gtest.h>

#include <vector>

namespace sorabito {
namespace {

TEST(WeightedChooserTest, FirstRunningSumNotBelowTheTarget) {
    const WeightedChooser chooser({1.0, 8.0, 10.0}); // weights 1, 7, 2
    const std::pair<double, size_t> cases[] = {
        {0.0, 0}, {0.05, 0}, {0.1, 0}, {0.1001, 1}, {0.5, 1}, {0.8, 1}, {0.8001, 2}, {0.9999999, 2},
    };
    for (auto [u, position] : cases)
        EXPECT_EQ(chooser.choose(u), position) << u;
}

TEST(WeightedChooserTest, SharesFollowTheWeights) {
    // Weights 1..43 in order: over an even grid of u, each position is chosen in proportion to its weight.
    std::vector<double> sums;
    double running = 0.0;
    for (int w = 1; w <= 43; ++w)
        sums.push_back(running += w);
    const WeightedChooser chooser(sums);
    std::vector<int> hits(sums.size(), 0);
    const int steps = 946 * 100; // total weight 946
    for (int i = 0; i < steps; ++i)
        ++hits[chooser.choose((i + 0.5) / steps)];
    for (size_t p = 0; p < hits.size(); ++p)
        EXPECT_EQ(hits[p], 100 * static_cast<int>(p + 1)) << p;
}

} // namespace
} // namespace sorabito
