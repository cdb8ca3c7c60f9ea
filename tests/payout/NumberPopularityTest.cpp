#include "payout/NumberPopularity.h"

#include "RealHistory.h"
#include "SmallGame.h"

#include <gtest/gtest.h>

#include <numeric>

namespace sorabito {
namespace {

using testing::allPicks;
using testing::smallGamePopularity;

// Brute force on the small game: the popularity summed over the combinations holding each number, against an
// even spread of the summed popularity of all of them.
std::vector<double> bruteForce(const PopularityModel& model) {
    std::vector<double> held(static_cast<size_t>(model.maxNumber) + 1, 0.0);
    double total = 0.0;
    for (const Pick& c : allPicks(model.maxNumber)) {
        const double p = ticketPopularity(model, c);
        total += p;
        for (int32_t n : c)
            held[static_cast<size_t>(n)] += p;
    }
    for (double& h : held)
        h /= total * 6.0 / model.maxNumber;
    return held;
}

TEST(NumberPopularity, equalsTheMeanPopularityOfTheCombinationsHoldingEachNumber) {
    PopularityModel clamped = smallGamePopularity(0.4);
    // Hold the pair part within a band, as a fitted model does: combinations with many runs or shared last
    // digits sit at the ceiling, not above it.
    clamped.patternFloor = 0.0;
    clamped.patternCeiling = 0.8;
    for (const PopularityModel& model : {smallGamePopularity(0.0), smallGamePopularity(-0.3), clamped}) {
        const std::vector<double> found = numberPopularity(model);
        const std::vector<double> expected = bruteForce(model);
        ASSERT_EQ(found.size(), 21u);
        EXPECT_EQ(found[0], 0.0);
        for (size_t n = 1; n <= 20; ++n)
            EXPECT_NEAR(found[n], expected[n], 1e-9) << "number " << n;
        // Each ticket holds six numbers: the figures average to 1 over the numbers.
        EXPECT_NEAR(std::accumulate(found.begin() + 1, found.end(), 0.0) / 20.0, 1.0, 1e-9);
    }
}

TEST(NumberPopularity, followsThePreferenceOfEachNumber) {
    // Players who like 5 and shun 17, nothing else: 5 is held more than an average number, 17 less, the rest
    // evenly between.
    PopularityModel model;
    model.maxNumber = 20;
    model.machineShare = 0.2;
    model.coefficients = {1.0};
    model.pairLog.assign(21 * 21, 0.0);
    model.numberLog[5] = 0.5;
    model.numberLog[17] = -0.5;
    const std::vector<double> found = numberPopularity(model);
    EXPECT_GT(found[5], 1.05);
    EXPECT_LT(found[17], 0.95);
    for (size_t n = 1; n <= 20; ++n) {
        if (n != 5 && n != 17) {
            EXPECT_NEAR(found[n], found[1], 1e-9) << n;
        }
    }
    // Machine-picked tickets pull every number towards 1: with all of them machine-picked it is exactly 1.
    model.machineShare = 1.0;
    const std::vector<double> machine = numberPopularity(model);
    for (size_t n = 1; n <= 20; ++n)
        EXPECT_NEAR(machine[n], 1.0, 1e-12) << n;
}

TEST(NumberPopularity, isEvenForAModelThatWasNotFitted) {
    for (const PopularityModel& model :
         {PopularityModel{}, fitPopularityModel(testing::jumpingPrizeHistory()), fitPopularityModel(DrawTable{})}) {
        const std::vector<double> found = numberPopularity(model);
        ASSERT_EQ(found.size(), 44u);
        EXPECT_EQ(found[0], 0.0);
        for (size_t n = 1; n < found.size(); ++n)
            EXPECT_EQ(found[n], 1.0) << n;
    }
}

} // namespace
} // namespace sorabito
