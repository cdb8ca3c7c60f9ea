#include "payout/PayoutOutlook.h"

#include "data/Format.h"

#include <cmath>

namespace sorabito {

PayoutOutlook preparePayoutOutlook(const DrawTable& table, int32_t targetRound) {
    PayoutOutlook outlook;
    const int32_t newest = table.empty() ? 0 : table.back().round;
    outlook.round = targetRound > 0 ? targetRound : newest + 1;
    const int32_t through = std::min(newest, outlook.round - 1);
    outlook.rules = findPrizeRules(table, through);
    PopularityModel popularity = fitPopularityModel(table, through);
    if (!popularity.coefficients.empty() && popularity.targetRound != outlook.round)
        focusPopularityModel(popularity, table, outlook.round);
    outlook.model = preparePayout(popularity, roundOutlook(table, outlook.rules, outlook.round));
    return outlook;
}

PayoutOutlook payoutOutlookWith(const PopularityModel& fitted, const DrawTable& table, int32_t round) {
    PayoutOutlook outlook;
    outlook.round = round;
    outlook.rules = findPrizeRules(table, round - 1);
    PopularityModel popularity = fitted;
    if (!popularity.coefficients.empty() && popularity.targetRound != round)
        focusPopularityModel(popularity, table, round);
    outlook.model = preparePayout(popularity, roundOutlook(table, outlook.rules, round));
    return outlook;
}

int32_t validationCut(const DrawTable& table) {
    if (table.empty())
        return 0;
    const int32_t first = table.front().round, newest = table.back().round;
    if (newest >= 1900 && first < 1000)
        return 1800;
    return first + (newest - first) * 4 / 5;
}

std::string popularityLabel(double popularity) {
    return formatText("人気 ×%.1f", popularity);
}

std::string ticketValueText(const TicketValue& value) {
    return popularityLabel(value.popularity) + formatText("  期待払戻 %.0f円", value.expectedPayout) +
           (value.withinSupport ? "" : std::string(kOutsideSupportMark));
}

} // namespace sorabito
