#include "payout/PopularityValidation.h"

#include "payout/PopularityFit.h"
#include "payout/PrizeRules.h"
#include "payout/Yardstick.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sorabito {

using namespace popularity;

namespace {

// What was predicted for one held-out round and tier.
struct Prediction {
    double logRatio = 0.0, predictedLogRatio = 0.0;
    double prize = 0.0, predictedPrize = 0.0; // 5等: winners instead (its prize is fixed)
};

std::vector<double> ranks(const std::vector<double>& values) {
    std::vector<size_t> order(values.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
    std::vector<double> rank(values.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]])
            ++j;
        for (size_t k = i; k <= j; ++k)
            rank[order[k]] = 0.5 * static_cast<double>(i + j);
        i = j + 1;
    }
    return rank;
}

double pearson(const std::vector<double>& a, const std::vector<double>& b) {
    const double n = static_cast<double>(a.size());
    if (a.size() < 3)
        return 0.0;
    const double ma = std::accumulate(a.begin(), a.end(), 0.0) / n;
    const double mb = std::accumulate(b.begin(), b.end(), 0.0) / n;
    double sab = 0.0, saa = 0.0, sbb = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return saa > 0.0 && sbb > 0.0 ? sab / std::sqrt(saa * sbb) : 0.0;
}

} // namespace

TierAccuracy scoreTier(const std::vector<double>& actual, const std::vector<double>& predicted,
                       const std::vector<double>& actualPrize, const std::vector<double>& predictedPrize) {
    TierAccuracy accuracy;
    accuracy.rounds = static_cast<int32_t>(actual.size());
    double residual = 0.0, total = 0.0;
    for (size_t i = 0; i < actual.size(); ++i) {
        residual += (actual[i] - predicted[i]) * (actual[i] - predicted[i]);
        total += actual[i] * actual[i];
    }
    accuracy.r2 = total > 0.0 ? 1.0 - residual / total : 0.0;
    accuracy.spearman = pearson(ranks(actualPrize), ranks(predictedPrize));
    return accuracy;
}

namespace {

std::array<TierAccuracy, 3> scoreAll(const std::vector<std::array<Prediction, kTiers>>& predictions, size_t from,
                                     size_t to) {
    std::array<TierAccuracy, 3> result{};
    for (int t = 0; t < kTiers; ++t) {
        std::vector<double> a, p, ap, pp;
        for (size_t i = from; i < to; ++i) {
            const Prediction& x = predictions[i][static_cast<size_t>(t)];
            a.push_back(x.logRatio);
            p.push_back(x.predictedLogRatio);
            ap.push_back(x.prize);
            pp.push_back(x.predictedPrize);
        }
        result[static_cast<size_t>(t)] = scoreTier(a, p, ap, pp);
    }
    return result;
}

} // namespace

PopularityValidation validatePopularityModel(const DrawTable& table, int32_t cutRound, int32_t blockSize) {
    PopularityValidation validation;
    validation.cutRound = cutRound;
    const GameSpec& spec = gameSpec();
    const PrizeRules fitRules = findPrizeRules(table, cutRound);
    if (!plausiblePrizeRules(fitRules))
        return validation;
    const std::vector<RoundRow> fitRows = buildRoundRows(table, fitRules, cutRound, spec);
    if (fitRows.size() < kMinimumFitRounds)
        return validation;
    const Layout layout{spec.maxNumber, static_cast<int32_t>(fitRules.eras.size())};
    const FitChoice fit = fitPopularity(fitRows, layout);
    if (fit.coefficients.empty())
        return validation;

    // Held-out rounds: their sales are recovered with the rules of the whole table, as the official files
    // would give them; the fit never read them.
    const PrizeRules allRules = findPrizeRules(table);
    std::vector<RoundRow> heldOut;
    for (RoundRow row : buildRoundRows(table, allRules, 0, spec)) {
        if (row.round <= cutRound)
            continue;
        row.era = 0;
        for (size_t e = 0; e < fitRules.eras.size(); ++e)
            if (fitRules.eras[e].firstRound <= row.round)
                row.era = static_cast<int32_t>(e);
        heldOut.push_back(row);
    }
    validation.heldOutRounds = static_cast<int32_t>(heldOut.size());
    if (heldOut.empty())
        return validation;

    const std::array<double, kTierSlots> p = tierProbabilities(spec);
    std::vector<std::array<Prediction, kTiers>> predictions;
    for (const RoundRow& row : heldOut) {
        const PrizeEra* era = eraOfRound(allRules, row.round);
        const double tickets = row.sales / static_cast<double>(kTicketPrice);
        std::array<double, kTiers> winners{};
        for (int t = 0; t < kTiers; ++t) {
            const double log = predictLogRatio(layout, fit, row, t);
            winners[static_cast<size_t>(t)] =
                tickets * p[static_cast<size_t>(kTierOf[static_cast<size_t>(t)] - 1)] * std::exp(log);
        }
        const double fund = allRules.fundShare * row.sales - static_cast<double>(era->fixedPrize5) * winners[2];
        std::array<Prediction, kTiers> out{};
        for (int t = 0; t < kTiers; ++t) {
            const size_t i = static_cast<size_t>(t);
            out[i].logRatio = row.logRatio[i];
            out[i].predictedLogRatio = predictLogRatio(layout, fit, row, t);
            if (t < 2) {
                out[i].prize = row.prize[i];
                out[i].predictedPrize = era->poolShare[static_cast<size_t>(kTierOf[i] - 1)] * fund / winners[i];
            } else {
                out[i].prize = row.winners[i];
                out[i].predictedPrize = winners[i];
            }
        }
        predictions.push_back(out);
    }
    validation.model = scoreAll(predictions, 0, predictions.size());
    for (size_t from = 0; from < predictions.size(); from += static_cast<size_t>(std::max(blockSize, 1))) {
        const size_t to = std::min(predictions.size(), from + static_cast<size_t>(std::max(blockSize, 1)));
        ValidationBlock block;
        block.firstRound = heldOut[from].round;
        block.lastRound = heldOut[to - 1].round;
        block.model = scoreAll(predictions, from, to);
        validation.blocks.push_back(block);
    }
    validation.yardstick = yardstickAccuracy(table, cutRound);
    return validation;
}

} // namespace sorabito
