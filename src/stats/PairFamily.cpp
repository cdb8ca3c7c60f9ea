#include "stats/PairFamily.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numeric>
#include <random>

namespace sorabito {

namespace {

// P(X <= x) and P(X >= x) for X ~ Binomial(n, q), summed outwards from x with the ratio of neighbouring terms.
struct Tails {
    double lower = 0.0;
    double upper = 0.0;
};

Tails binomialTails(int32_t x, int32_t n, double q) {
    const double logAt = std::lgamma(n + 1.0) - std::lgamma(x + 1.0) - std::lgamma(n - x + 1.0) +
                         (x > 0 ? x * std::log(q) : 0.0) + (n - x > 0 ? (n - x) * std::log1p(-q) : 0.0);
    const double at = std::exp(logAt);
    const double odds = q / (1.0 - q);
    Tails tails{at, at};
    double term = at;
    for (int32_t k = x; k < n; ++k) {
        term *= odds * static_cast<double>(n - k) / static_cast<double>(k + 1);
        tails.upper += term;
        if (term < tails.upper * 1e-17)
            break;
    }
    term = at;
    for (int32_t k = x; k > 0; --k) {
        term *= static_cast<double>(k) / (odds * static_cast<double>(n - k + 1));
        tails.lower += term;
        if (term < tails.lower * 1e-17)
            break;
    }
    return tails;
}

} // namespace

double pairPValue(const PairStat& pair, int32_t draws) {
    if (draws <= 0 || pair.expected <= 0.0)
        return 1.0;
    const double q = std::min(pair.expected / static_cast<double>(draws), 1.0);
    if (q >= 1.0)
        return 1.0;
    const int32_t x = std::clamp(pair.together, 0, draws);
    const Tails tails = binomialTails(x, draws, q);
    return std::min(1.0, 2.0 * std::min(tails.lower, tails.upper));
}

double markedByChance(int32_t draws) {
    if (draws <= 0)
        return 0.0;
    static std::mutex lock;
    static std::map<int32_t, double> known;
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (const auto it = known.find(draws); it != known.end())
            return it->second;
    }
    constexpr int kTables = 24;
    const GameSpec& spec = gameSpec();
    std::mt19937 engine(0x5eedu + static_cast<uint32_t>(draws));
    std::vector<int32_t> all(static_cast<size_t>(spec.maxNumber));
    std::iota(all.begin(), all.end(), 1);
    int64_t marked = 0;
    DrawTable table(static_cast<size_t>(draws));
    for (int t = 0; t < kTables; ++t) {
        for (int32_t i = 0; i < draws; ++i) {
            DrawRecord& draw = table[static_cast<size_t>(i)];
            draw.round = i + 1;
            for (int k = 0; k < spec.pickCount; ++k) {
                std::uniform_int_distribution<int> pick(k, spec.maxNumber - 1);
                std::swap(all[static_cast<size_t>(k)], all[static_cast<size_t>(pick(engine))]);
                draw.numbers[static_cast<size_t>(k)] = all[static_cast<size_t>(k)];
            }
        }
        for (const PairStat& p : computePairStats(table, draws))
            marked += p.chiSquare >= kPairSignificance ? 1 : 0;
    }
    const double mean = static_cast<double>(marked) / kTables;
    const std::lock_guard<std::mutex> hold(lock);
    known.emplace(draws, mean);
    return mean;
}

} // namespace sorabito
