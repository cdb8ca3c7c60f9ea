#include "evidence/RandomReturn.h"

#include "evidence/PrizeTally.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

namespace sorabito {

namespace {

__extension__ using Wide = unsigned __int128;

// Uniform in [0, range), exactly: the high word of a 64-bit draw times the range, drawn again in the rare
// case that would favour some values (Lemire).
uint64_t boundedUniform(std::mt19937_64& engine, uint64_t range) {
    Wide product = static_cast<Wide>(engine()) * range;
    auto low = static_cast<uint64_t>(product);
    if (low < range) {
        const uint64_t threshold = (0 - range) % range;
        while (low < threshold) {
            product = static_cast<Wide>(engine()) * range;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<uint64_t>(product >> 64);
}

} // namespace

int64_t creditedPrize(const DrawRecord& draw, int tier) {
    if (tier < 1 || tier > kPrizeTiers)
        return 0;
    const auto t = static_cast<size_t>(tier - 1);
    return draw.tierWinners[t] > 0 ? draw.tierPrize[t] : 0;
}

ReturnBand randomReturnBand(std::span<const DrawRecord* const> draws, std::span<const int64_t> tickets,
                            const RandomPlayOdds& odds, int plays, uint64_t seed) {
    ReturnBand band;
    const size_t rounds = std::min(draws.size(), tickets.size());
    // Tickets played up to and including each round, to find the round of the k-th ticket.
    std::vector<int64_t> upTo(rounds);
    int64_t total = 0;
    for (size_t r = 0; r < rounds; ++r) {
        total += std::max<int64_t>(0, tickets[r]);
        upTo[r] = total;
    }
    if (total == 0 || odds.combinations <= 0)
        return band;
    const double paid = static_cast<double>(total * kTicketPrice);

    int64_t winningWays = 0;
    for (int64_t ways : odds.ways)
        winningWays += ways;
    double expectedWon = 0.0;
    for (size_t r = 0; r < rounds; ++r) {
        for (int t = 1; t <= kPrizeTiers; ++t)
            expectedWon += static_cast<double>(tickets[r]) *
                           static_cast<double>(odds.ways[static_cast<size_t>(t - 1)]) /
                           static_cast<double>(odds.combinations) * static_cast<double>(creditedPrize(*draws[r], t));
    }
    band.expected = expectedWon / paid;
    if (plays <= 0 || winningWays == 0)
        return band;

    // A random ticket's tier does not depend on the draw, so the tiers of all tickets are independent: draw how
    // many tickets win anything, then each winner's tier. Where a tier pays the same in every round (5等 does)
    // its winners need no round; the others are put on distinct tickets, and so on rounds.
    std::array<std::optional<int64_t>, kPrizeTiers> samePrize;
    for (int t = 1; t <= kPrizeTiers; ++t) {
        std::optional<int64_t> prize;
        bool same = true;
        for (size_t r = 0; r < rounds && same; ++r) {
            if (tickets[r] <= 0)
                continue;
            const int64_t p = creditedPrize(*draws[r], t);
            same = !prize || *prize == p;
            prize = p;
        }
        if (same)
            samePrize[static_cast<size_t>(t - 1)] = prize.value_or(0);
    }
    std::mt19937_64 engine(seed);
    std::binomial_distribution<int64_t> winners(total, static_cast<double>(winningWays) /
                                                           static_cast<double>(odds.combinations));
    std::vector<double> returns(static_cast<size_t>(plays));
    std::vector<int64_t> placed;
    std::vector<bool> taken(static_cast<size_t>(total), false);
    for (double& value : returns) {
        const int64_t count = winners(engine);
        int64_t won = 0;
        placed.clear();
        for (int64_t w = 0; w < count; ++w) {
            uint64_t way = boundedUniform(engine, static_cast<uint64_t>(winningWays));
            size_t tier = 0;
            while (way >= static_cast<uint64_t>(odds.ways[tier])) {
                way -= static_cast<uint64_t>(odds.ways[tier]);
                ++tier;
            }
            if (samePrize[tier]) {
                won += *samePrize[tier];
                continue;
            }
            int64_t ticket = 0;
            do {
                ticket = static_cast<int64_t>(boundedUniform(engine, static_cast<uint64_t>(total)));
            } while (taken[static_cast<size_t>(ticket)]);
            taken[static_cast<size_t>(ticket)] = true;
            placed.push_back(ticket);
            const auto round = static_cast<size_t>(std::upper_bound(upTo.begin(), upTo.end(), ticket) - upTo.begin());
            won += creditedPrize(*draws[round], static_cast<int>(tier) + 1);
        }
        for (int64_t ticket : placed)
            taken[static_cast<size_t>(ticket)] = false;
        value = static_cast<double>(won) / paid;
    }
    std::sort(returns.begin(), returns.end());
    const auto at = [&](double share) {
        return returns[static_cast<size_t>(share * static_cast<double>(returns.size() - 1) + 0.5)];
    };
    band.low = at(0.025);
    band.high = at(0.975);
    return band;
}

} // namespace sorabito
