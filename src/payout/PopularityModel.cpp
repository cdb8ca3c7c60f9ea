#include "payout/PopularityModel.h"

#include "data/Format.h"
#include "payout/PopularityFeatures.h"
#include "payout/PopularityFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <random>
#include <vector>

namespace sorabito {

using namespace popularity;

namespace {

// A fixed sample of combinations of 1..top, drawn once per game size: the back-test refocuses the model for
// every round it tests, and drawing the sample anew each time cost most of its time.
const std::vector<Pick>& offsetSample(int32_t top) {
    static std::array<std::once_flag, kMaxPopularityNumber + 1> once;
    static std::array<std::vector<Pick>, kMaxPopularityNumber + 1> samples;
    const size_t slot = static_cast<size_t>(top);
    std::call_once(once[slot], [top, &sample = samples[slot]] {
        constexpr int kSample = 60000;
        std::mt19937 engine(20001005u);
        std::uniform_int_distribution<int32_t> pick(1, top);
        sample.resize(kSample);
        for (Pick& c : sample) {
            uint64_t used = 0;
            for (size_t k = 0; k < 6;) {
                const int32_t n = pick(engine);
                if ((used >> n) & 1u)
                    continue;
                used |= uint64_t{1} << n;
                c[k++] = n;
            }
        }
    });
    return samples[slot];
}

// The offset that makes the mean over all combinations of exp(log weight) 1, from the fixed sample.
double combinationOffset(const PopularityModel& model) {
    const std::vector<Pick>& sample = offsetSample(model.maxNumber);
    const size_t stride = static_cast<size_t>(model.maxNumber + 1);
    double sum = 0.0;
    for (const Pick& c : sample) {
        double numbers = 0.0, pairs = 0.0;
        for (size_t a = 0; a < 6; ++a) {
            numbers += model.numberLog[static_cast<size_t>(c[a])];
            for (size_t b = a + 1; b < 6; ++b)
                pairs += model.pairLog[static_cast<size_t>(c[a]) * stride + static_cast<size_t>(c[b])];
        }
        sum += std::exp(numbers + model.clampPattern(pairs));
    }
    return -std::log(sum / static_cast<double>(sample.size()));
}

} // namespace

void focusPopularityModel(PopularityModel& model, const DrawTable& table, int32_t targetRound) {
    model.targetRound = targetRound;
    if (model.coefficients.empty())
        return;
    Layout layout{model.maxNumber, static_cast<int32_t>(model.eraFirstRounds.size())};
    const RecentDraws recent = recentDraws(table, targetRound);
    model.numberLog.fill(0.0);
    for (int32_t n = 1; n <= model.maxNumber; ++n) {
        double log = model.coefficients[layout.numberColumn(n)];
        for (int f = 0; f < kNumberFeatures; ++f)
            log += model.coefficients[layout.shapeColumn(f)] * numberFeatureValue(f, n, recent);
        model.numberLog[static_cast<size_t>(n)] = log;
    }
    const size_t stride = static_cast<size_t>(model.maxNumber + 1);
    model.pairLog.assign(stride * stride, 0.0);
    for (int32_t x = 1; x <= model.maxNumber; ++x)
        for (int32_t y = x + 1; y <= model.maxNumber; ++y) {
            double log = 0.0;
            for (int f = 0; f < kPairFeatures; ++f)
                log += model.coefficients[layout.shapeColumn(kNumberFeatures + f)] * pairFeatureValue(f, x, y);
            model.pairLog[static_cast<size_t>(x) * stride + static_cast<size_t>(y)] = log;
            model.pairLog[static_cast<size_t>(y) * stride + static_cast<size_t>(x)] = log;
        }
    int era = 0;
    for (size_t e = 0; e < model.eraFirstRounds.size(); ++e)
        if (model.eraFirstRounds[e] <= targetRound)
            era = static_cast<int>(e);
    model.sizeOffset.fill(0.0);
    for (int t = 0; t < kTiers; ++t)
        model.sizeOffset[static_cast<size_t>(kSubsetSize[static_cast<size_t>(t)])] =
            model.coefficients[layout.interceptColumn(t, era)];
    model.sizeOffset[6] = combinationOffset(model);
}

PopularityModel fitPopularityModel(const DrawTable& table, int32_t throughRound, const GameSpec& spec) {
    PopularityModel model;
    model.maxNumber = spec.maxNumber;
    if (table.empty() || spec.pickCount != 6 || spec.maxNumber > kMaxPopularityNumber)
        return model;
    const int32_t through = throughRound > 0 ? throughRound : table.back().round;
    const PrizeRules rules = findPrizeRules(table, through);
    if (!plausiblePrizeRules(rules))
        return model;
    const std::vector<RoundRow> rows = buildRoundRows(table, rules, through, spec);
    if (rows.size() < kMinimumFitRounds)
        return model;
    const FitChoice choice = fitPopularity(rows, Layout{spec.maxNumber, static_cast<int32_t>(rules.eras.size())});
    if (choice.coefficients.empty())
        return model;
    model.fittedThrough = rows.back().round;
    model.roundsFitted = static_cast<int32_t>(rows.size());
    model.machineShare = choice.machineShare;
    model.ridgeNumbers = choice.ridgeNumbers;
    model.ridgeShapes = choice.ridgeShapes;
    model.coefficients = choice.coefficients;
    for (const PrizeEra& era : rules.eras)
        model.eraFirstRounds.push_back(era.firstRound);
    const Layout layout{spec.maxNumber, static_cast<int32_t>(rules.eras.size())};
    for (int f = 0; f < kShapeFeatures; ++f)
        if (choice.keep[layout.shapeColumn(f)])
            model.features.push_back({std::string(shapeFeatureName(f)), choice.coefficients[layout.shapeColumn(f)]});
    for (int32_t n = 1; n <= spec.maxNumber; ++n) {
        model.features.push_back({"数字 " + twoDigits(n), choice.coefficients[layout.numberColumn(n)]});
    }
    focusPopularityModel(model, table, through + 1);
    std::vector<double> patterns;
    const size_t stride = static_cast<size_t>(spec.maxNumber + 1);
    for (const RoundRow& row : rows) {
        double pairs = 0.0;
        for (size_t a = 0; a < 6; ++a)
            for (size_t b = a + 1; b < 6; ++b)
                pairs += model.pairLog[static_cast<size_t>(row.drawn[a]) * stride + static_cast<size_t>(row.drawn[b])];
        patterns.push_back(pairs);
    }
    std::sort(patterns.begin(), patterns.end());
    model.patternFloor = patterns[patterns.size() / 40];
    model.patternCeiling = patterns[patterns.size() - 1 - patterns.size() / 40];
    // The offset of whole combinations follows the clamp.
    model.sizeOffset[6] = combinationOffset(model);
    return model;
}

double ticketPopularity(const PopularityModel& model, const Pick& numbers) {
    if (model.coefficients.empty())
        return 1.0;
    const size_t stride = static_cast<size_t>(model.maxNumber + 1);
    double log = model.sizeOffset[6], pairs = 0.0;
    for (size_t a = 0; a < 6; ++a) {
        log += model.numberLog[static_cast<size_t>(numbers[a])];
        for (size_t b = a + 1; b < 6; ++b)
            pairs += model.pairLog[static_cast<size_t>(numbers[a]) * stride + static_cast<size_t>(numbers[b])];
    }
    log += model.clampPattern(pairs);
    return model.machineShare + (1.0 - model.machineShare) * std::exp(log);
}

std::array<double, 3> predictedWinnerRatios(const PopularityModel& model, const Pick& drawn) {
    std::array<double, 3> ratios{1.0, 1.0, 1.0};
    if (model.coefficients.empty())
        return ratios;
    const size_t stride = static_cast<size_t>(model.maxNumber + 1);
    double numbers = 0.0, pairs = 0.0;
    for (size_t a = 0; a < 6; ++a) {
        numbers += model.numberLog[static_cast<size_t>(drawn[a])];
        for (size_t b = a + 1; b < 6; ++b)
            pairs += model.pairLog[static_cast<size_t>(drawn[a]) * stride + static_cast<size_t>(drawn[b])];
    }
    pairs = model.clampPattern(pairs);
    for (size_t t = 0; t < 3; ++t) {
        const double j = kSubsetSize[t];
        const double log = model.sizeOffset[static_cast<size_t>(j)] + j / 6.0 * numbers + j * (j - 1.0) / 30.0 * pairs;
        ratios[t] = model.machineShare + (1.0 - model.machineShare) * std::exp(log);
    }
    return ratios;
}

} // namespace sorabito
