/*
 * Carries out the backtest command. The options are laid over the session's saved settings to form
 * one request, which is run against the loaded draw table. A refused run ends in a CommandError
 * before anything is written. Otherwise the optional ticket file is written first, and then the
 * report goes out as JSON or as text.
 */
#include "base/DurableFile.h"
#include "cli/Commands.h"
#include "cli/JsonConvert.h"
#include "cli/TextFormat.h"
#include "cli/TextTable.h"
#include "data/Format.h"
#include "service/BacktestReport.h"
#include "service/OutputFile.h"
#include "service/PageSettings.h"

#include <limits>

namespace sorabito::cli {

namespace {

constexpr int kMaxThreads = 64;

// Cuts the list at its commas and keeps the order given, repeats included. With "param,stat" the
// first pass takes "param" and moves start to 6; the second finds no further comma, takes "stat"
// and sets start to 11, past the size of 10, which ends the loop.
std::vector<BacktestMethod> methodsOption(const CommandContext& ctx) {
    const std::string text = ctx.text("methods").value_or("param,auto,stat");
    std::vector<BacktestMethod> methods;
    std::size_t start = 0;
    // The comparison includes equality so that an empty piece after a closing comma, or a wholly
    // empty text, is still looked up as a code instead of being passed over.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string code = text.substr(start, comma - start);
        const auto method = backtestMethodNamed(code);
        // Random is refused here even when its name is known, since the user may choose only the
        // three methods in the message. usageError throws, so the dereference below is reached
        // only with a method.
        if (!method || *method == BacktestMethod::Random) {
            ctx.usageError("--methods は param・auto・stat をカンマ区切りで指定します (指定: \"" + text + "\")");
        }
        methods.push_back(*method);
        start = comma + 1;
    }
    return methods;
}

// Reads and checks the numeric options first, then starts from the saved settings and overwrites
// only what the command line gave. An option left out therefore keeps the saved value, or a
// default set below.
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
    // 0 means that no round was given; it cannot clash with a typed value because the option
    // starts at 1. The same holds for toRound and for threads.
    request.fromRound = static_cast<int32_t>(from.value_or(0));
    request.toRound = static_cast<int32_t>(to.value_or(0));
    request.ticketsPerRound = static_cast<int>(tickets.value_or(kBacktestDefaultTickets));
    // 0 is a valid seed, so the test is whether the option is present, not its value. A fresh seed
    // is drawn otherwise, and the JSON result reports the one used.
    request.seed = seed ? static_cast<uint32_t>(*seed) : freshBacktestSeed();
    request.threads = static_cast<int>(threads.value_or(0));
    request.theoryWeights = weightsOption(ctx, predict.weights);
    // Has to follow the line above, which replaces the whole set of weights: the other way round,
    // a --window value would be lost.
    request.theoryWeights.hotWindow = static_cast<int32_t>(window.value_or(predict.weights.hotWindow));
    // integerList has already made sure of exactly three numbers. "50,30,20" gives gap 50, pair 30
    // and zone 20.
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

// The report's lists run parallel to result.methods, so one index i picks the code, payout and
// verdict of the same method. Reordering one list alone would mix up the rows.
Json resultJson(const BacktestResult& result, const BacktestReport& report) {
    Json methods = Json::array();
    for (size_t i = 0; i < result.methods.size(); ++i) {
        const MethodSummary& m = result.methods[i];
        Json row{{"method", report.methodCodes[i]},
                 {"tickets", m.tally.tickets},
                 {"cost", m.tally.cost()},
                 {"won", m.tally.won},
                 {"returnRate", m.tally.returnRate()},
                 {"randomReturnRange", {m.luck.low, m.luck.high}},
                 {"randomReturnMedian", m.luck.median},
                 {"tierHits", m.tally.tierHits},
                 {"unknownAmountHits", m.tally.unknownAmountHits},
                 {"meanMatches", m.meanMatches},
                 {"ci95", {m.ciLow, m.ciHigh}}};
        // A method without a payout estimate leaves both keys out, so a reader of the JSON must
        // not expect them in each row.
        if (i < report.payouts.size()) {
            row["expectedPayout"] = report.payouts[i].mean;
            row["expectedPayoutCi95"] = {report.payouts[i].low, report.payouts[i].high};
        }
        // The p-values and the verdict appear together or not at all.
        if (m.pValue && m.pValueAdjusted) {
            row["pValue"] = *m.pValue;
            row["pValueAdjusted"] = *m.pValueAdjusted;
            row["verdict"] = report.verdicts[i];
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
            {"randomReturnMedian", result.randomReturn.median},
            {"independenceNotice", backtestIndependenceNotice()},
            {"statisticsNotice", report.statisticsNotice},
            {"prizeNotice", backtestPrizeNotice()},
            {"payoutNotice", report.payoutNotice},
            {"methods", methods}};
}

void printResult(std::ostream& out, const BacktestReport& report) {
    out << report.heading << "\n\n";
    TextTable(report.methods).print(out);
    out << '\n';
    for (const std::string& line : report.notes)
        out << line << '\n';
    out << '\n' << backtestIndependenceNotice() << '\n';
}

// Every ticket as CSV beside the figures; a file that cannot be written fails the command.
void writeTickets(const CommandContext& ctx, const BacktestResult& result) {
    const auto path = ctx.text("tickets-out");
    if (!path)
        return;
    // databasePath() follows --db, so the list names the draw file this run really read.
    std::vector<std::filesystem::path> dataFiles{ctx.databasePath(), ctx.historyPath(), ctx.settingsPath()};
    if (const WriteResult written =
            writeUserOutput(*path, backtestTicketsText(result), ctx.session().folder(), dataFiles);
        !written)
        throw CommandError{"口の一覧を書き込めませんでした: " + *path + " (" + written.error().text + ")"};
}

} // namespace

int runBacktestCommand(CommandContext& ctx) {
    const BacktestRequest request = requestFrom(ctx);
    const DrawTable table = ctx.loadTable();
    const BacktestResult result = runMethodBacktest(table, request);
    if (result.problem != BacktestProblem::None) {
        throw CommandError{backtestRefusal(result.problem, table)};
    }
    // Written ahead of the report so that a failure here ends the command with nothing on standard
    // output, rather than after figures that look like a success.
    writeTickets(ctx, result);
    const BacktestReport report = backtestReport(result, table, ReportView::CommandLine);
    if (ctx.json()) {
        printJson(ctx.out(), resultJson(result, report));
    } else {
        printResult(ctx.out(), report);
    }
    return 0;
}

} // namespace sorabito::cli
