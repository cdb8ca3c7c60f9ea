#include "service/ValuePrediction.h"

#include "data/Format.h"
#include "payout/ValueSearch.h"
#include "theory/TheoryProfile.h"
#include "theory/TicketScoring.h"

#include <algorithm>
#include <cmath>

namespace sorabito {

namespace {

PredictionOutcome refuse(std::string message, NoticeIcon icon, int32_t listField = 0) {
    return {std::nullopt, PredictionRefusal{std::move(message), icon, listField}};
}

} // namespace

PredictionOutcome runValuePrediction(const DrawTable& table, const std::function<const PayoutBasis&()>& basis,
                                     const PredictionRequest& request, PredictionFrontEnd& frontEnd) {
    if (table.size() < static_cast<size_t>(kMinimumPredictionDraws))
        return refuse(formatText("当せんデータが %d 回分以上必要です (現在 %d 回分)。\n「データ取り込み」でデータを取得"
                                 "してください。",
                                 kMinimumPredictionDraws, static_cast<int>(table.size())),
                      NoticeIcon::Error);
    const NumberListCheck lists = checkNumberLists(request.includeText, request.excludeText);
    if (!lists.error.empty())
        return refuse(lists.error, NoticeIcon::Warning, lists.errorField);
    if (!lists.warnings.empty() && !frontEnd.acceptIgnoredInput(lists))
        return refuse({}, NoticeIcon::Warning, lists.warningField == 2 ? 2 : 1);

    frontEnd.busy(true);
    const PayoutBasis& fitted = basis();
    ValueSearchResult found;
    if (fitted.fitted()) {
        ValueSearchRequest search;
        search.tickets = std::clamp<int32_t>(request.ticketCount, 1, 20);
        search.include = lists.include;
        search.exclude = lists.exclude;
        search.maxShared = kValueMaxShared;
        found = searchBestTickets(payoutModelFor(fitted, table, request.targetRound), search);
    }
    frontEnd.busy(false);
    if (!fitted.fitted())
        return refuse("人気度のモデルを作れませんでした。当せん金のデータが 200 回分以上必要です。", NoticeIcon::Error);
    if (found.tickets.empty())
        return refuse("候補を作れませんでした。使わない数字が多すぎないか確認してください。", NoticeIcon::Error);

    const GameSpec& spec = gameSpec();
    const TheoryWeights neutral;
    const TheoryProfile profile =
        buildTheoryProfile(table, static_cast<int64_t>(table.size()), neutral.hotWindow, spec);
    PredictionBatch batch;
    batch.targetRound = request.targetRound;
    batch.mode = PredictionMode::Value;
    batch.weights = neutral;
    batch.parameterText = formatText("期待払戻の高い順  (2 口の重なりは %d 個まで、平均的な 1 口は %.0f円)",
                                     kValueMaxShared, found.averagePayout);
    for (const TicketValue& value : found.tickets) {
        std::array<int32_t, kNumberSlots> numbers{};
        std::copy(value.numbers.begin(), value.numbers.end(), numbers.begin());
        batch.tickets.push_back(scoreTicket(spec, profile, neutral, numbers));
    }
    return {std::move(batch), std::nullopt};
}

} // namespace sorabito
