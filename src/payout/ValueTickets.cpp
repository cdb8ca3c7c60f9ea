#include "payout/ValueTickets.h"

#include "data/Format.h"
#include "payout/PayoutOutlook.h"

namespace sorabito {

ValueProposal proposeValueTickets(const DrawTable& table, int32_t targetRound, int32_t count,
                                  const std::vector<int32_t>& include, const std::vector<int32_t>& exclude,
                                  bool outsideSupport, const std::vector<Pick>& skip) {
    const PayoutOutlook outlook = preparePayoutOutlook(table, targetRound);
    if (!outlook.fitted()) {
        ValueProposal proposal;
        proposal.refusal = std::string(kPopularityRefusal) + "「データ取り込み」でデータを取得してください。";
        return proposal;
    }
    ValueSearchRequest request;
    request.tickets = count;
    request.include = include;
    request.exclude = exclude;
    request.outsideSupport = outsideSupport;
    request.skip = skip;
    return proposeValueTickets(outlook.model, nullptr, request);
}

ValueProposal proposeValueTickets(const PayoutModel& model, const ValueCandidates* candidates,
                                  const ValueSearchRequest& request) {
    ValueProposal proposal;
    std::optional<ValueSearchResult> answer;
    if (candidates)
        answer = proposeFromCandidates(model, *candidates, request);
    const ValueSearchResult found = answer ? std::move(*answer) : searchBestTickets(model, request);
    proposal.averagePayout = found.averagePayout;
    for (const TicketValue& value : found.tickets) {
        Ticket ticket;
        std::copy(value.numbers.begin(), value.numbers.end(), ticket.numbers.begin());
        ticket.total = value.returnRate * 100.0;
        proposal.tickets.push_back(ticket);
        proposal.values.push_back(value);
    }
    if (proposal.tickets.empty()) {
        proposal.refusal = "候補を作れませんでした。使わない数字が多すぎないか確認してください。";
        return proposal;
    }
    proposal.parameterText =
        formatText("払戻重視  期待払戻 %.0f〜%.0f 円 (平均的な 1 口は %.0f 円)。"
                   "当せんしやすくはなりません。",
                   found.tickets.back().expectedPayout, found.tickets.front().expectedPayout, found.averagePayout);
    return proposal;
}

} // namespace sorabito
