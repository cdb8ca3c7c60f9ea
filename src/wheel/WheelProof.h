#pragma once

#include "wheel/WheelTypes.h"

#include <cstdint>
#include <span>
#include <string>

namespace sorabito {

// C(n, k) for n up to 64; 0 when k is out of 0..n.
uint64_t binomial(int n, int k);

// Whether the guarantee's numbers are in range: 7 <= n <= 30, 3 <= t <= p <= 6, p <= n.
bool validGuarantee(const WheelGuarantee& g);

// Tries every p-subset of the n positions, in increasing order of its mask, and stops at the first one no
// ticket holds t of. A ticket with a position outside 0..n-1 or not of six positions refutes at once; with
// partOfTickets, a ticket may hold fewer positions (the rest of its numbers are not among the chosen).
WheelProof proveWheel(const WheelGuarantee& g, std::span<const PositionMask> tickets, bool partOfTickets = false);

// The number of p-subsets some ticket holds t of.
uint64_t countCovered(const WheelGuarantee& g, std::span<const PositionMask> tickets);

// The Schönheim bound for C(n, 6, t) when t == p; the trivial bound (1) otherwise.
int32_t wheelLowerBound(const WheelGuarantee& g);

} // namespace sorabito
