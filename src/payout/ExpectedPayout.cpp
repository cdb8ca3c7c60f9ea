#include "payout/ExpectedPayout.h"

#include "payout/PayoutKernel.h"
#include "theory/Mt19937.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <mutex>
#include <numeric>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace sorabito {

namespace {

// Rounds of recovered sales the expected sales are read from.
constexpr size_t kSalesWindow = 104;

double log6(const PopularityModel& p, const Pick& c, double& numbers) {
    const size_t stride = static_cast<size_t>(p.maxNumber + 1);
    numbers = 0.0;
    double pairs = 0.0;
    for (size_t a = 0; a < 6; ++a) {
        numbers += p.numberLog[static_cast<size_t>(c[a])];
        const double* row = &p.pairLog[static_cast<size_t>(c[a]) * stride];
        for (size_t b = a + 1; b < 6; ++b)
            pairs += row[c[b]];
    }
    return p.clampPattern(pairs);
}

constexpr int kSpreadSample = 4000;

// The tickets and draws the spread below is measured on: for each j = 3..5, kSpreadSample pairs of a ticket and a
// draw sharing j numbers. They depend on the game's size alone, so they are drawn once per size; the back-test
// prepares a model for every round it values, and shuffling them anew each time was most of that preparation.
struct SpreadSample {
    std::array<std::vector<std::pair<Pick, Pick>>, 6> byShared; // [j]: (ticket, draw)
};

const SpreadSample& spreadSample(int32_t maxNumber) {
    static std::array<std::once_flag, kMaxPopularityNumber + 1> once;
    static std::array<SpreadSample, kMaxPopularityNumber + 1> samples;
    const size_t slot = static_cast<size_t>(std::clamp(maxNumber, 0, kMaxPopularityNumber));
    std::call_once(once[slot], [maxNumber, &sample = samples[slot]] {
        Mt19937 engine(1147u); // std::mt19937's sequence, output for output, at a fraction of its cost
        std::vector<int32_t> numbers(static_cast<size_t>(maxNumber));
        std::iota(numbers.begin(), numbers.end(), 1);
        for (int j = 3; j <= 5; ++j) {
            auto& pairs = sample.byShared[static_cast<size_t>(j)];
            pairs.reserve(kSpreadSample);
            for (int s = 0; s < kSpreadSample; ++s) {
                // numbers[0..5] the ticket; the draw keeps its first j and takes 6 - j from the rest.
                std::shuffle(numbers.begin(), numbers.end(), engine);
                Pick ticket{}, drawn{};
                std::copy_n(numbers.begin(), 6, ticket.begin());
                std::copy_n(numbers.begin(), j, drawn.begin());
                std::copy_n(numbers.begin() + 6, 6 - j, drawn.begin() + j);
                pairs.emplace_back(ticket, drawn);
            }
        }
    });
    return samples[slot];
}

// A ticket's winners are valued at the mean log ratio of the draws it wins with; their prize follows the
// reciprocal, so the spread of that log ratio matters. Measured from a fixed sample of tickets and draws.
void measureDrawSpread(PayoutModel& model) {
    const PopularityModel& p = model.popularity;
    const payout::PayoutKernel kernel(model);
    const SpreadSample& sample = spreadSample(p.maxNumber);
    for (int j = 3; j <= 5; ++j) {
        double sum = 0.0, square = 0.0;
        for (const auto& [ticket, drawn] : sample.byShared[static_cast<size_t>(j)]) {
            double ta = 0.0, da = 0.0;
            const double tb = log6(p, ticket, ta), db = log6(p, drawn, da);
            const double q = j / 6.0, r = j * (j - 1.0) / 30.0;
            const double exact = p.sizeOffset[static_cast<size_t>(j)] + q * da + r * db;
            const size_t i = static_cast<size_t>(j);
            const double deviation = exact - (kernel.constant[i] + kernel.slopeA[i] * ta + kernel.slopeB[i] * tb);
            sum += deviation;
            square += deviation * deviation;
        }
        const double mean = sum / kSpreadSample;
        model.drawSpread[static_cast<size_t>(j)] = std::max(0.0, square / kSpreadSample - mean * mean);
    }
}

// The tickets, the pools and the 1等 cap of the model's outlook.
void setRoundFigures(PayoutModel& model) {
    const RoundOutlook& outlook = model.outlook;
    model.tickets = outlook.expectedSales / static_cast<double>(kTicketPrice);
    const PrizeEra& era = outlook.era;
    const double fund = std::max(0.0, outlook.fundShare * outlook.expectedSales -
                                          static_cast<double>(era.fixedPrize5) * model.tickets * model.probability[4]);
    for (size_t t = 0; t < 4; ++t)
        model.pool[t] = era.poolShare[t] * fund;
    model.pool[0] += static_cast<double>(outlook.carryOver);
    model.pool[4] = static_cast<double>(era.fixedPrize5);
    model.firstPrizeCap = outlook.carryOver > 0 ? era.capWithCarry : era.capWithoutCarry;
}

} // namespace

RoundOutlook roundOutlook(const DrawTable& table, const PrizeRules& rules, int32_t round) {
    RoundOutlook outlook;
    outlook.round = round;
    outlook.fundShare = rules.fundShare;
    if (const PrizeEra* era = eraOfRound(rules, round))
        outlook.era = *era;
    // Sales against the carry-over coming in, over the newest rounds before this one.
    std::vector<double> carry, sales;
    for (size_t i = table.size(); i-- > 1 && sales.size() < kSalesWindow;) {
        if (table[i].round >= round)
            continue;
        const int64_t s = recoverSales(table[i], rules);
        if (s <= 0 || table[i - 1].round != table[i].round - 1)
            continue;
        sales.push_back(static_cast<double>(s));
        carry.push_back(static_cast<double>(table[i - 1].carryOver));
    }
    for (const DrawRecord& d : table)
        if (d.round == round - 1)
            outlook.carryOver = d.carryOver;
    if (sales.empty())
        return outlook;
    const double n = static_cast<double>(sales.size());
    double mc = 0.0, ms = 0.0;
    for (size_t i = 0; i < sales.size(); ++i) {
        mc += carry[i] / n;
        ms += sales[i] / n;
    }
    double scc = 0.0, scs = 0.0;
    for (size_t i = 0; i < sales.size(); ++i) {
        scc += (carry[i] - mc) * (carry[i] - mc);
        scs += (carry[i] - mc) * (sales[i] - ms);
    }
    const double slope = scc > 0.0 ? std::max(0.0, scs / scc) : 0.0;
    outlook.expectedSales = ms + slope * (static_cast<double>(outlook.carryOver) - mc);
    outlook.salesWithoutCarry = ms + slope * (0.0 - mc);
    return outlook;
}

PayoutModel preparePayout(const PopularityModel& popularity, const RoundOutlook& outlook, const GameSpec& spec) {
    PayoutModel model;
    model.outlook = outlook;
    model.popularity = popularity;
    const std::array<double, kTierSlots> p = tierProbabilities(spec);
    std::copy_n(p.begin(), 5, model.probability.begin());
    model.combinations = p[0] > 0.0 ? 1.0 / p[0] : 0.0;
    setRoundFigures(model);
    if (!popularity.coefficients.empty()) {
        const size_t stride = static_cast<size_t>(popularity.maxNumber + 1);
        double pairs = 0.0;
        for (int32_t x = 1; x <= popularity.maxNumber; ++x) {
            model.sumNumberLog += popularity.numberLog[static_cast<size_t>(x)];
            for (int32_t y = x + 1; y <= popularity.maxNumber; ++y)
                pairs += popularity.pairLog[static_cast<size_t>(x) * stride + static_cast<size_t>(y)];
        }
        const double m = popularity.maxNumber;
        model.meanPairLog = pairs / (m * (m - 1.0) / 2.0);
        measureDrawSpread(model);
    }
    return model;
}

TicketValue valueTicket(const PayoutModel& model, const Pick& numbers) {
    TicketValue value;
    value.numbers = numbers;
    const payout::PayoutKernel kernel(model);
    double a = 0.0;
    const double b = kernel.fitted ? log6(model.popularity, numbers, a) : 0.0;
    const double c = wholePatternLog(model.popularity, numbers);
    value.popularity = kernel.popularity(a, b, c);
    value.withinSupport = withinSupport(model.popularity, numbers);
    const std::array<double, 5> others = kernel.expectedOthers(a, b, c);
    const std::array<double, 5> sharing = kernel.sharingOthers(a, b, c);
    for (size_t t = 0; t < 5; ++t) {
        TierPayout& tier = value.tiers[t];
        tier.tier = static_cast<int32_t>(t + 1);
        tier.probability = model.probability[t];
        tier.expectedOthers = others[t];
        tier.expectedPrize =
            t == 4 ? model.pool[4] : payout::sharedPrize(model.pool[t], sharing[t], t == 0 ? kernel.cap : 0.0);
        value.expectedPayout += tier.probability * tier.expectedPrize;
    }
    value.returnRate = value.expectedPayout / static_cast<double>(kTicketPrice);
    return value;
}

namespace {

// The average ticket of each model; the models share their popularity (they differ in the round's pools), so a
// combination's factors are worked out once for all of them.
template <size_t N> std::array<AverageTicket, N> averageTickets(const std::array<const PayoutModel*, N>& models) {
    std::array<AverageTicket, N> averages{};
    std::array<std::optional<payout::PayoutKernel>, N> kernels;
    for (size_t m = 0; m < N; ++m)
        kernels[m].emplace(*models[m]);
    const PopularityModel& p = models[0]->popularity;
    const payout::PayoutKernel& kernel = *kernels[0];
    if (!kernel.fitted) {
        for (size_t m = 0; m < N; ++m) {
            averages[m].tiers = kernels[m]->tiers(0.0, 0.0);
            for (double t : averages[m].tiers)
                averages[m].payout += t;
        }
        return averages;
    }
    const double birthdays = p.patternLog[static_cast<size_t>(WholePattern::AllBirthdays)];
    // The four factors of a ticket: of its own holders (with its pattern's log factor c), of the tier-3 and tier-4
    // winners and of 2等's kin.
    auto factors = [&](const Pick& c, double pattern) {
        double a = 0.0;
        const double b = log6(p, c, a);
        return std::array<double, 4>{std::exp(a + b + pattern), std::exp(kernel.slopeA[5] * a + kernel.slopeB[5] * b),
                                     std::exp(kernel.slopeA[4] * a + kernel.slopeB[4] * b),
                                     std::exp(kernel.secondSlopeA * a + kernel.secondSlopeB * b)};
    };
    auto ordinaryLog = [&](const Pick& c) { return p.maxNumber > 31 && c[5] <= 31 ? birthdays : 0.0; };
    const std::vector<SamplePick>& sample = combinationSample(p.maxNumber);
    for (const SamplePick& s : sample) {
        const Pick c = pickOfSample(s);
        const std::array<double, 4> f = factors(c, ordinaryLog(c));
        for (size_t m = 0; m < N; ++m) {
            const std::array<double, 5> t = kernels[m]->tiersFromFactors(f[0], f[1], f[2], f[3]);
            for (size_t k = 0; k < 5; ++k)
                averages[m].tiers[k] += t[k] / static_cast<double>(sample.size());
        }
    }
    // The rare pattern tickets, valued as ordinary ones above: their own factors put in exactly.
    for (uint64_t mask : p.rareTickets) {
        const Pick c = pickOfMask(mask);
        const std::array<double, 4> own = factors(c, wholePatternLog(p, c));
        const std::array<double, 4> plain = factors(c, ordinaryLog(c));
        for (size_t m = 0; m < N; ++m) {
            const std::array<double, 5> a = kernels[m]->tiersFromFactors(own[0], own[1], own[2], own[3]);
            const std::array<double, 5> b = kernels[m]->tiersFromFactors(plain[0], plain[1], plain[2], plain[3]);
            for (size_t t = 0; t < 5; ++t)
                averages[m].tiers[t] += (a[t] - b[t]) / models[m]->combinations;
        }
    }
    for (AverageTicket& average : averages)
        for (double t : average.tiers)
            average.payout += t;
    return averages;
}

} // namespace

AverageTicket averageTicketValue(const PayoutModel& model) {
    return averageTickets<1>({&model})[0];
}

std::pair<AverageTicket, AverageTicket> averageTicketValues(const PayoutModel& model, const PayoutModel& other) {
    const std::array<AverageTicket, 2> both = averageTickets<2>({&model, &other});
    return {both[0], both[1]};
}

double averageTicketPayout(const PayoutModel& model) {
    return averageTicketValue(model).payout;
}

double expectedPayout(const PayoutModel& model, const Pick& numbers) {
    const payout::PayoutKernel kernel(model);
    double a = 0.0;
    const double b = kernel.fitted ? log6(model.popularity, numbers, a) : 0.0;
    return kernel.payout(a, b, wholePatternLog(model.popularity, numbers));
}

RoundOutlook withoutCarryOver(const RoundOutlook& outlook) {
    RoundOutlook none = outlook;
    if (outlook.carryOver > 0) {
        none.carryOver = 0;
        none.expectedSales = outlook.salesWithoutCarry;
    }
    return none;
}

PayoutModel withoutCarryOver(const PayoutModel& model) {
    PayoutModel none = model;
    none.outlook = withoutCarryOver(model.outlook);
    setRoundFigures(none);
    return none;
}

PayoutGain gainOverAverage(const TicketValue& value, const AverageTicket& average) {
    PayoutGain gain;
    for (size_t t = 0; t < 5; ++t) {
        const double difference = value.tiers[t].probability * value.tiers[t].expectedPrize - average.tiers[t];
        (t < 2 ? gain.wholeTicket : gain.subsets) += difference;
    }
    return gain;
}

} // namespace sorabito
