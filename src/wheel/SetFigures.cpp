#include "wheel/SetFigures.h"

#include "wheel/WheelProof.h"

#include "theory/CombinationSet.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace sorabito {

int32_t ticketTier(std::span<const int32_t> ticket, std::span<const int32_t> draw, int32_t bonus) {
    const auto pick = static_cast<int32_t>(draw.size());
    int32_t matches = 0;
    bool hasBonus = false;
    for (int32_t number : ticket) {
        matches += std::find(draw.begin(), draw.end(), number) != draw.end() ? 1 : 0;
        hasBonus = hasBonus || number == bonus;
    }
    if (matches == pick)
        return 1;
    if (matches == pick - 1)
        return hasBonus ? 2 : 3;
    if (matches == pick - 2)
        return 4;
    if (matches == pick - 3)
        return 5;
    return 0;
}

std::array<double, kSetTiers> singleTicketChance(const DrawGame& game) {
    const int m = game.maxNumber;
    const int k = game.pick;
    const double draws = static_cast<double>(binomial(m, k));
    auto exactly = [&](int matches) {
        return static_cast<double>(binomial(k, matches) * binomial(m - k, k - matches)) / draws;
    };
    const double others = m - k; // the bonus is one of the numbers not drawn
    return {exactly(k), exactly(k - 1) / others, exactly(k - 1) * (others - 1) / others, exactly(k - 2),
            exactly(k - 3)};
}

namespace {

SetChance randomTickets(size_t count, const std::array<double, kSetTiers>& amounts, const DrawGame& game) {
    SetChance chance;
    const auto single = singleTicketChance(game);
    const auto n = static_cast<double>(count);
    double any = 0;
    for (int k = 0; k < kSetTiers; ++k) {
        chance.atLeastOneTier[k] = 1.0 - std::pow(1.0 - single[k], n);
        any += single[k];
        chance.expectedTotal += n * single[k] * amounts[k];
    }
    chance.atLeastOneAny = 1.0 - std::pow(1.0 - any, n);
    // Binomial(count, any), by the ratio of neighbouring terms.
    chance.prizesPerDraw.assign(count + 1, 0.0);
    double term = std::pow(1.0 - any, n);
    if (any >= 1.0) {
        chance.prizesPerDraw[count] = 1.0;
        return chance;
    }
    for (size_t w = 0; w <= count; ++w) {
        chance.prizesPerDraw[w] = term;
        term *= (n - static_cast<double>(w)) / static_cast<double>(w + 1) * any / (1.0 - any);
    }
    return chance;
}

struct Tally {
    std::array<uint64_t, kSetTiers> tier{};
    uint64_t any = 0;
    std::vector<uint64_t> prizes;
    double total = 0;
};

} // namespace

SetFigures setFigures(std::span<const std::array<int32_t, 6>> tickets, const std::array<double, kSetTiers>& amounts,
                      const DrawGame& game, const HitCondition* hit) {
    SetFigures figures;
    const int m = game.maxNumber;
    const int k = game.pick;
    const size_t count = tickets.size();
    std::vector<uint64_t> masks;
    for (const auto& ticket : tickets) {
        uint64_t mask = 0;
        for (int i = 0; i < k && i < 6; ++i)
            mask |= uint64_t{1} << (ticket[i] - 1);
        masks.push_back(mask);
    }
    uint64_t hitMask = 0;
    if (hit)
        for (int32_t number : hit->numbers)
            hitMask |= uint64_t{1} << (number - 1);

    Tally tally;
    tally.prizes.assign(count + 1, 0);
    const uint64_t bonusChoices = static_cast<uint64_t>(m - k);
    auto consider = [&](uint64_t draw, int bonus, double total, int prizes, uint64_t weight) {
        if (!hit || countNumbers(draw & hitMask) < hit->drawn)
            return;
        figures.hitOutcomes += weight;
        auto make = [&] {
            SetDraw d;
            int j = 0;
            for (uint64_t rest = draw; rest; rest &= rest - 1)
                d.numbers[j++] = std::countr_zero(rest) + 1;
            d.bonus = bonus;
            d.total = total;
            d.prizes = prizes;
            return d;
        };
        if (!figures.worstHit || total < figures.worstHit->total)
            figures.worstHit = make();
        if (!figures.bestHit || total > figures.bestHit->total)
            figures.bestHit = make();
    };
    // A draw with a ticket one short of all main numbers: every bonus in turn decides 2等 or 3等.
    auto nearMissDraw = [&](uint64_t draw) {
        std::array<int, kSetTiers> tiers{};
        for (size_t t = 0; t < count; ++t) {
            const int hits = countNumbers(masks[t] & draw);
            if (hits == k)
                ++tiers[0];
            else if (hits == k - 2)
                ++tiers[3];
            else if (hits == k - 3)
                ++tiers[4];
        }
        for (int bonus = 1; bonus <= m; ++bonus) {
            const uint64_t bit = uint64_t{1} << (bonus - 1);
            if (draw & bit)
                continue;
            std::array<int, kSetTiers> with = tiers;
            for (size_t t = 0; t < count; ++t)
                if (countNumbers(masks[t] & draw) == k - 1)
                    ++with[(masks[t] & bit) ? 1 : 2];
            int won = 0;
            double total = 0;
            for (int tier = 0; tier < kSetTiers; ++tier) {
                if (with[tier] > 0)
                    ++tally.tier[tier];
                won += with[tier];
                total += with[tier] * amounts[tier];
            }
            if (won > 0)
                ++tally.any;
            ++tally.prizes[won];
            tally.total += total;
            consider(draw, bonus, total, won, 1);
        }
    };

    // The tickets holding each number, and per ticket its matches with the draw's first k - 1 numbers: the last
    // number only moves the few tickets that hold it one level up.
    std::vector<std::vector<uint32_t>> holding(static_cast<size_t>(m));
    for (size_t t = 0; t < count; ++t)
        for (uint64_t rest = masks[t]; rest; rest &= rest - 1)
            holding[static_cast<size_t>(std::countr_zero(rest))].push_back(static_cast<uint32_t>(t));
    std::vector<int> prefixHits(count);
    std::array<int, 8> index{};
    for (int i = 0; i + 1 < k; ++i)
        index[i] = i;
    const int prefixLength = k - 1;
    while (true) {
        uint64_t prefix = 0;
        for (int i = 0; i < prefixLength; ++i)
            prefix |= uint64_t{1} << index[i];
        std::array<int, 8> levels{};
        for (size_t t = 0; t < count; ++t) {
            prefixHits[t] = countNumbers(masks[t] & prefix);
            ++levels[prefixHits[t]];
        }
        const int from = prefixLength == 0 ? 0 : index[prefixLength - 1] + 1;
        for (int x = from; x < m; ++x) {
            std::array<int, 8> level = levels;
            for (uint32_t t : holding[static_cast<size_t>(x)]) {
                --level[prefixHits[t]];
                ++level[prefixHits[t] + 1];
            }
            const uint64_t draw = prefix | (uint64_t{1} << x);
            if (level[k - 1] > 0) {
                nearMissDraw(draw);
                continue;
            }
            const int first = level[k], fourth = level[k - 2], fifth = k >= 3 ? level[k - 3] : 0;
            const int winners = first + fourth + fifth;
            tally.tier[0] += first > 0 ? bonusChoices : 0;
            tally.tier[3] += fourth > 0 ? bonusChoices : 0;
            tally.tier[4] += fifth > 0 ? bonusChoices : 0;
            tally.any += winners > 0 ? bonusChoices : 0;
            tally.prizes[static_cast<size_t>(winners)] += bonusChoices;
            const double total = first * amounts[0] + fourth * amounts[3] + fifth * amounts[4];
            tally.total += total * static_cast<double>(bonusChoices);
            if (hit)
                consider(draw, std::countr_zero(~draw) + 1, total, winners, bonusChoices);
        }
        int i = prefixLength - 1;
        while (i >= 0 && index[i] == m - k + i)
            --i;
        if (i < 0)
            break;
        ++index[i];
        for (int j = i + 1; j < prefixLength; ++j)
            index[j] = index[j - 1] + 1;
    }

    figures.outcomes = binomial(m, k) * bonusChoices;
    const auto outcomes = static_cast<double>(figures.outcomes);
    for (int tier = 0; tier < kSetTiers; ++tier)
        figures.set.atLeastOneTier[tier] = static_cast<double>(tally.tier[tier]) / outcomes;
    figures.set.atLeastOneAny = static_cast<double>(tally.any) / outcomes;
    figures.set.prizesPerDraw.resize(count + 1);
    for (size_t w = 0; w <= count; ++w)
        figures.set.prizesPerDraw[w] = static_cast<double>(tally.prizes[w]) / outcomes;
    figures.set.expectedTotal = tally.total / outcomes;
    figures.random = randomTickets(count, amounts, game);
    return figures;
}

} // namespace sorabito
