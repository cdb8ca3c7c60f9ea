#include "service/ValueService.h"

#include "data/Format.h"
#include "evidence/PrizeTally.h"
#include "history/HistoryMatching.h"
#include "payout/NumberPopularity.h"
#include "payout/PayoutOutlook.h"
#include "payout/PopularityValidation.h"
#include "payout/ValueSearch.h"
#include "service/PayoutBasis.h"
#include "theory/TicketText.h"

#include <algorithm>
#include <cmath>

namespace sorabito {

class ValueOutlook {
public:
    explicit ValueOutlook(PayoutModel model) : model(std::move(model)) {}
    const PayoutModel model;
};

namespace {

std::string yen(double amount) {
    return formatGrouped(std::llround(amount)) + "円";
}

std::vector<std::string> bestRow(const TicketValue& v) {
    return {numbersText(v.numbers.data()), formatText("×%.2f", v.popularity), yen(v.expectedPayout),
            formatText("%.1f%%", v.returnRate * 100.0)};
}

} // namespace

std::string_view popularityRefusal() {
    return kPopularityRefusal;
}

std::string_view payoutCaution() {
    return kPayoutCaution;
}

std::string_view valueNoDataText() {
    return "当せんデータが読み込まれていません。";
}

std::string_view valueFittingText() {
    return "人気度のモデルを計算しています…";
}

std::string valuePageNote() {
    return std::string(kPayoutCaution) +
           "当たったときに同じ組み合わせを持つ人が少ない組み合わせほど、払戻は多くなります。必ず含める"
           "数字・使わない数字は「予想」タブの指定を使います。";
}

std::vector<std::string> valueBestColumns() {
    return {"組み合わせ", "人気", "期待払戻", "還元率"};
}

std::string valueValidationText(const PopularityValidation* validation) {
    return validation ? validationSentence(*validation)
                      : std::string("モデルの検証 (見ていない回での当てはまり) を計算しています…");
}

std::shared_ptr<const ValueOutlook> nextRoundOutlook(const PayoutBasis& basis, const DrawTable& table) {
    if (!basis.fitted() || table.empty())
        return nullptr;
    return std::make_shared<const ValueOutlook>(payoutModelFor(basis, table, table.back().round + 1));
}

ValueOverview valueOverview(const ValueOutlook& outlook) {
    const PayoutModel& model = outlook.model;
    ValueOverview overview;
    overview.round = model.outlook.round;
    ValueSearchRequest request;
    request.tickets = kValueBestShown; // sharing at most as many numbers as the value run's tickets
    const ValueSearchResult found = searchBestTickets(model, request);
    const double average = found.averagePayout;
    overview.summary = formatText("第%d回の平均的な 1 口: 期待払戻 %s (還元率 %.1f%%)。", overview.round,
                                  yen(average).c_str(), average / static_cast<double>(kTicketPrice) * 100.0);
    overview.summary += formatText("売上 約 %.0f 億円", model.outlook.expectedSales / 1e8);
    overview.summary += model.outlook.carryOver > 0
                            ? formatText("、キャリーオーバー %s と見込みます。",
                                         yen(static_cast<double>(model.outlook.carryOver)).c_str())
                            : std::string("と見込みます。");
    for (const TicketValue& v : found.tickets)
        overview.best.push_back(bestRow(v));
    overview.numberPopularity = numberPopularity(model.popularity);
    return overview;
}

std::optional<TicketValuation> valueOneTicket(const DrawTable& table, int32_t targetRound, const Pick& numbers) {
    const PayoutOutlook outlook = preparePayoutOutlook(table, targetRound);
    if (!outlook.fitted())
        return std::nullopt;
    TicketValuation valuation;
    valuation.round = outlook.round;
    valuation.value = valueTicket(outlook.model, numbers);
    valuation.averagePayout = averageTicketPayout(outlook.model);
    valuation.expectedSales = outlook.model.outlook.expectedSales;
    valuation.carryOver = outlook.model.outlook.carryOver;
    return valuation;
}

BatchValuation valueBatch(const DrawTable& table, const PredictionBatch& batch) {
    const PayoutOutlook outlook = preparePayoutOutlook(table, batch.targetRound);
    BatchValuation valuation;
    valuation.averagePayout = averageTicketPayout(outlook.model);
    for (const Ticket& ticket : batch.tickets) {
        Pick pick{};
        std::copy_n(ticket.numbers.begin(), pick.size(), pick.begin());
        valuation.values.push_back(valueTicket(outlook.model, pick));
    }
    valuation.modeName = std::string(predictionKindName(batch.kind));
    valuation.heading = batchHeading(batch.targetRound, static_cast<int>(valuation.values.size()), valuation.modeName);
    return valuation;
}

std::string ticketValueLine(const TicketValue& value) {
    return ticketValueText(value);
}

std::optional<PopularityReport> popularityReport(const DrawTable& table) {
    PopularityModel model = fitPopularityModel(table);
    if (model.coefficients.empty())
        return std::nullopt;
    PopularityReport report;
    report.fittedThrough = model.fittedThrough;
    report.roundsFitted = model.roundsFitted;
    report.machineShare = model.machineShare;
    report.features = std::move(model.features);
    report.validation = validatePopularityModel(table, validationCut(table));
    report.validationSentence = validationSentence(report.validation);
    return report;
}

} // namespace sorabito
