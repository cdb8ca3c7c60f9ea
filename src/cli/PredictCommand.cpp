#include "base/LocalClock.h"
#include "cli/Commands.h"
#include "cli/JsonConvert.h"
#include "service/HistoryStore.h"
#include "service/HistoryWriteMessage.h"
#include "service/PageSettings.h"
#include "service/PredictionReport.h"
#include "service/PredictionService.h"

#include <limits>

namespace sorabito::cli {

namespace {

// The command line goes on past ignored list input, saying on stderr what it drops.
class CliFrontEnd final : public PredictionFrontEnd {
public:
    explicit CliFrontEnd(std::ostream& err) : err_(err) {}
    bool acceptIgnoredInput(const NumberListCheck& check) override {
        for (const auto& warning : check.warnings)
            err_ << warning << '\n';
        return true;
    }

private:
    std::ostream& err_;
};

void printBatch(std::ostream& out, const PredictionBatch& batch) {
    const PredictionReport report = predictionReport(batch);
    out << report.heading << '\n' << report.parameterText << "\n\n";
    for (const TicketLine& line : report.tickets)
        out << ticketPrintLine(line) << '\n';
}

} // namespace

int runPredict(CommandContext& ctx) {
    const std::string mode = ctx.text("mode").value_or("param");
    if (mode != "param" && mode != "auto" && mode != "stat" && mode != "value") {
        ctx.usageError("--mode は param・auto・stat・value のどれかです (指定: \"" + mode + "\")");
    }
    if (mode != "param" && (ctx.has("weights") || ctx.has("window"))) {
        ctx.usageError("--weights と --window は --mode param で使います");
    }
    if (mode != "stat" && (ctx.has("stat-weights") || ctx.has("pair-window"))) {
        ctx.usageError("--stat-weights と --pair-window は --mode stat で使います");
    }
    if (mode != "value" && ctx.has("outside-support")) {
        ctx.usageError("--outside-support は --mode value で使います");
    }
    const GameSpec& spec = gameSpec();
    const auto ticketsOption = ctx.integer("tickets", 1, spec.maxTicketCount);
    const auto windowOption = ctx.integer("window", spec.hotWindowMin, spec.hotWindowMax);
    const auto statWeightsOption = ctx.integerList("stat-weights", 3, 0, 100);
    const auto pairWindowOption = ctx.integer("pair-window", 0, std::numeric_limits<int32_t>::max());
    const auto seedOption = ctx.integer("seed", 0, std::numeric_limits<uint32_t>::max());
    const auto roundOption = ctx.integer("round", 0, std::numeric_limits<int32_t>::max());
    weightsOption(ctx, TheoryWeights{}); // checks the option's form before any file is read

    const DrawTable table = ctx.loadTable();
    const PredictSettings predictSettings = ctx.session().predictSettings();

    PredictionRequest request;
    request.includeText = ctx.text("include").value_or(predictSettings.include);
    request.excludeText = ctx.text("exclude").value_or(predictSettings.exclude);
    request.targetRound = roundOption ? static_cast<int32_t>(*roundOption) : nextRound(table);
    if (seedOption)
        request.seed = static_cast<uint32_t>(*seedOption);
    if (mode == "value") {
        request.kind = PredictionKind::Value;
        request.outsideSupport = ctx.has("outside-support");
        request.ticketCount =
            static_cast<int32_t>(ticketsOption.value_or(readValueSettings(ctx.session().settingsPath()).ticketCount));
    } else if (mode == "stat") {
        const StatSettings settings = ctx.session().statSettings();
        request.kind = PredictionKind::Statistical;
        request.statWeights = statWeightsFrom(settings);
        if (statWeightsOption) {
            request.statWeights.gapWeight = (*statWeightsOption)[0];
            request.statWeights.pairWeight = (*statWeightsOption)[1];
            request.statWeights.zoneWeight = (*statWeightsOption)[2];
        }
        if (pairWindowOption)
            request.statWeights.pairWindow = static_cast<int32_t>(*pairWindowOption);
        request.ticketCount = static_cast<int32_t>(ticketsOption.value_or(settings.ticketCount));
    } else {
        request.kind = mode == "auto" ? PredictionKind::Automatic : PredictionKind::Parameter;
        request.weights = weightsOption(ctx, predictSettings.weights);
        request.weights.hotWindow = static_cast<int32_t>(windowOption.value_or(predictSettings.weights.hotWindow));
        request.ticketCount = static_cast<int32_t>(ticketsOption.value_or(predictSettings.ticketCount));
    }

    CliFrontEnd frontEnd(ctx.err());
    const PredictionOutcome outcome = runPrediction(table, request, frontEnd);
    if (!outcome.batch)
        throw CommandError{outcome.refusal ? outcome.refusal->message : std::string()};
    const PredictionBatch& batch = *outcome.batch;

    std::optional<SaveResult> recorded;
    if (ctx.has("record")) {
        Session& session = ctx.session();
        recorded = session.history().record(predictionCode(batch.kind), batch.weights, batch.tickets, session.now(),
                                            batch.targetRound);
    }
    const std::optional<std::string> recordFailure = recorded ? historyWriteMessage(*recorded) : std::nullopt;

    if (request.kind == PredictionKind::Value) {
        printValueBatch(ctx, table, batch, recordFields(recorded));
    } else if (ctx.json()) {
        Json tickets = Json::array();
        for (const auto& ticket : batch.tickets) {
            tickets.push_back(ticketJson(ticket));
        }
        Json document = {{"targetRound", batch.targetRound},
                         {"mode", predictionCode(batch.kind)},
                         {"modeName", predictionKindName(batch.kind)},
                         {"weights", weightsJson(batch.weights)},
                         {"parameterText", batch.parameterText},
                         {"tickets", tickets},
                         {"statistical", batch.kind == PredictionKind::Statistical}};
        document.update(recordFields(recorded));
        printJson(ctx.out(), document);
    } else {
        printBatch(ctx.out(), batch);
    }
    if (recordFailure)
        throw CommandError{*recordFailure};
    return 0;
}

} // namespace sorabito::cli
