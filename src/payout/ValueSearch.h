#pragma once

#include "payout/ExpectedPayout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace sorabito {

struct ValueSearchRequest {
    int32_t tickets = 5;
    std::vector<int32_t> include; // every proposed ticket holds all of these
    std::vector<int32_t> exclude; // and none of these
    int32_t maxShared = 3;        // two proposed tickets share at most this many numbers
    // Whether tickets the popularity model rates by extrapolation (TicketValue::withinSupport false) may be
    // proposed. Off, they never are.
    bool outsideSupport = false;
    // Tickets never proposed again (the sets already shown): the next-best set comes out.
    std::vector<Pick> skip{};
};

struct ValueSearchResult {
    std::vector<TicketValue> tickets; // best first
    int64_t combinationsSearched = 0; // combinations that honoured the include and exclude lists
    double averagePayout = 0.0;       // mean expected payout over every combination of the game
};

// Values every combination of the game and proposes, best first, each ticket with the highest expected payout
// that shares at most maxShared numbers with every ticket proposed before it and, unless asked otherwise, lies
// within what the popularity model saw. Fewer tickets when no more fit.
ValueSearchResult searchBestTickets(const PayoutModel& model, const ValueSearchRequest& request);

// The best combinations one walk found, kept so that later requests are answered without another walk: the
// same or stricter lists, another count or overlap, the sets already shown skipped.
struct ValueCandidates {
    int32_t round = 0;                             // the model's target round
    uint64_t include = 0, exclude = 0;             // the lists the walk honoured (number masks)
    bool outsideSupport = false;                   // whether tickets outside the model's support were kept
    std::vector<std::pair<double, uint64_t>> best; // expected payout and mask, best first (ties: smaller mask)
    bool complete = false;                         // holds every combination the lists allowed
    double averagePayout = 0.0;                    // mean expected payout over every combination (exact)
};

// Walks over every combination made so far in this process (what a caller that should not walk can check).
int64_t valueWalkCount();

// One walk keeping the best `keep` combinations the request's lists and support allow.
ValueCandidates collectValueCandidates(const PayoutModel& model, const ValueSearchRequest& request, size_t keep);

// What searchBestTickets would propose, from the candidates alone; none when they cannot tell (a wider walk's
// lists are not the request's, or the proposal would reach past the last candidate kept).
std::optional<ValueSearchResult> proposeFromCandidates(const PayoutModel& model, const ValueCandidates& candidates,
                                                       const ValueSearchRequest& request);

} // namespace sorabito
