#include "cli/Commands.h"
#include "cli/JsonConvert.h"
#include "cli/TextFormat.h"
#include "cli/TextTable.h"
#include "service/PageSettings.h"
#include "service/TheoryReport.h"
#include "service/TrendReport.h"

#include <algorithm>
#include <limits>
#include <set>

namespace sorabito::cli {

namespace {

struct ProfileRequest {
    int64_t count;
    int32_t window;
};

ProfileRequest profileRequest(const CommandContext& ctx, const DrawTable& table) {
    const GameSpec& spec = gameSpec();
    return {ctx.integer("count", 0, std::numeric_limits<int64_t>::max()).value_or(static_cast<int64_t>(table.size())),
            static_cast<int32_t>(
                ctx.integer("window", spec.hotWindowMin, spec.hotWindowMax).value_or(spec.defaultHotWindow))};
}

void printProfile(std::ostream& out, const ProfileReport& report) {
    out << report.heading << "\n\n";
    TextTable(report.shapes).print(out);
    out << '\n' << report.sumLine << "\n\n";
    TextTable(report.sums).print(out);
    out << '\n';
    TextTable(report.tails).print(out);
    out << '\n' << report.hotLine << '\n' << report.lastLine << '\n';
}

} // namespace

TheoryWeights weightsOption(const CommandContext& ctx, TheoryWeights base) {
    if (const auto list = ctx.integerList("weights", 5, 0, 100)) {
        base.hotCold = (*list)[0];
        base.oddEven = (*list)[1];
        base.highLow = (*list)[2];
        base.sum = (*list)[3];
        base.tail = (*list)[4];
    }
    return base;
}

int runProfile(CommandContext& ctx) {
    const DrawTable table = ctx.loadTable();
    const ProfileRequest request = profileRequest(ctx, table);
    const ProfileReport report = profileReport(table, request.count, request.window);
    if (ctx.json()) {
        printJson(ctx.out(), profileJson(report.profile));
    } else {
        printProfile(ctx.out(), report);
    }
    return 0;
}

int runScore(CommandContext& ctx) {
    const GameSpec& spec = gameSpec();
    std::vector<int32_t> numbers;
    for (const auto& arg : ctx.positional()) {
        const auto n = parseDecimal(arg, 1, spec.maxNumber);
        if (!n) {
            ctx.usageError(formatText("数字は 1〜%d の整数で指定してください (指定: \"", spec.maxNumber) + arg + "\")");
        }
        numbers.push_back(static_cast<int32_t>(*n));
    }
    if (std::set<int32_t>(numbers.begin(), numbers.end()).size() != numbers.size()) {
        ctx.usageError(formatText("%d 個の数字はすべて異なる値にしてください", spec.pickCount));
    }
    const DrawTable table = ctx.loadTable();
    const ProfileRequest request = profileRequest(ctx, table);
    const ScoreReport report =
        scoreReport(table, request.count, request.window, weightsOption(ctx, TheoryWeights{}), numbers);
    if (ctx.json()) {
        printJson(ctx.out(), ticketJson(report.ticket));
        return 0;
    }
    std::ostream& out = ctx.out();
    out << report.line.numbersText << "  " << report.line.score << '\n' << report.line.details << "\n\n";
    TextTable(report.theories).print(out);
    out << '\n' << report.footer << '\n';
    return 0;
}

int runAutoWeights(CommandContext& ctx) {
    const AutoWeightsReport report = autoWeightsReport(ctx.loadTable());
    if (ctx.json()) {
        printJson(ctx.out(), weightsJson(report.weights));
    } else {
        ctx.out() << report.text << '\n';
    }
    return 0;
}

int runTrend(CommandContext& ctx) {
    const GameSpec& spec = gameSpec();
    const auto window = ctx.integer("window", spec.hotWindowMin, spec.hotWindowMax);
    const int32_t hotWindow =
        window ? static_cast<int32_t>(*window) : ctx.session().predictSettings().weights.hotWindow;
    const std::string text = buildTrendReport(ctx.loadTable(), hotWindow);
    if (ctx.json()) {
        printJson(ctx.out(), {{"text", text}});
    } else {
        ctx.out() << text << (text.empty() || text.back() != '\n' ? "\n" : "");
    }
    return 0;
}

int runCheckLists(CommandContext& ctx) {
    const auto include = ctx.text("include");
    const auto exclude = ctx.text("exclude");
    PredictSettings settings;
    if (!include || !exclude) {
        settings = ctx.session().predictSettings();
    }
    const NumberListReport report =
        numberListReport(include.value_or(settings.include), exclude.value_or(settings.exclude));
    if (ctx.json()) {
        const NumberListCheck& check = report.check;
        printJson(ctx.out(), {{"include", check.include},
                              {"exclude", check.exclude},
                              {"conflicts", check.conflicts},
                              {"warnings", check.warnings},
                              {"error", check.error},
                              {"errorField", check.errorField},
                              {"warningField", check.warningField}});
        return 0;
    }
    for (const std::string& line : report.lines) {
        ctx.out() << line << '\n';
    }
    return 0;
}

} // namespace sorabito::cli
