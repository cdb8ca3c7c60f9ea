#include "payout/HeldOutScore.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace sorabito {

RoundResamples::RoundResamples(size_t rounds, int resamples, uint32_t seed)
    : rounds_(rounds), count_(rounds > 0 ? resamples : 0), weights_(rounds * static_cast<size_t>(count_), 0) {
    std::mt19937 engine(seed);
    std::uniform_int_distribution<size_t> pick(0, rounds > 0 ? rounds - 1 : 0);
    for (int r = 0; r < count_; ++r) {
        uint16_t* w = &weights_[static_cast<size_t>(r) * rounds_];
        for (size_t k = 0; k < rounds_; ++k)
            ++w[pick(engine)];
    }
}

Interval percentileInterval(std::vector<double> values) {
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const double last = static_cast<double>(values.size() - 1);
    return {values[static_cast<size_t>(std::lround(0.025 * last))],
            values[static_cast<size_t>(std::lround(0.975 * last))]};
}

namespace {

// Every figure is computed with a weight per round: 1 for the rounds as they are, the draw counts for a
// resample. Ranks then come from one walk over the rounds in order, with no sort per resample.
struct Columns {
    const std::vector<double>& actual;
    const std::vector<double>& predicted;
    const std::vector<double>& actualPrize;
    const std::vector<double>& predictedPrize;
    std::vector<size_t> prizeOrder, predictedPrizeOrder;
};

std::vector<size_t> orderOf(const std::vector<double>& values) {
    std::vector<size_t> order(values.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
    return order;
}

// Mid-ranks of the weighted rounds (a round drawn twice is a tie with itself).
void weightedRanks(const std::vector<double>& values, const std::vector<size_t>& order, const uint16_t* w,
                   std::vector<double>& rank) {
    double below = 0.0;
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        double tied = w[order[i]];
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]])
            tied += w[order[++j]];
        const double mid = below + 0.5 * (tied - 1.0);
        for (size_t k = i; k <= j; ++k)
            rank[order[k]] = mid;
        below += tied;
        i = j + 1;
    }
}

double weightedCorrelation(const std::vector<double>& a, const std::vector<double>& b, const uint16_t* w) {
    double n = 0.0, sa = 0.0, sb = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        n += w[i];
        sa += w[i] * a[i];
        sb += w[i] * b[i];
    }
    if (n < 3.0)
        return 0.0;
    const double ma = sa / n, mb = sb / n;
    double sab = 0.0, saa = 0.0, sbb = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        sab += w[i] * (a[i] - ma) * (b[i] - mb);
        saa += w[i] * (a[i] - ma) * (a[i] - ma);
        sbb += w[i] * (b[i] - mb) * (b[i] - mb);
    }
    return saa > 0.0 && sbb > 0.0 ? sab / std::sqrt(saa * sbb) : 0.0;
}

double centredR2(const std::vector<double>& actual, const std::vector<double>& predicted, const uint16_t* w) {
    double n = 0.0, sum = 0.0;
    for (size_t i = 0; i < actual.size(); ++i) {
        n += w[i];
        sum += w[i] * actual[i];
    }
    if (n < 2.0)
        return 0.0;
    const double mean = sum / n;
    double residual = 0.0, total = 0.0;
    for (size_t i = 0; i < actual.size(); ++i) {
        residual += w[i] * (actual[i] - predicted[i]) * (actual[i] - predicted[i]);
        total += w[i] * (actual[i] - mean) * (actual[i] - mean);
    }
    return total > 0.0 ? 1.0 - residual / total : 0.0;
}

struct Scratch {
    std::vector<double> rankA, rankB;
};

double rankCorrelation(const Columns& c, const uint16_t* w, Scratch& s) {
    weightedRanks(c.actualPrize, c.prizeOrder, w, s.rankA);
    weightedRanks(c.predictedPrize, c.predictedPrizeOrder, w, s.rankB);
    return weightedCorrelation(s.rankA, s.rankB, w);
}

} // namespace

TierAccuracy scoreTier(const std::vector<double>& actual, const std::vector<double>& predicted,
                       const std::vector<double>& actualPrize, const std::vector<double>& predictedPrize,
                       const RoundResamples* resamples) {
    TierAccuracy accuracy;
    accuracy.rounds = static_cast<int32_t>(actual.size());
    const Columns c{actual, predicted, actualPrize, predictedPrize, orderOf(actualPrize), orderOf(predictedPrize)};
    const std::vector<uint16_t> ones(actual.size(), 1);
    Scratch s{std::vector<double>(actual.size()), std::vector<double>(actual.size())};
    accuracy.r2 = centredR2(actual, predicted, ones.data());
    const double r = weightedCorrelation(actual, predicted, ones.data());
    accuracy.r2Correlation = r * r;
    accuracy.spearman = rankCorrelation(c, ones.data(), s);
    if (!resamples || resamples->rounds() != actual.size() || resamples->count() == 0)
        return accuracy;
    std::vector<double> r2s, rhos;
    for (int k = 0; k < resamples->count(); ++k) {
        const uint16_t* w = resamples->weights(k);
        r2s.push_back(centredR2(actual, predicted, w));
        rhos.push_back(rankCorrelation(c, w, s));
    }
    accuracy.r2Interval = percentileInterval(std::move(r2s));
    accuracy.spearmanInterval = percentileInterval(std::move(rhos));
    return accuracy;
}

MeanWithInterval meanOverRounds(const std::vector<double>& values, const RoundResamples& resamples) {
    MeanWithInterval result;
    if (values.empty())
        return result;
    result.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    if (resamples.rounds() != values.size())
        return result;
    std::vector<double> means;
    for (int k = 0; k < resamples.count(); ++k) {
        const uint16_t* w = resamples.weights(k);
        double sum = 0.0;
        for (size_t i = 0; i < values.size(); ++i)
            sum += w[i] * values[i];
        means.push_back(sum / static_cast<double>(values.size()));
    }
    result.interval = percentileInterval(std::move(means));
    return result;
}

} // namespace sorabito
