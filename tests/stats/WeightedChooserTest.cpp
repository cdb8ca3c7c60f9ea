#include "stats/WeightedChooser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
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

TEST(WeightedChooserTest, ADrawChoosesAsItsUniformNumberDoes) {
    // Skewed weights put boundaries inside cells; the draws run over every cell's edges and a sample between.
    const std::vector<std::vector<double>> tables = {
        {1.0, 8.0, 10.0}, {1e-9, 1.0}, {5.0}, [] {
            std::vector<double> sums;
            double running = 0.0;
            for (int n = 1; n <= 43; ++n)
                sums.push_back(running += 1.0 + (n % 7 == 0 ? 6.0 : n % 3 == 0 ? 0.37 : 0.0));
            return sums;
        }()};
    std::mt19937 engine(3);
    for (const auto& sums : tables) {
        const WeightedChooser chooser(sums);
        std::vector<uint32_t> draws = {0u, 0xFFFFFFFFu};
        for (uint32_t cell = 0; cell < 4096; ++cell)
            for (uint32_t offset : {0u, 1u, 0xFFFFEu, 0xFFFFFu})
                draws.push_back((cell << 20) | offset);
        for (int i = 0; i < 200000; ++i)
            draws.push_back(static_cast<uint32_t>(engine()));
        for (uint32_t draw : draws)
            ASSERT_EQ(chooser.chooseDraw(draw), chooser.choose(static_cast<double>(draw) / 4294967296.0))
                << sums.size() << " " << draw;
    }
}

} // namespace
} // namespace sorabito
