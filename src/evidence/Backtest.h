#pragma once

#include "data/DrawRecord.h"
#include "evidence/BacktestTypes.h"
#include "evidence/PrizeTally.h"
#include "evidence/RandomPlayOdds.h"
#include "evidence/RandomReturn.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

namespace sorabito {

// Positions in the table of the first and last tested round; empty when no round can be tested.
std::optional<std::pair<size_t, size_t>> backtestSpan(const DrawTable& table, int32_t fromRound, int32_t toRound);

// The engine seed of one method in one round: the same master seed gives the same seeds, whatever the threads.
uint32_t backtestEngineSeed(uint32_t masterSeed, int32_t round, BacktestMethod method);

// Tickets of one method from the draws before a round only (`earlier` holds nothing else).
std::vector<std::array<int32_t, kNumberSlots>> backtestTickets(const DrawTable& earlier, BacktestMethod method,
                                                               const BacktestRequest& request, uint32_t engineSeed);

// Replays every asked method on each tested round from the draws before it, with the random control beside
// them. Stops soon after `stop` is requested, with `cancelled` set and no summaries.
BacktestResult runBacktest(const DrawTable& table, const BacktestRequest& request,
                           const BacktestProgress& progress = {}, std::stop_token stop = {});

} // namespace sorabito
