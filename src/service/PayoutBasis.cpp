#include "service/PayoutBasis.h"

#include "payout/PayoutOutlook.h"
#include "payout/PopularityValidation.h"

#include <algorithm>

namespace sorabito {

PayoutBasis fitPayoutBasis(const DrawTable& table) {
    PayoutBasis basis;
    if (table.empty())
        return basis;
    basis.newestRound = table.back().round;
    basis.rules = findPrizeRules(table);
    // The fit refuses implausible prize rules itself; asking first spares it reading them again.
    if (plausiblePrizeRules(basis.rules))
        basis.popularity = fitPopularityModel(table);
    return basis;
}

PopularityValidation validatePayoutBasis(const DrawTable& table, const PayoutBasis* basis) {
    const bool plausible = basis ? basis->fitted() : plausiblePrizeRules(findPrizeRules(table));
    return plausible ? validatePopularityModel(table, validationCut(table)) : PopularityValidation{};
}

PayoutModel payoutModelFor(const PayoutBasis& basis, const DrawTable& table, int32_t targetRound) {
    return payoutOutlookWith(basis.popularity, table, targetRound).model;
}

RoundValues valueTickets(const PayoutBasis& basis, const DrawTable& table, int32_t targetRound,
                         std::span<const Ticket> tickets) {
    RoundValues values;
    if (!basis.fitted() || tickets.empty())
        return values;
    const PayoutModel model = payoutModelFor(basis, table, targetRound);
    values.carryOver = model.outlook.carryOver;
    const PayoutModel none = values.carryOver > 0 ? withoutCarryOver(model) : PayoutModel{};
    for (const Ticket& ticket : tickets) {
        Pick pick{};
        std::copy_n(ticket.numbers.begin(), pick.size(), pick.begin());
        std::sort(pick.begin(), pick.end());
        values.values.push_back(valueTicket(model, pick));
        if (values.carryOver > 0)
            values.payoutWithoutCarry.push_back(expectedPayout(none, pick));
    }
    return values;
}

} // namespace sorabito
