#pragma once

#include "payout/ExpectedPayout.h"

#include <array>
#include <cmath>

namespace sorabito::payout {

// E[min(cap, pool / (1 + X))] for X ~ Poisson(lambda): the prize of one of 1 + X winners sharing a pool.
inline double sharedPrize(double pool, double lambda, double cap) {
    if (pool <= 0.0)
        return 0.0;
    // Beyond 40 expected others a pool is all but surely shared: e^-40 is below double precision of 1.
    if (lambda > 40.0 && (cap <= 0.0 || pool <= cap))
        return pool / lambda;
    double mean = lambda > 1e-9 ? pool * -std::expm1(-lambda) / lambda : pool * (1.0 - lambda / 2.0);
    if (cap <= 0.0 || pool <= cap)
        return mean;
    // The first few counts would pay more than the cap: they pay the cap.
    double pmf = std::exp(-lambda);
    for (int x = 0; pool / (1.0 + x) > cap && x < 1000; ++x) {
        mean += (cap - pool / (1.0 + x)) * pmf;
        pmf *= lambda / (x + 1.0);
    }
    return mean;
}

// A ticket's valuation depends on its numbers only through two sums of the popularity's log weights: over its
// numbers (a) and over its pairs (b). The kernel holds everything else, computed once per model.
struct PayoutKernel {
    double machine = 0.0;
    bool fitted = false;
    double offset6 = 0.0;
    // log ratio of tier winners for subset size j (5 and 4): constant + slopeA * a + slopeB * b.
    std::array<double, 7> constant{}, slopeA{}, slopeB{};
    std::array<double, 5> others{}; // expected winners of tiers 2..5 under uniform play (index tier - 1)
    std::array<double, 5> pool{}, probability{};
    double firstPerPopularity = 0.0; // expected other holders of the same combination per unit of popularity
    double cap = 0.0;
    std::array<double, 7> spread{}; // half the variance of the log ratio: what a prize gains from the spread
    std::array<double, 7> scaleSharing{};
    double scale6 = 0.0;
    // 2等's other winners hold the bonus number, which is one of the ticket's: they are the ticket with one of
    // its numbers swapped for an other, at popularity machine + secondScale * exp(secondSlopeA a + secondSlopeB b).
    double secondSlopeA = 0.0, secondSlopeB = 0.0, secondScale = 0.0;

    explicit PayoutKernel(const PayoutModel& model) {
        const PopularityModel& p = model.popularity;
        machine = p.machineShare;
        fitted = !p.coefficients.empty();
        offset6 = p.sizeOffset[6];
        const double rest = p.maxNumber - 6.0;
        for (int j = 3; j <= 5; ++j) {
            const double n = j / 6.0, q = j * (j - 1.0) / 30.0;
            // Draw = j of the ticket's numbers and 6 - j others, each at its mean.
            slopeA[static_cast<size_t>(j)] = n * (n - (6.0 - j) / rest);
            slopeB[static_cast<size_t>(j)] = q * q;
            constant[static_cast<size_t>(j)] = p.sizeOffset[static_cast<size_t>(j)] +
                                               n * (6.0 - j) * model.sumNumberLog / rest +
                                               q * (j * (6.0 - j) + (6.0 - j) * (5.0 - j) / 2.0) * model.meanPairLog;
        }
        for (size_t t = 0; t < 5; ++t) {
            others[t] = model.tickets * model.probability[t];
            pool[t] = model.pool[t];
            probability[t] = model.probability[t];
        }
        firstPerPopularity = model.combinations > 0.0 ? model.tickets / model.combinations : 0.0;
        cap = static_cast<double>(model.firstPrizeCap);
        for (size_t j = 3; j <= 5; ++j) {
            spread[j] = model.drawSpread[j] / 2.0;
            scaleSharing[j] = (1.0 - machine) * std::exp(constant[j] - spread[j]);
        }
        scale6 = (1.0 - machine) * std::exp(offset6);
        secondSlopeA = 5.0 / 6.0 - 1.0 / rest;
        secondSlopeB = 2.0 / 3.0;
        secondScale = (1.0 - machine) * std::exp(offset6 + model.sumNumberLog / rest + 5.0 * model.meanPairLog);
    }

    double popularity(double a, double b) const {
        return fitted ? machine + (1.0 - machine) * std::exp(a + b + offset6) : 1.0;
    }
    double ratio(int j, double a, double b) const {
        const size_t i = static_cast<size_t>(j);
        return fitted ? machine + (1.0 - machine) * std::exp(constant[i] + slopeA[i] * a + slopeB[i] * b) : 1.0;
    }
    // Expected other winners of each tier when this ticket wins it.
    // Relative winners of 2等 (the ticket itself among six) from the ticket's popularity and its swapped kin.
    double secondRatio(double pop, double f2) const {
        return fitted ? pop / 6.0 + 5.0 / 6.0 * (machine + secondScale * f2) : 1.0;
    }
    std::array<double, 5> expectedOthers(double a, double b) const {
        const double pop = popularity(a, b);
        return {firstPerPopularity * pop, others[1] * secondRatio(pop, std::exp(secondSlopeA * a + secondSlopeB * b)),
                others[2] * ratio(5, a, b), others[3] * ratio(4, a, b), others[4] * ratio(3, a, b)};
    }
    // The ratio whose reciprocal is the mean reciprocal over the draws (log-normal): what sets a winner's share.
    double sharingRatio(int j, double a, double b) const {
        const size_t i = static_cast<size_t>(j);
        return fitted ? machine + (1.0 - machine) * std::exp(constant[i] + slopeA[i] * a + slopeB[i] * b - spread[i])
                      : 1.0;
    }
    // The other winners' counts each tier's prize is shared with.
    std::array<double, 5> sharingOthers(double a, double b) const {
        const double pop = popularity(a, b);
        return {firstPerPopularity * pop, others[1] * secondRatio(pop, std::exp(secondSlopeA * a + secondSlopeB * b)),
                others[2] * sharingRatio(5, a, b), others[3] * sharingRatio(4, a, b), others[4]};
    }
    double payout(double a, double b) const {
        if (!fitted)
            return payoutFromFactors(1.0, 1.0, 1.0, 1.0);
        return payoutFromFactors(std::exp(a + b), std::exp(slopeA[5] * a + slopeB[5] * b),
                                 std::exp(slopeA[4] * a + slopeB[4] * b),
                                 std::exp(secondSlopeA * a + secondSlopeB * b));
    }
    // The same from the four exponentials: of the ticket's own log weight (f6), of the tier-3 and tier-4
    // winners' mean-draw log weights without their constants (f5, f4) and of 2等's swapped kin (f2). The search
    // builds them as products.
    double payoutFromFactors(double f6, double f5, double f4, double f2) const {
        const std::array<double, 5> tiers = tierPayoutsFromFactors(f6, f5, f4, f2);
        return tiers[0] + tiers[1] + tiers[2] + tiers[3] + tiers[4];
    }
    // Tier by tier: each tier's probability times its expected prize.
    std::array<double, 5> tierPayoutsFromFactors(double f6, double f5, double f4, double f2) const {
        double pop = 1.0, five = 1.0, four = 1.0;
        if (fitted) {
            pop = machine + scale6 * f6;
            five = machine + scaleSharing[5] * f5;
            four = machine + scaleSharing[4] * f4;
        }
        return {probability[0] * sharedPrize(pool[0], firstPerPopularity * pop, cap),
                probability[1] * sharedPrize(pool[1], others[1] * secondRatio(pop, f2), 0.0),
                probability[2] * sharedPrize(pool[2], others[2] * five, 0.0),
                probability[3] * sharedPrize(pool[3], others[3] * four, 0.0), probability[4] * pool[4]};
    }
};

} // namespace sorabito::payout
