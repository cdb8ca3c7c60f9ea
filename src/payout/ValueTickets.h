#pragma once

#include "data/DrawRecord.h"
#include "payout/ValueSearch.h"
#include "theory/Ticket.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sorabito {

// The tickets of a "払戻重視" run: the best of the exhaustive value search, each sharing at most three numbers
// with the ones before it. A ticket's `total` is its expected return rate in percent.
struct ValueProposal {
    std::vector<Ticket> tickets;
    std::vector<TicketValue> values; // the same tickets, valued tier by tier
    double averagePayout = 0.0;      // of a ticket chosen uniformly at random
    std::string parameterText;       // the run's heading line
    std::string refusal;             // why no ticket came out; empty otherwise
};

// outsideSupport: tickets the popularity model rates by extrapolation may be proposed too; skip: tickets shown
// before, never proposed again (the next-best set).
ValueProposal proposeValueTickets(const DrawTable& table, int32_t targetRound, int32_t count,
                                  const std::vector<int32_t>& include, const std::vector<int32_t>& exclude,
                                  bool outsideSupport = false, const std::vector<Pick>& skip = {});

// The same from a prepared model, answered from a walk's candidates when they can tell (no walk), else by a
// walk of its own.
ValueProposal proposeValueTickets(const PayoutModel& model, const ValueCandidates* candidates,
                                  const ValueSearchRequest& request);

} // namespace sorabito
