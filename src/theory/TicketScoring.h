#pragma once

#include "data/GameSpec.h"
#include "theory/TheoryProfile.h"
#include "theory/Ticket.h"

#include <cstdint>
#include <span>

namespace sorabito {

// Scores many combinations against one profile: the maxima the theories divide by are taken once.
// Gives exactly what scoreTicket gives. Keeps references: it must not outlive the profile and weights.
class TicketScorer {
public:
    TicketScorer(const GameSpec& spec, const TheoryProfile& profile, const TheoryWeights& weights);

    Ticket operator()(std::span<const int32_t> numbers) const;

private:
    const GameSpec& spec_;
    const TheoryProfile& profile_;
    const TheoryWeights& weights_;
    int32_t hotMax_ = 0;
    int32_t oddMax_ = 0;
    int32_t lowMax_ = 0;
    int32_t sumMax_ = 0;
    int32_t tailMax_ = 0;
    int32_t tailMin_ = 0;
};

// Scores one combination against a profile. `numbers` holds the combination in any order; only its first
// pickCount entries are read (a Ticket's seven slots can be passed as they are).
Ticket scoreTicket(const GameSpec& spec, const TheoryProfile& profile, const TheoryWeights& weights,
                   std::span<const int32_t> numbers);

} // namespace sorabito
