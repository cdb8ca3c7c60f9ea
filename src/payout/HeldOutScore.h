#pragma once

#include "payout/PayoutTypes.h"

#include <cstdint>
#include <vector>

namespace sorabito {

inline constexpr int kResamples = 1000;
inline constexpr uint32_t kResampleSeed = 20240601u;

// Resamples of a set of held-out rounds drawn with replacement (the round is the unit of independence), each
// held as how often it draws every round. A fixed seed keeps every interval reproducible.
class RoundResamples {
public:
    explicit RoundResamples(size_t rounds, int resamples = kResamples, uint32_t seed = kResampleSeed);
    size_t rounds() const { return rounds_; }
    int count() const { return count_; }
    const uint16_t* weights(int resample) const { return &weights_[static_cast<size_t>(resample) * rounds_]; }

private:
    size_t rounds_ = 0;
    int count_ = 0;
    std::vector<uint16_t> weights_;
};

// The central 95 % of a statistic's resampled values.
Interval percentileInterval(std::vector<double> values);

// Scores one tier on held-out rounds: the centred R² and squared correlation of the actual and predicted
// log(actual / uniform-play winners), and the rank correlation of the actual and predicted prizes; with
// resamples of the same rounds, the 95 % intervals of R² and the rank correlation.
TierAccuracy scoreTier(const std::vector<double>& actual, const std::vector<double>& predicted,
                       const std::vector<double>& actualPrize, const std::vector<double>& predictedPrize,
                       const RoundResamples* resamples = nullptr);

// The mean of a per-round figure with its 95 % interval over the resamples.
MeanWithInterval meanOverRounds(const std::vector<double>& values, const RoundResamples& resamples);

} // namespace sorabito
