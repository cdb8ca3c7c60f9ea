// The expected return of the 期待値 page's best tickets and of the average ticket over the newest rounds of the
// real history, each round valued as the page would have valued it then: the popularity model fitted on the rounds
// before it, the sales and carry-over of the rounds before it. One round is one unit; the rounds are split by
// whether a carry-over came into their 1等. Prints the figures README.md quotes.
//
//   build/bin/return_rates [ROUNDS]   (default 100)

#include "payout/PayoutOutlook.h"
#include "payout/ValueSearch.h"
#include "service/ValueService.h"
#include "support/RealHistory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace sorabito;

struct RoundReturn {
    int32_t round = 0;
    int64_t carryOver = 0;
    double best = 0.0;       // mean return rate of the best tickets the page lists
    double average = 0.0;    // of a ticket chosen at random
    double wholeShare = 0.0; // of the best tickets' gain over the average ticket, the part from 1等・2等
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

void summarise(const char* name, const std::vector<RoundReturn>& rounds) {
    std::vector<double> best, average, share;
    for (const RoundReturn& r : rounds) {
        best.push_back(r.best * 100.0);
        average.push_back(r.average * 100.0);
        share.push_back(r.wholeShare * 100.0);
    }
    if (rounds.empty())
        return;
    const auto range = [](const std::vector<double>& v) { return std::minmax_element(v.begin(), v.end()); };
    const auto [bl, bh] = range(best);
    const auto [al, ah] = range(average);
    const auto [sl, sh] = range(share);
    std::printf("%-16s %3zu rounds  best tickets median %.1f %% (%.1f–%.1f)  average ticket median %.1f %% "
                "(%.1f–%.1f)  1等/2等 share of the gain median %.0f %% (%.0f–%.0f)\n",
                name, rounds.size(), median(best), *bl, *bh, median(average), *al, *ah, median(share), *sl, *sh);
}

} // namespace

int main(int argc, char** argv) {
    const DrawTable& table = testing::realHistory();
    if (table.empty()) {
        std::fprintf(stderr, "no draw history at %s\n", SORABITO_REAL_DATA_DIR);
        return 1;
    }
    const int32_t count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const int32_t newest = table.back().round;
    std::vector<RoundReturn> carried, none;
    std::printf("round  carry-over (yen)  best 5 %%  average %%  1等/2等 share %%\n");
    for (int32_t round = newest - count + 1; round <= newest; ++round) {
        const PayoutOutlook outlook = preparePayoutOutlook(table, round);
        if (!outlook.fitted())
            continue;
        ValueSearchRequest request;
        request.tickets = kValueBestShown;
        const ValueSearchResult found = searchBestTickets(outlook.model, request);
        const AverageTicket average = averageTicketValue(outlook.model);
        RoundReturn r;
        r.round = round;
        r.carryOver = outlook.model.outlook.carryOver;
        r.average = found.averagePayout / kTicketPrice;
        double whole = 0.0, gain = 0.0;
        for (const TicketValue& v : found.tickets) {
            r.best += v.returnRate / static_cast<double>(found.tickets.size());
            const PayoutGain g = gainOverAverage(v, average);
            whole += g.wholeTicket;
            gain += g.total();
        }
        r.wholeShare = gain > 0.0 ? whole / gain : 0.0;
        std::printf("%5d  %16lld  %8.1f  %9.1f  %15.0f\n", round, static_cast<long long>(r.carryOver), r.best * 100.0,
                    r.average * 100.0, r.wholeShare * 100.0);
        std::fflush(stdout);
        (r.carryOver > 0 ? carried : none).push_back(r);
    }
    std::printf("\n");
    std::vector<RoundReturn> all = carried;
    all.insert(all.end(), none.begin(), none.end());
    summarise("all rounds", all);
    summarise("carry-over in", carried);
    summarise("no carry-over", none);
    return 0;
}
