#pragma once

#include "data/GameSpec.h"
#include "theory/TheoryProfile.h"
#include "theory/Ticket.h"

#include <array>
#include <cstdint>
#include <span>

namespace sorabito {

// Scores many combinations against one profile. Every share a theory can give (a histogram entry over its
// largest entry, a tail count over the largest tail count) is divided out once, so scoring a combination is
// table look-ups and additions in the same order as scoreTicket, which gives exactly the same values.
// Keeps references: it must not outlive the profile and weights.
class TicketScorer {
public:
    TicketScorer(const GameSpec& spec, const TheoryProfile& profile, const TheoryWeights& weights);

    Ticket operator()(std::span<const int32_t> numbers) const;
    // `sorted` holds pickCount ascending numbers within 1..maxNumber.
    Ticket scoreSorted(const int32_t* sorted) const;
    // The total of scoreSorted alone, for ranking many candidates without building their tickets.
    double totalOfSorted(const int32_t* sorted) const;

private:
    struct Scores {
        double hot = 0.0, oddEven = 0.0, highLow = 0.0, sum = 0.0, tail = 0.0;
    };
    Scores scoresOf(int32_t hotCount, int32_t oddCount, int32_t lowCount, int32_t sum, double tailSum,
                    bool usesRareTail, int picks) const;
    double totalOf(const Scores& scores) const;
    Ticket finish(Ticket ticket, double tailSum, bool usesRareTail, int picks) const;

    const GameSpec& spec_;
    const TheoryProfile& profile_;
    const TheoryWeights& weights_;
    std::array<double, kShapeBins> hotShare_{};
    std::array<double, kShapeBins> oddShare_{};
    std::array<double, kShapeBins> lowShare_{};
    std::array<double, kSumBuckets> sumShare_{};
    std::array<double, kTailDigits> tailShare_{};
    std::array<bool, kTailDigits> rareTail_{}; // one of the least frequent recent tails
    bool tailsCounted_ = false;
    double weightSum_ = 0.0;
};

// Scores one combination against a profile. `numbers` holds the combination in any order; only its first
// pickCount entries are read (a Ticket's seven slots can be passed as they are).
Ticket scoreTicket(const GameSpec& spec, const TheoryProfile& profile, const TheoryWeights& weights,
                   std::span<const int32_t> numbers);

} // namespace sorabito
