#include "evidence/RandomReturn.h"

#include "evidence/PrizeTally.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

namespace sorabito {

int64_t creditedPrize(const DrawRecord& draw, int tier) {
    if (tier < 1 || tier > kPrizeTiers)
        return 0;
    const auto t = static_cast<size_t>(tier - 1);
    return draw.tierWinners[t] > 0 ? draw.tierPrize[t] : 0;
}

ReturnDistribution randomReturnDistribution(std::span<const DrawRecord* const> draws, std::span<const int64_t> tickets,
                                            const RandomPlayOdds& odds, int64_t cap) {
    ReturnDistribution out;
    out.cap = std::max<int64_t>(cap, 1);
    const size_t rounds = std::min(draws.size(), tickets.size());
    if (odds.combinations <= 0)
        return out;
    std::array<double, kPrizeTiers> chance{};
    for (size_t t = 0; t < chance.size(); ++t)
        chance[t] = static_cast<double>(odds.ways[t]) / static_cast<double>(odds.combinations);

    // The grid: the greatest common divisor of the prizes that can land on it.
    int64_t step = 0;
    for (size_t r = 0; r < rounds; ++r) {
        if (tickets[r] <= 0)
            continue;
        for (int t = 1; t <= kPrizeTiers; ++t)
            if (const int64_t prize = creditedPrize(*draws[r], t); prize > 0 && prize < out.cap)
                step = std::gcd(step, prize);
    }
    if (step == 0)
        step = out.cap;
    if (out.cap / step > kReturnGridCells)
        step = (out.cap + kReturnGridCells - 1) / kReturnGridCells;
    out.step = step;
    const auto cells = static_cast<size_t>((out.cap + step - 1) / step); // cell k holds k * step < cap
    out.mass.assign(cells, 0.0);
    out.mass[0] = 1.0;
    size_t reached = 1; // cells [0, reached) may hold mass

    std::vector<double> next(cells);
    for (size_t r = 0; r < rounds; ++r) {
        // One ticket of this round: no prize, or a tier's prize as a shift on the grid; a prize at or above
        // the cap moves all it touches beyond.
        struct Shift {
            size_t cells;
            double chance;
        };
        std::vector<Shift> shifts;
        double stay = 1.0;
        double over = 0.0;
        for (int t = 1; t <= kPrizeTiers; ++t) {
            const double p = chance[static_cast<size_t>(t - 1)];
            const int64_t prize = creditedPrize(*draws[r], t);
            if (p <= 0.0 || prize <= 0)
                continue;
            stay -= p;
            if (prize >= out.cap) {
                over += p;
                continue;
            }
            const auto shift =
                static_cast<size_t>(std::llround(static_cast<double>(prize) / static_cast<double>(step)));
            if (shift == 0)
                stay += p;
            else
                shifts.push_back({shift, p});
        }
        for (int64_t k = 0; k < tickets[r]; ++k) {
            size_t grown = reached;
            for (const Shift& s : shifts)
                grown = std::max(grown, std::min(cells, reached + s.cells));
            double spilled = 0.0;
            for (size_t x = 0; x < grown; ++x)
                next[x] = x < reached ? stay * out.mass[x] : 0.0;
            for (const Shift& s : shifts) {
                const size_t kept = s.cells < cells ? std::min(reached, cells - s.cells) : 0;
                for (size_t x = 0; x < kept; ++x)
                    next[x + s.cells] += s.chance * out.mass[x];
                for (size_t x = kept; x < reached; ++x)
                    spilled += s.chance * out.mass[x];
            }
            double onGrid = 0.0;
            for (size_t x = 0; x < reached; ++x)
                onGrid += out.mass[x];
            out.beyond += spilled + over * onGrid;
            std::copy_n(next.begin(), grown, out.mass.begin());
            reached = grown;
        }
    }
    return out;
}

namespace {

// The least yen x on the grid with P(won <= x) >= share; the cap when the grid does not reach it.
int64_t gridPoint(const ReturnDistribution& distribution, double share) {
    double below = 0.0;
    for (size_t k = 0; k < distribution.mass.size(); ++k) {
        below += distribution.mass[k];
        // A share met up to the rounding of the sum counts as met: the points 2.5 % and 97.5 % are read from a
        // sum of many small chances.
        if (below >= share * (1.0 - 1e-12))
            return static_cast<int64_t>(k) * distribution.step;
    }
    return distribution.cap;
}

} // namespace

ReturnBand randomReturnBand(std::span<const DrawRecord* const> draws, std::span<const int64_t> tickets,
                            const RandomPlayOdds& odds) {
    ReturnBand band;
    const size_t rounds = std::min(draws.size(), tickets.size());
    int64_t total = 0;
    for (size_t r = 0; r < rounds; ++r)
        total += std::max<int64_t>(0, tickets[r]);
    if (total == 0 || odds.combinations <= 0)
        return band;
    const double paid = static_cast<double>(total * kTicketPrice);
    double expectedWon = 0.0;
    for (size_t r = 0; r < rounds; ++r) {
        for (int t = 1; t <= kPrizeTiers; ++t)
            expectedWon += static_cast<double>(std::max<int64_t>(0, tickets[r])) *
                           static_cast<double>(odds.ways[static_cast<size_t>(t - 1)]) /
                           static_cast<double>(odds.combinations) * static_cast<double>(creditedPrize(*draws[r], t));
    }
    band.expected = expectedWon / paid;

    for (int64_t cap = 3 * total * kTicketPrice;; cap *= 2) {
        const ReturnDistribution distribution = randomReturnDistribution(draws, tickets, odds, cap);
        // The 97.5 % point lies on the grid once less than 2.5 % of the chance lies beyond it.
        if (distribution.beyond < 0.025 || cap > (int64_t{1} << 50)) {
            band.low = static_cast<double>(gridPoint(distribution, 0.025)) / paid;
            band.median = static_cast<double>(gridPoint(distribution, 0.5)) / paid;
            band.high = static_cast<double>(gridPoint(distribution, 0.975)) / paid;
            return band;
        }
    }
}

} // namespace sorabito
