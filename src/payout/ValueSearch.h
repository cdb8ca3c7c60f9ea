#pragma once

#include "payout/ExpectedPayout.h"

#include <array>
#include <cstdint>
#include <vector>

namespace sorabito {

struct ValueSearchRequest {
    int32_t tickets = 5;
    std::vector<int32_t> include; // every proposed ticket holds all of these
    std::vector<int32_t> exclude; // and none of these
    int32_t maxShared = 3;        // two proposed tickets share at most this many numbers
};

struct ValueSearchResult {
    std::vector<TicketValue> tickets;     // best first
    int64_t combinationsSearched = 0;     // combinations that honoured the include and exclude lists
    double averagePayout = 0.0;           // mean expected payout over every combination of the game
    std::array<double, 5> averageTiers{}; // the same mean tier by tier (index tier - 1)
};

// Values every combination of the game and proposes, best first, each ticket with the highest expected payout
// that shares at most maxShared numbers with every ticket proposed before it. Fewer tickets when no more fit.
ValueSearchResult searchBestTickets(const PayoutModel& model, const ValueSearchRequest& request);

} // namespace sorabito
