#pragma once

#include "data/DrawRecord.h"
#include "payout/ExpectedPayout.h"
#include "payout/PayoutTypes.h"
#include "payout/PopularityModel.h"
#include "payout/PrizeRules.h"
#include "theory/Ticket.h"

#include <cstdint>
#include <span>
#include <vector>

namespace sorabito {

// The popularity model fitted on a whole draw table, with the prize rules read from it: what every valuation
// of a ticket for a coming round starts from. Fitted once per change of the table.
struct PayoutBasis {
    int32_t newestRound = 0; // of the table the model was fitted on
    PopularityModel popularity;
    PrizeRules rules;

    bool fitted() const { return popularity.roundsFitted > 0; }
};

// Unfitted when the table's prize rules are not plausible.
PayoutBasis fitPayoutBasis(const DrawTable& table);

// The model checked on rounds it never saw (fitted up to the validation cut). `basis` is the table's fitted model
// when at hand: prize data it could not be fitted on is not checked either (no held-out rounds); without it the
// prize rules are read to tell.
PopularityValidation validatePayoutBasis(const DrawTable& table, const PayoutBasis* basis = nullptr);

// The valuation model of one target round: the popularity readied for it, the expected sales and carry-over.
PayoutModel payoutModelFor(const PayoutBasis& basis, const DrawTable& table, int32_t targetRound);

// Each ticket's popularity and expected payout for the round, in order, with the carry-over assumed and each
// ticket's expected payout were there none; no values when the model could not be fitted.
RoundValues valueTickets(const PayoutBasis& basis, const DrawTable& table, int32_t targetRound,
                         std::span<const Ticket> tickets);

} // namespace sorabito
