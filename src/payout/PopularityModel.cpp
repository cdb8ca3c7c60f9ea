#include "payout/PopularityModel.h"

#include "data/Format.h"
#include "payout/PopularityFeatures.h"
#include "payout/PopularityFit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <random>
#include <vector>

namespace sorabito {

using namespace popularity;

// A fixed sample of combinations of 1..top, drawn once per game size: the back-test refocuses the model for
// every round it tests, and drawing the sample anew each time cost most of its time.
const std::vector<SamplePick>& combinationSample(int32_t top) {
    static std::array<std::once_flag, kMaxPopularityNumber + 1> once;
    static std::array<std::vector<SamplePick>, kMaxPopularityNumber + 1> samples;
    const size_t slot = static_cast<size_t>(top);
    std::call_once(once[slot], [top, &sample = samples[slot]] {
        constexpr int kSample = 60000;
        std::mt19937 engine(20001005u);
        // A number of 1..top from the engine's 32 bits by multiply and shift, rejecting the few low products
        // that would favour some numbers: the same numbers std::uniform_int_distribution draws with this engine
        // (tests/payout), at a fraction of the cost; every valuation starts by drawing this sample.
        const uint32_t range = static_cast<uint32_t>(top);
        const uint32_t threshold = static_cast<uint32_t>(-range) % range;
        auto pick = [&] {
            uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(engine())) * range;
            while (static_cast<uint32_t>(product) < threshold)
                product = static_cast<uint64_t>(static_cast<uint32_t>(engine())) * range;
            return static_cast<int32_t>(product >> 32) + 1;
        };
        sample.resize(kSample);
        for (SamplePick& c : sample) {
            uint64_t used = 0;
            for (int k = 0; k < 6;) {
                const int32_t n = pick();
                if ((used >> n) & 1u)
                    continue;
                used |= uint64_t{1} << n;
                ++k;
            }
            // Ascending, from the set itself.
            for (size_t k = 0; k < c.size(); ++k, used &= used - 1)
                c[k] = static_cast<uint8_t>(std::countr_zero(used));
        }
    });
    return samples[slot];
}

namespace {

double choose(int32_t n, int32_t k) {
    double r = 1.0;
    for (int32_t i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

// The players' log weight of a six from the working form: its numbers' and its pairs' parts (the latter before
// the clamp).
void logParts(const PopularityModel& model, const Pick& c, double& numbers, double& pairs) {
    const size_t stride = static_cast<size_t>(model.maxNumber + 1);
    numbers = 0.0;
    pairs = 0.0;
    for (size_t a = 0; a < 6; ++a) {
        numbers += model.numberLog[static_cast<size_t>(c[a])];
        for (size_t b = a + 1; b < 6; ++b)
            pairs += model.pairLog[static_cast<size_t>(c[a]) * stride + static_cast<size_t>(c[b])];
    }
}

bool allBirthdays(const PopularityModel& model, const Pick& c) {
    return model.maxNumber > 31 && c[5] <= 31;
}

double birthdayLog(const PopularityModel& model, const Pick& c) {
    return allBirthdays(model, c) ? model.patternLog[static_cast<size_t>(WholePattern::AllBirthdays)] : 0.0;
}

double largestPatternLog(const PopularityModel& model, PatternSet set) {
    double log = 0.0;
    bool any = false;
    for (int k = 0; k < kWholePatterns; ++k)
        if ((set >> k) & 1u) {
            log = any ? std::max(log, model.patternLog[static_cast<size_t>(k)])
                      : model.patternLog[static_cast<size_t>(k)];
            any = true;
        }
    return log;
}

// The offset that makes the mean over all combinations of exp(log weight) 1: from the fixed sample, with the
// rare pattern tickets' factors added exactly (the sample holds a few dozen of them at best).
double combinationOffset(const PopularityModel& model) {
    const std::vector<SamplePick>& sample = combinationSample(model.maxNumber);
    double sum = 0.0;
    for (const SamplePick& s : sample) {
        const Pick c = pickOfSample(s);
        double numbers = 0.0, pairs = 0.0;
        logParts(model, c, numbers, pairs);
        sum += std::exp(numbers + model.clampPattern(pairs) + birthdayLog(model, c));
    }
    double mean = sum / static_cast<double>(sample.size());
    const double combinations = choose(model.maxNumber, 6);
    for (size_t i = 0; i < model.rareTickets.size(); ++i) {
        const Pick c = pickOfMask(model.rareTickets[i]);
        double numbers = 0.0, pairs = 0.0;
        logParts(model, c, numbers, pairs);
        mean += std::exp(numbers + model.clampPattern(pairs)) *
                (std::exp(model.rareTicketLog[i]) - std::exp(birthdayLog(model, c))) / combinations;
    }
    return -std::log(mean);
}

// What players could copy for a round: the six of the round before and those of every earlier round.
PatternContext contextBefore(const DrawTable& table, int32_t round) {
    PatternContext context;
    for (const DrawRecord& d : table) {
        if (d.round >= round)
            break;
        Pick six{};
        std::copy_n(d.numbers.begin(), 6, six.begin());
        const uint64_t mask = maskOfPick(six);
        if (d.round == round - 1)
            context.lastSix = mask;
        else
            context.pastSixes.push_back(mask);
    }
    std::sort(context.pastSixes.begin(), context.pastSixes.end());
    return context;
}

void readyPatterns(PopularityModel& model, const DrawTable& table) {
    model.patternContext = contextBefore(table, model.targetRound);
    model.rareTickets = rarePatternTickets(model.maxNumber, model.patternContext);
    model.rareTicketLog.resize(model.rareTickets.size());
    for (size_t i = 0; i < model.rareTickets.size(); ++i)
        model.rareTicketLog[i] = largestPatternLog(
            model, wholePatternsOf(pickOfMask(model.rareTickets[i]), model.maxNumber, model.patternContext));
}

// The log number weights a fitted model gives a past round (its own recent draws).
double roundNumbersLog(const PopularityModel& model, const Layout& layout, const Pick& six, const RecentDraws& recent) {
    double log = 0.0;
    for (int32_t n : six) {
        log += model.coefficients[layout.numberColumn(n)];
        for (int f = 0; f < kNumberFeatures; ++f)
            log += model.coefficients[layout.shapeColumn(f)] * numberFeatureValue(f, n, recent);
    }
    return log;
}

// One fitted round as the whole-pattern fit reads it.
struct FirstPrizeRound {
    PatternSet patterns = 0;
    double human = 0.0;   // log weight of the drawn six's players' part, patterns aside
    double uniform = 0.0; // 1等 winners expected under uniform play
    double winners = 0.0;
};

// The largest of the log posterior over a pattern's factor: Poisson 1等 winners with the model's rate, a normal
// prior on the log factor. Searched on a grid, then narrowed (the posterior need not be concave).
double posteriorMode(const std::vector<const FirstPrizeRound*>& rounds, double machine, double prior, double spread) {
    auto logPosterior = [&](double beta) {
        double sum = -(beta - prior) * (beta - prior) / (2.0 * spread * spread);
        for (const FirstPrizeRound* r : rounds) {
            const double rate = r->uniform * (machine + (1.0 - machine) * std::exp(r->human + beta));
            sum += r->winners * std::log(rate) - rate;
        }
        return sum;
    };
    const double low = prior - 6.0 * spread, high = prior + 6.0 * spread;
    constexpr int kSteps = 240;
    double best = prior, bestValue = logPosterior(prior);
    for (int i = 0; i <= kSteps; ++i) {
        const double beta = low + (high - low) * i / kSteps;
        if (const double v = logPosterior(beta); v > bestValue) {
            bestValue = v;
            best = beta;
        }
    }
    double a = best - (high - low) / kSteps, b = best + (high - low) / kSteps;
    const double golden = 0.6180339887498949;
    for (int i = 0; i < 60; ++i) {
        const double x1 = b - golden * (b - a), x2 = a + golden * (b - a);
        if (logPosterior(x1) < logPosterior(x2))
            a = x1;
        else
            b = x2;
    }
    const double mid = (a + b) / 2.0;
    return logPosterior(mid) >= bestValue ? mid : best;
}

// The whole patterns' factors and what the fitted rounds' drawn sixes showed (the support).
void fitWholePatterns(PopularityModel& model, const DrawTable& table, const std::vector<RoundRow>& rows,
                      const Layout& layout) {
    const double combinations = choose(model.maxNumber, 6);
    std::vector<FirstPrizeRound> seen;
    model.featureLow.fill(std::numeric_limits<float>::max());
    model.featureHigh.fill(std::numeric_limits<float>::lowest());
    std::vector<double> weights;
    PatternContext context;
    size_t next = 0;
    for (const RoundRow& row : rows) {
        // The context grows with the table up to the row's round.
        for (; next < table.size() && table[next].round < row.round; ++next) {
            Pick six{};
            std::copy_n(table[next].numbers.begin(), 6, six.begin());
            if (context.lastSix != 0)
                context.pastSixes.insert(
                    std::lower_bound(context.pastSixes.begin(), context.pastSixes.end(), context.lastSix),
                    context.lastSix);
            context.lastSix = maskOfPick(six);
        }
        PatternContext here = context;
        if (next == 0 || table[next - 1].round != row.round - 1) {
            // The round before is missing: its six is not "last round's".
            if (here.lastSix != 0)
                here.pastSixes.insert(std::lower_bound(here.pastSixes.begin(), here.pastSixes.end(), here.lastSix),
                                      here.lastSix);
            here.lastSix = 0;
        }
        Pick six = row.drawn;
        std::sort(six.begin(), six.end());
        const double numbers = roundNumbersLog(model, layout, six, row.recent);
        double unused = 0.0, pairs = 0.0;
        logParts(model, six, unused, pairs);
        const std::array<float, kShapeFeatures> features = shapeFeaturesOf(six, row.recent);
        for (size_t f = 0; f < features.size(); ++f) {
            model.featureLow[f] = std::min(model.featureLow[f], features[f]);
            model.featureHigh[f] = std::max(model.featureHigh[f], features[f]);
        }
        weights.push_back(numbers + model.clampPattern(pairs));
        const auto at = std::lower_bound(table.begin(), table.end(), row.round,
                                         [](const DrawRecord& d, int32_t r) { return d.round < r; });
        FirstPrizeRound round;
        round.patterns = wholePatternsOf(six, model.maxNumber, here);
        round.human = numbers + model.clampPattern(pairs) + model.sizeOffset[6];
        round.uniform = row.sales / static_cast<double>(kTicketPrice) / combinations;
        round.winners = at != table.end() ? static_cast<double>(at->tierWinners[0]) : 0.0;
        seen.push_back(round);
    }
    model.supportKnown = !rows.empty();
    if (model.supportKnown) {
        // The rating itself: within the central 95 % of the drawn sixes' (as the pattern clamp's bounds).
        std::sort(weights.begin(), weights.end());
        model.weightLow = weights[weights.size() / 40];
        model.weightHigh = weights[weights.size() - 1 - weights.size() / 40];
    }
    const double m = model.machineShare;
    for (int k = 0; k < kWholePatterns; ++k) {
        const PatternPrior& prior = wholePatternPrior(static_cast<WholePattern>(k));
        const double priorLog = std::log(std::max(prior.popularity - m, 1e-9) / (1.0 - m));
        std::vector<const FirstPrizeRound*> holding;
        for (const FirstPrizeRound& r : seen)
            if ((r.patterns >> k) & 1u)
                holding.push_back(&r);
        const size_t i = static_cast<size_t>(k);
        model.patternPriorLog[i] = priorLog;
        model.patternSupport[i] = static_cast<int32_t>(holding.size());
        model.patternLog[i] = holding.empty() ? priorLog : posteriorMode(holding, m, priorLog, prior.logSpread);
    }
}

} // namespace

void focusPopularityModel(PopularityModel& model, const DrawTable& table, int32_t targetRound) {
    model.targetRound = targetRound;
    if (model.coefficients.empty())
        return;
    Layout layout{model.maxNumber, static_cast<int32_t>(model.eraFirstRounds.size())};
    const RecentDraws recent = recentDraws(table, targetRound);
    model.recent = recent;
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
    readyPatterns(model, table);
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
    // The offset of whole combinations follows the clamp; the whole patterns are fitted with it, and it follows
    // them in turn.
    model.sizeOffset[6] = combinationOffset(model);
    fitWholePatterns(model, table, rows, layout);
    readyPatterns(model, table);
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
    log += model.clampPattern(pairs) + wholePatternLog(model, numbers);
    return model.machineShare + (1.0 - model.machineShare) * std::exp(log);
}

double wholePatternLog(const PopularityModel& model, const Pick& numbers) {
    if (model.coefficients.empty())
        return 0.0;
    const uint64_t mask = maskOfPick(numbers);
    const auto at = std::lower_bound(model.rareTickets.begin(), model.rareTickets.end(), mask);
    if (at != model.rareTickets.end() && *at == mask)
        return model.rareTicketLog[static_cast<size_t>(at - model.rareTickets.begin())];
    return birthdayLog(model, numbers);
}

bool withinSupport(const PopularityModel& model, const Pick& numbers) {
    if (!model.supportKnown || model.coefficients.empty())
        return true;
    const PatternSet set = wholePatternsOf(numbers, model.maxNumber, model.patternContext);
    for (int k = 0; k < kWholePatterns; ++k)
        if (((set >> k) & 1u) && model.patternSupport[static_cast<size_t>(k)] < kPatternSupportRounds)
            return false;
    const std::array<float, kShapeFeatures> features = shapeFeaturesOf(numbers, model.recent);
    for (size_t f = 0; f < features.size(); ++f)
        if (features[f] < model.featureLow[f] || features[f] > model.featureHigh[f])
            return false;
    double own = 0.0, pairs = 0.0;
    logParts(model, numbers, own, pairs);
    const double weight = own + model.clampPattern(pairs);
    return weight >= model.weightLow && weight <= model.weightHigh;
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
