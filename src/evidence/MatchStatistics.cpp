#include "evidence/MatchStatistics.h"

#include <algorithm>
#include <cmath>

namespace sorabito {

namespace {

constexpr double kNormal975 = 1.959963984540054;

// Continued fraction of the regularised incomplete beta function (modified Lentz), good for x < (a+1)/(a+b+2).
double betaFraction(double a, double b, double x) {
    constexpr double kTiny = 1e-300;
    constexpr double kEpsilon = 1e-15;
    double c = 1.0;
    double d = 1.0 - (a + b) * x / (a + 1.0);
    d = 1.0 / (std::fabs(d) < kTiny ? kTiny : d);
    double h = d;
    for (int m = 1; m <= 500; ++m) {
        const double m2 = 2.0 * m;
        for (int half = 0; half < 2; ++half) {
            const double coefficient = half == 0 ? m * (b - m) * x / ((a + m2 - 1.0) * (a + m2))
                                                 : -(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1.0));
            d = 1.0 + coefficient * d;
            d = 1.0 / (std::fabs(d) < kTiny ? kTiny : d);
            c = 1.0 + coefficient / c;
            c = std::fabs(c) < kTiny ? kTiny : c;
            h *= d * c;
            if (half == 1 && std::fabs(d * c - 1.0) < kEpsilon)
                return h;
        }
    }
    return h;
}

// I_x(a, b), the regularised incomplete beta function.
double incompleteBeta(double a, double b, double x) {
    if (x <= 0.0)
        return 0.0;
    if (x >= 1.0)
        return 1.0;
    const double logFront = std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x);
    const double front = std::exp(logFront);
    if (x < (a + 1.0) / (a + b + 2.0))
        return front * betaFraction(a, b, x) / a;
    return 1.0 - front * betaFraction(b, a, 1.0 - x) / b;
}

} // namespace

void SampleMoments::add(double value) {
    ++count_;
    const double delta = value - mean_;
    mean_ += delta / static_cast<double>(count_);
    squares_ += delta * (value - mean_);
}

MeanInterval meanInterval95(const SampleMoments& sample) {
    const double half =
        sample.count() > 0 ? kNormal975 * std::sqrt(sample.variance() / static_cast<double>(sample.count())) : 0.0;
    return {sample.mean(), sample.mean() - half, sample.mean() + half};
}

double studentTwoSidedP(double t, double degrees) {
    if (!std::isfinite(t))
        return 0.0;
    return std::clamp(incompleteBeta(degrees / 2.0, 0.5, degrees / (degrees + t * t)), 0.0, 1.0);
}

double welchTwoSidedP(const SampleMoments& a, const SampleMoments& b) {
    if (a.count() < 2 || b.count() < 2)
        return 1.0;
    const double va = a.variance() / static_cast<double>(a.count());
    const double vb = b.variance() / static_cast<double>(b.count());
    const double spread = va + vb;
    if (spread <= 0.0)
        return a.mean() == b.mean() ? 1.0 : 0.0;
    const double t = (a.mean() - b.mean()) / std::sqrt(spread);
    const double degrees =
        spread * spread / (va * va / static_cast<double>(a.count() - 1) + vb * vb / static_cast<double>(b.count() - 1));
    return studentTwoSidedP(t, degrees);
}

} // namespace sorabito
