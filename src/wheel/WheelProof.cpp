#include "wheel/WheelProof.h"

#include "theory/CombinationSet.h"

#include <bit>
#include <vector>

namespace sorabito {

uint64_t binomial(int n, int k) {
    if (k < 0 || n < 0 || k > n)
        return 0;
    uint64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * static_cast<uint64_t>(n - k + i) / static_cast<uint64_t>(i);
    return r;
}

bool validGuarantee(const WheelGuarantee& g) {
    return g.numbers >= kWheelMinNumbers && g.numbers <= kWheelMaxNumbers && g.match >= kWheelMinMatch &&
           g.drawn <= kWheelMaxMatch && g.match <= g.drawn && g.drawn <= g.numbers;
}

namespace {

// The next mask with the same number of bits (Gosper).
inline uint32_t nextSubset(uint32_t v) {
    const uint32_t t = v | (v - 1);
    return (t + 1) | (((~t & -~t) - 1) >> (std::countr_zero(v) + 1));
}

bool ticketsWellFormed(const WheelGuarantee& g, std::span<const PositionMask> tickets, bool partOfTickets = false) {
    const uint32_t all = g.numbers >= 32 ? ~0u : ((1u << g.numbers) - 1);
    for (PositionMask t : tickets)
        if ((partOfTickets ? countNumbers(t) > kWheelTicketSize : countNumbers(t) != kWheelTicketSize) ||
            (t & ~all) != 0)
            return false;
    return true;
}

// Calls visit(mask) for every p-subset in increasing order while it returns true; the count visited.
template <class Visit> uint64_t forEachSubset(int n, int p, Visit&& visit) {
    uint64_t count = 0;
    const uint32_t last = ((1u << p) - 1) << (n - p);
    for (uint32_t s = (1u << p) - 1;; s = nextSubset(s)) {
        ++count;
        if (!visit(s) || s == last)
            break;
    }
    return count;
}

inline bool holds(uint32_t subset, std::span<const PositionMask> tickets, int t) {
    for (PositionMask ticket : tickets)
        if (countNumbers(ticket & subset) >= t)
            return true;
    return false;
}

} // namespace

WheelProof proveWheel(const WheelGuarantee& g, std::span<const PositionMask> tickets, bool partOfTickets) {
    WheelProof proof;
    if (!validGuarantee(g))
        return proof;
    if (!ticketsWellFormed(g, tickets, partOfTickets)) {
        proof.firstUncovered = (1u << g.drawn) - 1;
        return proof;
    }
    proof.subsetsChecked = forEachSubset(g.numbers, g.drawn, [&](uint32_t s) {
        if (holds(s, tickets, g.match))
            return true;
        proof.firstUncovered = s;
        return false;
    });
    proof.proven = !proof.firstUncovered;
    return proof;
}

uint64_t countCovered(const WheelGuarantee& g, std::span<const PositionMask> tickets) {
    if (!validGuarantee(g) || !ticketsWellFormed(g, tickets))
        return 0;
    uint64_t covered = 0;
    forEachSubset(g.numbers, g.drawn, [&](uint32_t s) {
        covered += holds(s, tickets, g.match) ? 1 : 0;
        return true;
    });
    return covered;
}

int32_t wheelLowerBound(const WheelGuarantee& g) {
    if (!validGuarantee(g) || g.match != g.drawn)
        return 1;
    // L(n, k, t) = ceil(n/k * ceil((n-1)/(k-1) * ... ceil((n-t+1)/(k-t+1)))).
    uint64_t bound = 1;
    for (int i = g.match - 1; i >= 0; --i) {
        const uint64_t num = static_cast<uint64_t>(g.numbers - i) * bound;
        const uint64_t den = static_cast<uint64_t>(kWheelTicketSize - i);
        bound = (num + den - 1) / den;
    }
    return static_cast<int32_t>(bound);
}

} // namespace sorabito
