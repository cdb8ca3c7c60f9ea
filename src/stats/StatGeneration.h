#pragma once

#include "data/DrawRecord.h"
#include "stats/StatWeights.h"
#include "theory/Mt19937.h"
#include "theory/Ticket.h"

#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace sorabito {

inline constexpr int kStatAttempts = 30000;

// Pick weight of a pool number: overdue numbers (Z above 0, capped at 3) are drawn more often.
double statPickWeight(double z, int32_t gapWeight);

// Overlap limit of the statistical selection: 3 while at least four places are free, otherwise no limit.
int statOverlapLimitFor(int32_t freePlaces);

// Draws kStatAttempts weighted combinations honouring the include and exclude lists, scores each distinct
// one with scoreStatTicket and selects up to `count` tickets, best first, kept apart. Empty when count <= 0,
// the table is empty, the pool is too small or every combination was rejected.
std::vector<Ticket> generateStatTickets(const DrawTable& table, const StatWeights& weights, int count,
                                        std::span<const int32_t> include, std::span<const int32_t> exclude,
                                        std::mt19937& engine);
// The same tickets from the same seed, with the faster engine of the same sequence.
std::vector<Ticket> generateStatTickets(const DrawTable& table, const StatWeights& weights, int count,
                                        std::span<const int32_t> include, std::span<const int32_t> exclude,
                                        Mt19937& engine);

} // namespace sorabito
