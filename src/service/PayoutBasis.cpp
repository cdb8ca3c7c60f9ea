#include "service/PayoutBasis.h"

#include "data/Format.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sorabito {

bool plausiblePrizeRules(const PrizeRules& rules) {
    constexpr size_t kMostEras = 12;
    return !rules.eras.empty() && rules.eras.size() <= kMostEras;
}

PayoutBasis fitPayoutBasis(const DrawTable& table) {
    PayoutBasis basis;
    if (table.empty())
        return basis;
    basis.newestRound = table.back().round;
    basis.rules = findPrizeRules(table);
    if (plausiblePrizeRules(basis.rules))
        basis.popularity = fitPopularityModel(table);
    return basis;
}

PayoutModel payoutModelFor(const PayoutBasis& basis, const DrawTable& table, int32_t targetRound) {
    PopularityModel popularity = basis.popularity;
    focusPopularityModel(popularity, table, targetRound);
    return preparePayout(popularity, roundOutlook(table, basis.rules, targetRound));
}

std::vector<TicketValue> valueTickets(const PayoutBasis& basis, const DrawTable& table, int32_t targetRound,
                                      std::span<const Ticket> tickets) {
    std::vector<TicketValue> values;
    if (!basis.fitted() || tickets.empty())
        return values;
    const PayoutModel model = payoutModelFor(basis, table, targetRound);
    for (const Ticket& ticket : tickets) {
        Pick pick{};
        std::copy_n(ticket.numbers.begin(), pick.size(), pick.begin());
        std::sort(pick.begin(), pick.end());
        values.push_back(valueTicket(model, pick));
    }
    return values;
}

int32_t validationCutRound(const DrawTable& table) {
    if (table.empty())
        return 0;
    const int32_t newest = table.back().round;
    if (newest > 2000)
        return 1800;
    return table[table.size() * 4 / 5].round;
}

std::string validationSentence(const PopularityValidation& v) {
    if (v.heldOutRounds <= 0)
        return "人気度のモデルを確かめられる回がまだありません (当せん金のデータが足りません)。";
    const auto percent = [](double r2) { return static_cast<int>(std::lround(std::max(r2, 0.0) * 100.0)); };
    // Index 0 is 3等, 1 is 4等, 2 is 5等.
    std::string drift;
    if (v.blocks.size() > 1) {
        double low = 1.0, high = 0.0;
        for (const ValidationBlock& b : v.blocks) {
            low = std::min(low, b.model[1].r2);
            high = std::max(high, b.model[1].r2);
        }
        drift = formatText("、区切った %d 期間ごとでは 4等 %d%%〜%d%%", static_cast<int>(v.blocks.size()), percent(low),
                           percent(high));
    }
    return formatText("第%d回までで作ったモデルは、見ていない第%d回以降の %d 回分で当せん者数のばらつきの "
                      "4等 %d%%・5等 %d%%・3等 %d%% を説明し (単純な回帰では %d%%・%d%%・%d%%)%s、4等の当せん金"
                      "との順位相関は %.2f でした。",
                      v.cutRound, v.cutRound + 1, v.heldOutRounds, percent(v.model[1].r2), percent(v.model[2].r2),
                      percent(v.model[0].r2), percent(v.yardstick[1].r2), percent(v.yardstick[2].r2),
                      percent(v.yardstick[0].r2), drift.c_str(), v.model[1].spearman);
}

} // namespace sorabito
