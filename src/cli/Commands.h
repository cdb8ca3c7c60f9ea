#pragma once

#include "cli/CommandContext.h"
#include "cli/JsonConvert.h"
#include "theory/PredictionBatch.h"
#include "theory/Ticket.h"

#include <string>
#include <vector>

namespace sorabito::cli {

struct OptionSpec {
    std::string name;  // without the leading "--"
    std::string value; // placeholder of its value; empty for a flag
    std::string help;
};

struct CommandSpec {
    std::string name;
    std::string arguments; // synopsis of the positional arguments
    std::size_t minPositional = 0;
    std::size_t maxPositional = 0;
    std::string summary;
    std::vector<OptionSpec> options;
    int (*run)(CommandContext&) = nullptr;
};

// --weights H,O,L,S,T over the five weights of `base`.
TheoryWeights weightsOption(const CommandContext& ctx, TheoryWeights base);

// Every command of the tool, in the order the usage lists them.
const std::vector<CommandSpec>& commandTable();

int runStatus(CommandContext& ctx);
int runDraws(CommandContext& ctx);
int runFrequency(CommandContext& ctx);
int runProfile(CommandContext& ctx);
int runScore(CommandContext& ctx);
int runAutoWeights(CommandContext& ctx);
int runOverdue(CommandContext& ctx);
int runPairs(CommandContext& ctx);
int runZones(CommandContext& ctx);
int runTrend(CommandContext& ctx);
int runCheckLists(CommandContext& ctx);
int runPredict(CommandContext& ctx);
int runHistory(CommandContext& ctx);
int runRecord(CommandContext& ctx);
int runParseRound(CommandContext& ctx);
int runParseIndex(CommandContext& ctx);
int runLatest(CommandContext& ctx);
int runImport(CommandContext& ctx);
int runBacktestCommand(CommandContext& ctx);
int runValue(CommandContext& ctx);
// A "払戻重視" run as predict prints it: each ticket with its popularity and expected payout.
// `record`: the fields that say what became of --record (recordFields), added to the JSON form.
void printValueBatch(CommandContext& ctx, const DrawTable& table, const PredictionBatch& batch, const Json& record);
int runPopularityModel(CommandContext& ctx);
int runWheel(CommandContext& ctx);
int runCoverage(CommandContext& ctx);

} // namespace sorabito::cli
