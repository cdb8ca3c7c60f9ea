#pragma once

#include "data/GameSpec.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace sorabito {

// Running mean and variance of a sample (Welford), so a long run adds one value at a time.
class SampleMoments {
public:
    void add(double value);
    int64_t count() const { return count_; }
    double mean() const { return mean_; }
    // Sample variance (divided by count - 1); 0 below two values.
    double variance() const { return count_ > 1 ? squares_ / static_cast<double>(count_ - 1) : 0.0; }

private:
    int64_t count_ = 0;
    double mean_ = 0.0;
    double squares_ = 0.0;
};

// Variance of the total main matches of a round's tickets when the draw is uniform: the tickets of one round
// face the same draw and share numbers, so their matches are not independent. With c(n) the tickets holding
// number n, the total is the sum of c(n) over the drawn numbers, and its variance follows from the inclusion
// probabilities of one number and of two. A number given twice in a ticket counts once, as in judging.
double roundMatchVariance(std::span<const std::array<int32_t, kNumberSlots>> tickets,
                          const GameSpec& spec = gameSpec());

// Mean matches per ticket over rounds, tested against the expectation of any ticket with the round as the unit:
// each round adds its tickets, its total matches and the exact variance of that total. Rounds are independent
// (each round's tickets are fixed before its draw), so the sum of the totals is close to normal.
class RoundUnitMatches {
public:
    void addRound(int64_t tickets, int64_t matches, double variance);
    int64_t tickets() const { return tickets_; }
    int64_t rounds() const { return rounds_; }
    double mean() const;
    // 95 % interval of the mean matches per ticket: mean +- 1.96 standard errors of the per-round totals.
    double low() const;
    double high() const;
    // Two-sided p-value that the mean is `expectedPerTicket` (36/43 for a uniform draw); 1 without tickets.
    double pValue(double expectedPerTicket) const;

private:
    double halfWidth() const;
    int64_t rounds_ = 0;
    int64_t tickets_ = 0;
    int64_t matches_ = 0;
    double variance_ = 0.0;
};

// The exact distribution of the total main matches of a round's tickets when the draw is uniform: entry s is the
// chance that the tickets match s numbers in all. The total is the sum of c(n) over the drawn numbers (c(n) the
// tickets holding n), counted over every draw number by number. A number given twice in a ticket counts once.
std::vector<double> roundMatchDistribution(std::span<const std::array<int32_t, kNumberSlots>> tickets,
                                           const GameSpec& spec = gameSpec());

// The exact test of the total main matches over rounds: rounds are independent (each round's tickets are fixed
// before its draw), so the distribution of the total under uniform draws is the convolution of the rounds' own.
// The round is the unit; the tickets of a round are not independent and are not treated as such.
class ExactMatchTotal {
public:
    void addRound(std::span<const std::array<int32_t, kNumberSlots>> tickets, int64_t matches,
                  const GameSpec& spec = gameSpec());
    // The chance of each total from lowest() on; chance too small to count (below 1e-40 at either end, which no
    // shown figure can tell from 0) is dropped from the list and kept in the tails.
    const std::vector<double>& distribution() const { return mass_; }
    int64_t lowest() const { return offset_; }
    int64_t observed() const { return observed_; }
    // P(total <= t) and P(total >= t).
    double lowerTail(int64_t total) const;
    double upperTail(int64_t total) const;
    // Two-sided: twice the smaller tail, at most 1. Under uniform draws P(p <= a) <= a for every level a, each
    // side holding at most a / 2. 1 before any round.
    double pValueOf(int64_t total) const;
    double pValue() const { return pValueOf(observed_); }

private:
    std::vector<double> mass_{1.0};
    int64_t offset_ = 0;
    int64_t observed_ = 0;
    double droppedLow_ = 0.0;
    double droppedHigh_ = 0.0;
};

// P(|Z| >= |z|) for a standard normal Z.
double normalTwoSidedP(double z);

// Holm's step-down adjustment of p-values tested together, in the order given: the family-wise chance of any
// false "not chance" stays at the level, whichever of them are true.
std::vector<double> holmAdjusted(std::span<const double> pValues);

} // namespace sorabito
