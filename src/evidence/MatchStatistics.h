#pragma once

#include <cstdint>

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

// Mean with its 95 % interval by the normal approximation (mean +- 1.96 standard errors); the samples here
// hold hundreds of tickets or more.
struct MeanInterval {
    double mean = 0.0;
    double low = 0.0;
    double high = 0.0;
};
MeanInterval meanInterval95(const SampleMoments& sample);

// Two-sided p-value of Welch's t-test that two samples have the same mean (unequal variances, degrees of
// freedom by Welch-Satterthwaite, p from Student's t distribution). 1 when either sample has fewer than two
// values; with both variances 0 it is 1 for equal means and 0 otherwise.
double welchTwoSidedP(const SampleMoments& a, const SampleMoments& b);

// P(|T| >= |t|) for Student's t with `degrees` degrees of freedom (degrees > 0).
double studentTwoSidedP(double t, double degrees);

} // namespace sorabito
