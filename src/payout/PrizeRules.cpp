#include "payout/PrizeRules.h"

#include "evidence/RandomPlayOdds.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace sorabito {

namespace {

// A jump of the tier-3 to tier-2 pool ratio this large, held for kEraConfirm rounds, starts a new era; within an
// era the ratio moves by well under 1 % (prizes are rounded down to 100 yen per winner).
constexpr double kEraJump = 0.03;
constexpr int kEraConfirm = 3;
// Prizes are rounded down to 100 yen per winner: a pool read back from them lacks 50 yen per winner on average.
constexpr double kRoundingLoss = 50.0;

double pool(const DrawRecord& d, int tier) {
    const size_t i = static_cast<size_t>(tier - 1);
    return static_cast<double>(d.tierPrize[i]) * static_cast<double>(d.tierWinners[i]);
}

double paidPool(const DrawRecord& d, int tier) {
    const size_t i = static_cast<size_t>(tier - 1);
    return d.tierWinners[i] > 0 ? pool(d, tier) + kRoundingLoss * static_cast<double>(d.tierWinners[i]) : 0.0;
}

bool hasPools(const DrawRecord& d) {
    return d.tierWinners[2] > 0 && d.tierWinners[3] > 0 && d.tierWinners[4] > 0 && d.tierPrize[2] > 0 &&
           d.tierPrize[3] > 0 && d.tierPrize[4] > 0;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

// Reads one era's shares and caps from its rounds; previous carries the carry-over of each round's predecessor.
PrizeEra readEra(const std::vector<const DrawRecord*>& draws, const std::map<int32_t, int64_t>& carryBefore) {
    PrizeEra era;
    era.firstRound = draws.front()->round;
    era.lastRound = draws.back()->round;
    era.rounds = static_cast<int32_t>(draws.size());
    std::vector<double> share2, share3, share1, fixed5;
    int64_t capAlone = 0, capCarry = 0, topAlone = 0, topCarry = 0;
    for (const DrawRecord* d : draws) {
        fixed5.push_back(static_cast<double>(d->tierPrize[4]));
        const auto found = carryBefore.find(d->round);
        const int64_t carryIn = found == carryBefore.end() ? -1 : found->second;
        if (d->tierWinners[1] > 0) {
            const double total = paidPool(*d, 2) + paidPool(*d, 3) + paidPool(*d, 4);
            share2.push_back(paidPool(*d, 2) / total);
            share3.push_back(paidPool(*d, 3) / total);
            // With nothing carried in, the round's own 1等 pool is what its winners got plus what went on.
            if (carryIn == 0)
                share1.push_back((pool(*d, 1) + static_cast<double>(d->carryOver)) / total);
        }
        if (d->tierWinners[0] > 0 && carryIn >= 0) {
            int64_t& top = carryIn > 0 ? topCarry : topAlone;
            top = std::max(top, d->tierPrize[0]);
            if (d->carryOver > 0) { // paid up to the cap, the rest carried over
                int64_t& cap = carryIn > 0 ? capCarry : capAlone;
                cap = std::max(cap, d->tierPrize[0]);
            }
        }
    }
    const double s2 = median(share2), s3 = median(share3), s1 = median(share1);
    const double scale = 1.0 / (1.0 + s1); // tiers 2..4 together are 1 / (1 + s1) of the fund less tier 5
    era.poolShare[0] = s1 * scale;
    era.poolShare[1] = s2 * scale;
    era.poolShare[2] = s3 * scale;
    era.poolShare[3] = (1.0 - s2 - s3) * scale;
    era.fixedPrize5 = static_cast<int64_t>(median(fixed5));
    era.capWithoutCarry = capAlone > 0 ? capAlone : topAlone;
    era.capWithCarry = capCarry > 0 ? capCarry : std::max(topCarry, era.capWithoutCarry);
    return era;
}

} // namespace

PrizeRules findPrizeRules(const DrawTable& table, int32_t throughRound) {
    PrizeRules rules;
    std::vector<const DrawRecord*> usable;
    std::map<int32_t, int64_t> carryBefore;
    for (size_t i = 0; i < table.size(); ++i) {
        const DrawRecord& d = table[i];
        if (throughRound > 0 && d.round > throughRound)
            break;
        if (i > 0 && table[i - 1].round == d.round - 1)
            carryBefore[d.round] = table[i - 1].carryOver;
        if (hasPools(d))
            usable.push_back(&d);
    }
    if (usable.empty())
        return rules;

    // Split where the tier-3 to tier-2 ratio leaves the current era's level for good.
    std::vector<std::vector<const DrawRecord*>> eras(1);
    double level = 0.0;
    std::vector<double> opening;
    for (size_t i = 0; i < usable.size(); ++i) {
        const DrawRecord* d = usable[i];
        eras.back().push_back(d);
        if (d->tierWinners[1] == 0)
            continue;
        const double ratio = pool(*d, 3) / pool(*d, 2);
        if (level == 0.0) {
            opening.push_back(ratio);
            if (opening.size() >= kEraConfirm)
                level = median(opening);
            continue;
        }
        if (std::abs(ratio / level - 1.0) <= kEraJump)
            continue;
        // Confirm on the next rounds with a tier-2 winner before starting a new era here.
        int confirmed = 0, seen = 0;
        for (size_t j = i + 1; j < usable.size() && seen < kEraConfirm; ++j) {
            if (usable[j]->tierWinners[1] == 0)
                continue;
            ++seen;
            if (std::abs(pool(*usable[j], 3) / pool(*usable[j], 2) / level - 1.0) > kEraJump)
                ++confirmed;
        }
        if (seen == kEraConfirm && confirmed == kEraConfirm) {
            eras.back().pop_back();
            eras.push_back({d});
            opening.assign(1, ratio);
            level = 0.0;
        }
    }
    for (const auto& draws : eras)
        if (!draws.empty())
            rules.eras.push_back(readEra(draws, carryBefore));
    return rules;
}

bool plausiblePrizeRules(const PrizeRules& rules) {
    return !rules.eras.empty() && rules.eras.size() <= kMostPrizeEras;
}

const PrizeEra* eraOfRound(const PrizeRules& rules, int32_t round) {
    const PrizeEra* found = nullptr;
    for (const PrizeEra& era : rules.eras)
        if (found == nullptr || era.firstRound <= round)
            found = &era;
    return found;
}

int64_t recoverSales(const DrawRecord& draw, const PrizeRules& rules) {
    if (draw.sales > 0)
        return draw.sales;
    const PrizeEra* era = eraOfRound(rules, draw.round);
    if (era == nullptr || !hasPools(draw) || rules.fundShare <= 0.0)
        return 0;
    // A tier without a winner rolls its pool away, so only the tiers that paid tell the fund.
    double paid = paidPool(draw, 3) + paidPool(draw, 4);
    double share = era->poolShare[2] + era->poolShare[3];
    if (draw.tierWinners[1] > 0) {
        paid += paidPool(draw, 2);
        share += era->poolShare[1];
    }
    if (share <= 0.0)
        return 0;
    const double fund = paid / share + static_cast<double>(draw.tierPrize[4] * draw.tierWinners[4]);
    const double sales = fund / rules.fundShare;
    return static_cast<int64_t>(std::llround(sales / kTicketPrice)) * kTicketPrice;
}

std::array<double, kTierSlots> tierProbabilities(const GameSpec& spec) {
    const RandomPlayOdds odds = randomPlayOdds(spec);
    std::array<double, kTierSlots> p{};
    for (int t = 0; t < spec.tierCount && t < kPrizeTiers; ++t)
        p[static_cast<size_t>(t)] =
            static_cast<double>(odds.ways[static_cast<size_t>(t)]) / static_cast<double>(odds.combinations);
    return p;
}

} // namespace sorabito
