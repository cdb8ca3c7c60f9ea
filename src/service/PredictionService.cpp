#include "service/PredictionService.h"

#include "data/Format.h"
#include "data/GameSpec.h"
#include "payout/ValueTickets.h"
#include "service/ValuePool.h"
#include "stats/StatGeneration.h"
#include "theory/AutoWeights.h"
#include "theory/ParameterText.h"
#include "theory/RunSeed.h"
#include "theory/TheoryProfile.h"
#include "theory/TicketGeneration.h"

#include <algorithm>

namespace sorabito {

namespace {

struct Lists {
    std::vector<int32_t> include;
    std::vector<int32_t> exclude;
};

PredictionOutcome refuse(std::string message, NoticeIcon icon, int32_t listField = 0) {
    return {std::nullopt, PredictionRefusal{std::move(message), icon, listField}};
}

std::string tooFewDraws(size_t draws) {
    return formatText(
        "当せんデータが %d 回分以上必要です (現在 %d 回分)。\n「データ取り込み」でデータを取得してください。",
        kMinimumPredictionDraws, static_cast<int>(draws));
}

// The lists, or the refusal that stops the run.
std::optional<PredictionOutcome> readLists(const PredictionRequest& request, PredictionFrontEnd& frontEnd,
                                           Lists& lists) {
    const NumberListCheck check = checkNumberLists(request.includeText, request.excludeText);
    if (!check.error.empty())
        return refuse(check.error, NoticeIcon::Warning, check.errorField);
    if (!check.warnings.empty() && !frontEnd.acceptIgnoredInput(check))
        return refuse({}, NoticeIcon::Warning, check.warningField == 2 ? 2 : 1);
    lists = {check.include, check.exclude};
    return std::nullopt;
}

class BusyScope {
public:
    explicit BusyScope(PredictionFrontEnd& frontEnd) : frontEnd_(frontEnd) { frontEnd_.busy(true); }
    ~BusyScope() { frontEnd_.busy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    PredictionFrontEnd& frontEnd_;
};

int32_t ticketsWanted(const PredictionRequest& request) {
    return std::clamp<int32_t>(request.ticketCount, 1, gameSpec().maxTicketCount);
}

} // namespace

ValueSearchRequest valueSearchRequest(const PredictionRequest& request, const std::vector<int32_t>& include,
                                      const std::vector<int32_t>& exclude) {
    ValueSearchRequest search;
    search.tickets = ticketsWanted(request);
    search.include = include;
    search.exclude = exclude;
    search.outsideSupport = request.outsideSupport;
    search.skip = request.valueSkip;
    return search;
}

namespace {

PredictionOutcome theoryRun(const DrawTable& table, const PredictionRequest& request, const TheoryWeights& weights,
                            const Lists& lists, bool automatic) {
    if (table.size() < static_cast<size_t>(kMinimumPredictionDraws))
        return refuse(tooFewDraws(table.size()), NoticeIcon::Error);
    if (allWeightsZero(weights))
        return refuse("理論の重視度がすべて 0 です。少なくとも 1 つは 1 以上にしてください。", NoticeIcon::Warning);
    const GameSpec& spec = gameSpec();
    Mt19937 engine = makeRunEngine(request.seed);
    const TheoryProfile profile =
        buildTheoryProfile(table, static_cast<int64_t>(table.size()), weights.hotWindow, spec);
    PredictionBatch batch;
    batch.tickets =
        generateTickets(profile, weights, ticketsWanted(request), lists.include, lists.exclude, engine, spec);
    if (batch.tickets.empty())
        return refuse("候補を作れませんでした。使わない数字が多すぎないか確認してください。", NoticeIcon::Error);
    batch.targetRound = request.targetRound;
    batch.kind = automatic ? PredictionKind::Automatic : PredictionKind::Parameter;
    batch.weights = weights;
    batch.parameterText = theoryParameterText(weights, automatic);
    return {std::move(batch), std::nullopt};
}

PredictionOutcome parameterRun(const DrawTable& table, const PredictionRequest& request, PredictionFrontEnd& frontEnd) {
    Lists lists;
    if (auto refusal = readLists(request, frontEnd, lists))
        return std::move(*refusal);
    BusyScope busy(frontEnd);
    return theoryRun(table, request, request.weights, lists, false);
}

PredictionOutcome automaticRun(const DrawTable& table, const PredictionRequest& request, PredictionFrontEnd& frontEnd) {
    if (table.size() < static_cast<size_t>(kMinimumPredictionDraws))
        return refuse(formatText("当せんデータが %d 回分以上必要です。「データ取り込み」でデータを取得してください。",
                                 kMinimumPredictionDraws),
                      NoticeIcon::Error);
    Lists lists;
    if (auto refusal = readLists(request, frontEnd, lists))
        return std::move(*refusal);
    TheoryWeights weights;
    {
        BusyScope busy(frontEnd);
        weights = autoWeights(table);
    }
    frontEnd.weightsChosen(weights);
    BusyScope busy(frontEnd);
    return theoryRun(table, request, weights, lists, true);
}

PredictionOutcome statisticalRun(const DrawTable& table, const PredictionRequest& request,
                                 PredictionFrontEnd& frontEnd) {
    if (table.size() < static_cast<size_t>(kMinimumPredictionDraws))
        return refuse(tooFewDraws(table.size()), NoticeIcon::Error);
    const StatWeights& weights = request.statWeights;
    if (allWeightsZero(weights))
        return refuse("重視度がすべて 0 です。少なくとも 1 つは 1 以上にしてください。", NoticeIcon::Warning);
    Lists lists;
    if (auto refusal = readLists(request, frontEnd, lists))
        return std::move(*refusal);
    PredictionBatch batch;
    {
        BusyScope busy(frontEnd);
        Mt19937 engine = makeRunEngine(request.seed);
        batch.tickets =
            generateStatTickets(table, weights, ticketsWanted(request), lists.include, lists.exclude, engine);
    }
    if (batch.tickets.empty())
        return refuse("候補を作れませんでした。「予想」タブの使わない数字が多すぎないか確認してください。",
                      NoticeIcon::Error);
    batch.targetRound = request.targetRound;
    batch.kind = PredictionKind::Statistical;
    batch.weights = TheoryWeights{}; // a statistical run is recorded with the neutral weights
    batch.parameterText = statWeightsText(weights);
    return {std::move(batch), std::nullopt};
}

// The tickets with the highest expected payout; the history records them with the neutral weights.
PredictionOutcome valueRun(const DrawTable& table, const PredictionRequest& request, PredictionFrontEnd& frontEnd) {
    if (table.size() < static_cast<size_t>(kMinimumPredictionDraws))
        return refuse(tooFewDraws(table.size()), NoticeIcon::Error);
    Lists lists;
    if (auto refusal = readLists(request, frontEnd, lists))
        return std::move(*refusal);
    ValueProposal proposal;
    const ValuePool* pool = request.valuePool.get();
    if (pool && pool->candidates.round == request.targetRound) {
        // The page's walk answers at once when it can; otherwise it still spares the fit.
        BusyScope busy(frontEnd);
        proposal = proposeValueTickets(*pool->model, &pool->candidates,
                                       valueSearchRequest(request, lists.include, lists.exclude));
    } else {
        BusyScope busy(frontEnd);
        proposal = proposeValueTickets(table, request.targetRound, ticketsWanted(request), lists.include, lists.exclude,
                                       request.outsideSupport, request.valueSkip);
    }
    if (proposal.tickets.empty())
        return refuse(proposal.refusal, NoticeIcon::Error);
    PredictionBatch batch;
    batch.targetRound = request.targetRound;
    batch.kind = PredictionKind::Value;
    batch.weights = TheoryWeights{};
    batch.parameterText = proposal.parameterText;
    batch.tickets = std::move(proposal.tickets);
    return {std::move(batch), std::nullopt};
}

} // namespace

std::string_view predictionCaption(PredictionKind kind) {
    switch (kind) {
    case PredictionKind::Automatic:
        return "おまかせ予想";
    case PredictionKind::Statistical:
        return "統計予想";
    case PredictionKind::Value:
        return "払戻の多い組み合わせ";
    case PredictionKind::Parameter:
    case PredictionKind::Wheel:
        break;
    }
    return "予想";
}

PredictionOutcome runPrediction(const DrawTable& table, const PredictionRequest& request,
                                PredictionFrontEnd& frontEnd) {
    switch (request.kind) {
    case PredictionKind::Automatic:
        return automaticRun(table, request, frontEnd);
    case PredictionKind::Statistical:
        return statisticalRun(table, request, frontEnd);
    case PredictionKind::Value:
        return valueRun(table, request, frontEnd);
    case PredictionKind::Parameter:
    case PredictionKind::Wheel:
        break;
    }
    return parameterRun(table, request, frontEnd);
}

std::string ignoredInputQuestion(const NumberListCheck& check) {
    std::string text = "数字の指定に、そのままでは使えない入力があります。\n\n";
    for (const auto& warning : check.warnings)
        text += "・" + warning + "\n";
    text += "\nこれらを除いて予想しますか?\n(「いいえ」を押すと入力欄に戻ります)";
    return text;
}

} // namespace sorabito
