#include "evidence/RandomReturn.h"

#include "evidence/PrizeTally.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace sorabito {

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
    // many tickets win anything, which distinct tickets they are (so which rounds), and each one's tier.
    std::mt19937_64 engine(seed);
    std::binomial_distribution<int64_t> winners(total, static_cast<double>(winningWays) /
                                                           static_cast<double>(odds.combinations));
    std::uniform_int_distribution<int64_t> wayOf(0, winningWays - 1);
    std::vector<double> returns(static_cast<size_t>(plays));
    std::vector<int64_t> chosen;
    std::vector<bool> taken(static_cast<size_t>(total), false);
    for (double& value : returns) {
        const int64_t count = winners(engine);
        // `count` distinct tickets out of `total`: few win, so a repeat is rare and simply drawn again.
        chosen.clear();
        std::uniform_int_distribution<int64_t> ticketOf(0, total - 1);
        while (static_cast<int64_t>(chosen.size()) < count) {
            const int64_t pick = ticketOf(engine);
            if (!taken[static_cast<size_t>(pick)]) {
                taken[static_cast<size_t>(pick)] = true;
                chosen.push_back(pick);
            }
        }
        int64_t won = 0;
        for (int64_t ticket : chosen) {
            const auto round = static_cast<size_t>(std::upper_bound(upTo.begin(), upTo.end(), ticket) - upTo.begin());
            int64_t way = wayOf(engine);
            int tier = 1;
            while (way >= odds.ways[static_cast<size_t>(tier - 1)]) {
                way -= odds.ways[static_cast<size_t>(tier - 1)];
                ++tier;
            }
            won += creditedPrize(*draws[round], tier);
            taken[static_cast<size_t>(ticket)] = false;
        }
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
