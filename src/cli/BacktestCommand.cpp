#include "base/DurableFile.h"
#include "cli/Commands.h"
#include "cli/JsonConvert.h"
#include "cli/TextFormat.h"
#include "cli/TextTable.h"
#include "data/Format.h"
#include "evidence/Backtest.h"
#include "evidence/BacktestCsv.h"
#include "evidence/BacktestText.h"
#include "service/PageSettings.h"
#include "theory/RunSeed.h"

#include <cmath>
#include <limits>

namespace sorabito::cli {

namespace {

constexpr int kMaxThreads = 64;

std::vector<BacktestMethod> methodsOption(const CommandContext& ctx) {
    const std::string text = ctx.text("methods").value_or("param,auto,stat");
    std::vector<BacktestMethod> methods;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string code = text.substr(start, comma - start);
        const auto method = backtestMethodFromCode(code);
        if (!method || *method == BacktestMethod::Random) {
            ctx.usageError("--methods は param・auto・stat をカンマ区切りで指定します (指定: \"" + text + "\")");
        }
        methods.push_back(*method);
        start = comma + 1;
    }
    return methods;
}

BacktestRequest requestFrom(const CommandContext& ctx) {
    const GameSpec& spec = gameSpec();
    const auto from = ctx.integer("from", 1, std::numeric_limits<int32_t>::max());
    const auto to = ctx.integer("to", 1, std::numeric_limits<int32_t>::max());
    const auto tickets = ctx.integer("tickets", 1, kBacktestMaxTickets);
    const auto seed = ctx.integer("seed", 0, std::numeric_limits<uint32_t>::max());
    const auto window = ctx.integer("window", spec.hotWindowMin, spec.hotWindowMax);
    const auto statWeights = ctx.integerList("stat-weights", 3, 0, 100);
    const auto pairWindow = ctx.integer("pair-window", 0, std::numeric_limits<int32_t>::max());
    const auto threads = ctx.integer("threads", 1, kMaxThreads);

    const PredictSettings predict = ctx.session().predictSettings();
    const StatSettings stat = ctx.session().statSettings();
    BacktestRequest request = backtestRequestFrom(predict, stat);
    request.methods = methodsOption(ctx);
    request.fromRound = static_cast<int32_t>(from.value_or(0));
    request.toRound = static_cast<int32_t>(to.value_or(0));
    request.ticketsPerRound = static_cast<int>(tickets.value_or(kBacktestDefaultTickets));
    request.seed = seed ? static_cast<uint32_t>(*seed) : freshRunSeed();
    request.threads = static_cast<int>(threads.value_or(0));
    request.theoryWeights = weightsOption(ctx, predict.weights);
    request.theoryWeights.hotWindow = static_cast<int32_t>(window.value_or(predict.weights.hotWindow));
    if (statWeights) {
        request.statWeights.gapWeight = (*statWeights)[0];
        request.statWeights.pairWeight = (*statWeights)[1];
        request.statWeights.zoneWeight = (*statWeights)[2];
    }
    if (pairWindow) {
        request.statWeights.pairWindow = static_cast<int32_t>(*pairWindow);
    }
    return request;
}

Json resultJson(const BacktestResult& result) {
    Json methods = Json::array();
    for (const MethodSummary& m : result.methods) {
        Json row{{"method", backtestMethodCode(m.method)},
                 {"tickets", m.tally.tickets},
                 {"cost", m.tally.cost()},
                 {"won", m.tally.won},
                 {"returnRate", m.tally.returnRate()},
                 {"randomReturnRange", {m.luck.low, m.luck.high}},
                 {"tierHits", m.tally.tierHits},
                 {"unknownAmountHits", m.tally.unknownAmountHits},
                 {"meanMatches", m.meanMatches},
                 {"ci95", {m.ciLow, m.ciHigh}}};
        if (m.pValue && m.pValueAdjusted) {
            row["pValue"] = *m.pValue;
            row["pValueAdjusted"] = *m.pValueAdjusted;
            row["verdict"] = verdictText(m, result.odds.meanMatches);
        }
        methods.push_back(std::move(row));
    }
    return {{"seed", result.seed},
            {"from", result.fromRound},
            {"to", result.toRound},
            {"rounds", result.testedRounds.size()},
            {"ticketsPerRound", result.ticketsPerRound},
            {"randomMeanMatches", result.odds.meanMatches},
            {"tierOdds", result.odds.oneInN},
            {"randomExpectedReturn", result.randomReturn.expected},
            {"randomReturnRange", {result.randomReturn.low, result.randomReturn.high}},
            {"independenceNotice", independenceNotice()},
            {"statisticsNotice", statisticsNotice(result.methods.empty() ? 0 : result.methods.size() - 1)},
            {"prizeNotice", prizeNotice()},
            {"methods", methods}};
}

void printResult(std::ostream& out, const BacktestResult& result) {
    out << formatText("第 %d 回〜第 %d 回の %d 回分を、各回の前までのデータだけで予想して検証 (各 %d 口、乱数の種 %u)",
                      result.fromRound, result.toRound, static_cast<int>(result.testedRounds.size()),
                      result.ticketsPerRound, result.seed)
        << "\n\n";
    std::vector<TextTable::Column> columns{{"方法", Align::Left}};
    for (std::string& title : tallyColumnTexts())
        columns.push_back({std::move(title), Align::Right});
    columns.push_back({"ランダムなら (95%)", Align::Left});
    columns.push_back({"平均一致数 (95%区間)", Align::Left});
    columns.push_back({"p値", Align::Left});
    columns.push_back({"補正後 p値", Align::Left});
    TextTable table(std::move(columns));
    for (const MethodSummary& m : result.methods) {
        std::vector<std::string> row{std::string(backtestMethodName(m.method))};
        for (std::string& cell : tallyCellTexts(m.tally))
            row.push_back(std::move(cell));
        row.push_back(formatText("%.1f%%〜%.1f%%", m.luck.low * 100.0, m.luck.high * 100.0));
        row.push_back(matchIntervalText(m));
        row.push_back(m.pValue ? pValueText(*m.pValue) : "-");
        row.push_back(m.pValueAdjusted ? pValueText(*m.pValueAdjusted) : "-");
        table.addRow(std::move(row));
    }
    table.print(out);
    out << '\n';
    for (const std::string& line : backtestNotes(result))
        out << line << '\n';
    out << '\n' << independenceNotice() << '\n';
}

// Every ticket as CSV beside the figures; a file that cannot be written fails the command.
void writeTickets(const CommandContext& ctx, const BacktestResult& result) {
    const auto path = ctx.text("tickets-out");
    if (!path)
        return;
    if (const WriteResult written = writeFileDurably(*path, backtestTicketsCsv(result)); !written)
        throw CommandError{"口の一覧を書き込めませんでした: " + *path + " (" + written.error().text + ")"};
}

} // namespace

int runBacktestCommand(CommandContext& ctx) {
    const BacktestRequest request = requestFrom(ctx);
    const DrawTable table = ctx.loadTable();
    const BacktestResult result = runBacktest(table, request);
    if (result.problem != BacktestProblem::None) {
        throw CommandError{backtestProblemText(result.problem, table)};
    }
    writeTickets(ctx, result);
    if (ctx.json()) {
        printJson(ctx.out(), resultJson(result));
    } else {
        printResult(ctx.out(), result);
    }
    return 0;
}

} // namespace sorabito::cli
