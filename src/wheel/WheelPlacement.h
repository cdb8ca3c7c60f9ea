#pragma once

#include "wheel/WheelTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace sorabito {

// Expected payout of one ticket (six ascending numbers), in any unit; the caller's model.
using TicketScore = std::function<double(const std::array<int32_t, 6>&)>;

// The numbers of a ticket on positions under a placement, ascending.
std::array<int32_t, 6> ticketNumbers(PositionMask ticket, std::span<const int32_t> numberAtPosition);

// Which chosen number sits at which position: starts from the sorted numbers on positions 0..n-1 and keeps
// every swap of two positions that raises the sum of the tickets' scores, trying pairs in a seeded order until
// a whole round of pairs raises nothing or maxScores scores were asked for. The guarantee is the same under
// every placement; the sum is never below the plain one.
WheelPlacement placeForPayout(std::span<const PositionMask> tickets, std::vector<int32_t> numbers,
                              const TicketScore& scoreOfTicket, uint64_t seed = 1, int64_t maxScores = 200000);

} // namespace sorabito
