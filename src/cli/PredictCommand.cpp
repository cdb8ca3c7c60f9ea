#include "cli/Commands.h"
#include "cli/JsonConvert.h"
#include "cli/TextFormat.h"
#include "history/HistoryFile.h"
#include "history/HistoryMatching.h"
#include "history/HistoryRecording.h"
#include "platform/LocalClock.h"
#include "platform/PageSettings.h"
#include "stats/StatGeneration.h"
#include "stats/StatWeights.h"
#include "theory/AutoWeights.h"
#include "theory/NumberLists.h"
#include "theory/ParameterText.h"
#include "theory/PredictionBatch.h"
#include "theory/RunSeed.h"
#include "theory/TheoryProfile.h"
#include "theory/TicketGeneration.h"

#include <limits>

namespace sorabito::cli {

namespace {

constexpr int32_t kMinimumDraws = 100;

struct NumberLists {
    std::vector<int32_t> include;
    std::vector<int32_t> exclude;
};

// The lists as the pages read them, except that warnings are reported and the run goes on.
NumberLists readLists(CommandContext& ctx, const PredictSettings& settings) {
    const NumberListCheck check = checkNumberLists(ctx.text("include").value_or(settings.include),
                                                   ctx.text("exclude").value_or(settings.exclude));
    if (!check.error.empty()) {
        throw CommandError{check.error};
    }
    for (const auto& warning : check.warnings) {
        ctx.err() << warning << '\n';
    }
    return {check.include, check.exclude};
}

std::string tooFewDraws(std::size_t draws) {
    return format(
        "当せんデータが 100 回分以上必要です (現在 %d 回分)。\n「データ取り込み」でデータを取得してください。",
        static_cast<int>(draws));
}

void printBatch(std::ostream& out, const PredictionBatch& batch) {
    const std::string modeName(modeDisplayName(batch.mode));
    out << format("第 %d 回  候補 %d 口  (%s)", batch.targetRound, static_cast<int>(batch.tickets.size()),
                  modeName.c_str())
        << '\n'
        << batch.parameterText << "\n\n";
    int k = 0;
    for (const auto& ticket : batch.tickets) {
        out << format("%2d: ", ++k) << numbersText(ticket.numbers.data()) << format("  %3.0f点  ", ticket.total)
            << ticketDetails(ticket, batch.statistical) << '\n';
    }
}

} // namespace

int runPredict(CommandContext& ctx) {
    const std::string mode = ctx.text("mode").value_or("param");
    if (mode != "param" && mode != "auto" && mode != "stat") {
        ctx.usageError("--mode は param・auto・stat のどれかです (指定: \"" + mode + "\")");
    }
    if (mode != "param" && (ctx.has("weights") || ctx.has("window"))) {
        ctx.usageError("--weights と --window は --mode param で使います");
    }
    if (mode != "stat" && (ctx.has("stat-weights") || ctx.has("pair-window"))) {
        ctx.usageError("--stat-weights と --pair-window は --mode stat で使います");
    }
    const GameSpec& spec = gameSpec();
    const auto ticketsOption = ctx.integer("tickets", 1, 20);
    const auto windowOption = ctx.integer("window", spec.hotWindowMin, spec.hotWindowMax);
    const auto statWeightsOption = ctx.integerList("stat-weights", 3, 0, 100);
    const auto pairWindowOption = ctx.integer("pair-window", 0, std::numeric_limits<int32_t>::max());
    const auto seedOption = ctx.integer("seed", 0, std::numeric_limits<uint32_t>::max());
    const auto roundOption = ctx.integer("round", 0, std::numeric_limits<int32_t>::max());
    TheoryWeights weights = weightsOption(ctx, TheoryWeights{});

    const DrawTable table = ctx.loadTable();
    const PredictSettings predictSettings = readPredictSettings(ctx.settingsPath());
    std::mt19937 engine =
        makeRunEngine(seedOption ? std::optional<uint32_t>(static_cast<uint32_t>(*seedOption)) : std::nullopt);

    PredictionBatch batch;
    batch.targetRound = roundOption ? static_cast<int32_t>(*roundOption) : (table.empty() ? 1 : table.back().round + 1);
    if (mode == "stat") {
        if (table.size() < kMinimumDraws) {
            throw CommandError{tooFewDraws(table.size())};
        }
        const StatSettings settings = readStatSettings(ctx.settingsPath());
        StatWeights statWeights{settings.gapWeight, settings.pairWeight, settings.zoneWeight, settings.pairWindow};
        if (statWeightsOption) {
            statWeights.gapWeight = (*statWeightsOption)[0];
            statWeights.pairWeight = (*statWeightsOption)[1];
            statWeights.zoneWeight = (*statWeightsOption)[2];
        }
        if (pairWindowOption) {
            statWeights.pairWindow = static_cast<int32_t>(*pairWindowOption);
        }
        if (statWeights.gapWeight + statWeights.pairWeight + statWeights.zoneWeight == 0) {
            throw CommandError{"重視度がすべて 0 です。少なくとも 1 つは 1 以上にしてください。"};
        }
        const NumberLists lists = readLists(ctx, predictSettings);
        const int count = static_cast<int>(ticketsOption.value_or(settings.ticketCount));
        batch.tickets = generateStatTickets(table, statWeights, count, lists.include, lists.exclude, engine);
        if (batch.tickets.empty()) {
            throw CommandError{"候補を作れませんでした。「予想」タブの使わない数字が多すぎないか確認してください。"};
        }
        batch.mode = PredictionMode::Statistical;
        batch.parameterText = statWeightsText(statWeights);
        batch.statistical = true;
    } else {
        const bool automatic = mode == "auto";
        NumberLists lists;
        if (automatic) {
            if (table.size() < kMinimumDraws) {
                throw CommandError{
                    "当せんデータが 100 回分以上必要です。「データ取り込み」でデータを取得してください。"};
            }
            lists = readLists(ctx, predictSettings);
            weights = autoWeights(table);
        } else {
            lists = readLists(ctx, predictSettings);
            weights = weightsOption(ctx, predictSettings.weights);
            weights.hotWindow = static_cast<int32_t>(windowOption.value_or(predictSettings.weights.hotWindow));
        }
        if (table.size() < kMinimumDraws) {
            throw CommandError{tooFewDraws(table.size())};
        }
        if (weights.hotCold + weights.oddEven + weights.highLow + weights.sum + weights.tail == 0) {
            throw CommandError{"理論の重視度がすべて 0 です。少なくとも 1 つは 1 以上にしてください。"};
        }
        const int count = static_cast<int>(ticketsOption.value_or(predictSettings.ticketCount));
        const TheoryProfile profile =
            buildTheoryProfile(table, static_cast<int64_t>(table.size()), weights.hotWindow, spec);
        batch.tickets = generateTickets(profile, weights, count, lists.include, lists.exclude, engine, spec);
        if (batch.tickets.empty()) {
            throw CommandError{"候補を作れませんでした。使わない数字が多すぎないか確認してください。"};
        }
        batch.mode = automatic ? PredictionMode::Automatic : PredictionMode::Parameter;
        batch.weights = weights;
        batch.parameterText = theoryParameterText(weights, automatic);
    }

    bool recorded = true;
    if (ctx.has("record")) {
        HistoryList history;
        loadHistory(ctx.historyPath(), history);
        appendPredictionRun(history, batch.mode, batch.weights, batch.tickets, readLocalClock(), batch.targetRound);
        recorded = saveHistory(ctx.historyPath(), history);
    }

    if (ctx.json()) {
        Json tickets = Json::array();
        for (const auto& ticket : batch.tickets) {
            tickets.push_back(ticketJson(ticket));
        }
        printJson(ctx.out(), {{"targetRound", batch.targetRound},
                              {"mode", batch.mode},
                              {"modeName", modeDisplayName(batch.mode)},
                              {"weights", weightsJson(batch.weights)},
                              {"parameterText", batch.parameterText},
                              {"tickets", tickets},
                              {"statistical", batch.statistical}});
    } else {
        printBatch(ctx.out(), batch);
    }
    if (!recorded) {
        throw CommandError{"予想履歴 (" + std::string(spec.productCode) +
                           "_history.csv) を保存できませんでした。書き込みできるフォルダに置いてください。"};
    }
    return 0;
}

} // namespace sorabito::cli
