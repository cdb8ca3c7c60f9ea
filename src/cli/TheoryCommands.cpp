#include "cli/Commands.h"
#include "cli/JsonConvert.h"
#include "cli/TextFormat.h"
#include "cli/TextTable.h"
#include "service/PageSettings.h"
#include "service/PredictionReport.h"
#include "theory/AutoWeights.h"
#include "theory/NumberLists.h"
#include "theory/ParameterText.h"
#include "theory/TheoryProfile.h"
#include "theory/TicketScoring.h"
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

std::string joinNumbers(const std::vector<int32_t>& numbers) {
    std::string text;
    for (const int32_t n : numbers) {
        text += (text.empty() ? "" : " ") + twoDigits(n);
    }
    return text.empty() ? "(なし)" : text;
}

void printProfile(std::ostream& out, const TheoryProfile& p) {
    const GameSpec& spec = gameSpec();
    out << formatText("集計: %d回分  直近: %d回", p.drawCount, p.hotWindow) << "\n\n";
    TextTable shapes({{"個数", Align::Right}, {"奇数", Align::Right}, {"小", Align::Right}, {"ホット", Align::Right}});
    for (int k = 0; k < kShapeBins; ++k) {
        shapes.addRow({formatText("%d", k), formatText("%d", p.oddHistogram[k]), formatText("%d", p.lowHistogram[k]),
                       formatText("%d", p.hotHistogram[k])});
    }
    shapes.print(out);
    out << '\n'
        << formatText("合計: 平均 %.1f、%d〜%d の範囲 %d回", p.sumMean, spec.sumRangeMin, spec.sumRangeMax,
                      p.sumInRangeCount)
        << "\n\n";
    TextTable sums({{"合計", Align::Right}, {"回数", Align::Right}});
    for (int b = 0; b < kSumBuckets; ++b) {
        sums.addRow({formatText("%d〜%d", 21 + 10 * b, 30 + 10 * b), formatText("%d", p.sumHistogram[b])});
    }
    sums.print(out);
    out << '\n';
    TextTable tails({{"末尾", Align::Right}, {"回数", Align::Right}});
    for (int d = 0; d < kTailDigits; ++d) {
        tails.addRow({formatText("%d", d), formatText("%d", p.recentTailCount[d])});
    }
    tails.print(out);
    std::vector<int32_t> hot;
    for (int n = 1; n <= spec.maxNumber; ++n) {
        if (p.isHot[n]) {
            hot.push_back(n);
        }
    }
    out << "\nホット: " << joinNumbers(hot) << '\n'
        << formatText("前回: 合計 %d  奇%d:偶%d  小%d:大%d", p.lastSum, p.lastOddCount, spec.pickCount - p.lastOddCount,
                      p.lastLowCount, spec.pickCount - p.lastLowCount)
        << '\n';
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
    const TheoryProfile profile = buildTheoryProfile(table, request.count, request.window);
    if (ctx.json()) {
        printJson(ctx.out(), profileJson(profile));
    } else {
        printProfile(ctx.out(), profile);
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
    TheoryWeights weights = weightsOption(ctx, TheoryWeights{});
    weights.hotWindow = request.window;
    const TheoryProfile profile = buildTheoryProfile(table, request.count, request.window);
    const Ticket ticket = scoreTicket(spec, profile, weights, numbers);
    if (ctx.json()) {
        printJson(ctx.out(), ticketJson(ticket));
        return 0;
    }
    std::ostream& out = ctx.out();
    PredictionBatch scored;
    scored.tickets = {ticket};
    const TicketLine line = predictionReport(scored).tickets.front();
    out << line.numbersText << "  " << line.score << '\n' << line.details << "\n\n";
    TextTable scores({{"理論", Align::Left}, {"重視度", Align::Right}, {"点数 (0〜1)", Align::Right}});
    scores.addRow({"ホット&コールド", formatText("%d", weights.hotCold), formatText("%.3f", ticket.hotScore)});
    scores.addRow({"奇数と偶数の偏り", formatText("%d", weights.oddEven), formatText("%.3f", ticket.oddEvenScore)});
    scores.addRow({"大小の偏り", formatText("%d", weights.highLow), formatText("%.3f", ticket.highLowScore)});
    scores.addRow({"合計の偏り", formatText("%d", weights.sum), formatText("%.3f", ticket.sumScore)});
    scores.addRow({"末尾の偏り", formatText("%d", weights.tail), formatText("%.3f", ticket.tailScore)});
    scores.print(out);
    out << '\n' << formatText("集計: %d回分  直近: %d回", profile.drawCount, profile.hotWindow) << '\n';
    return 0;
}

int runAutoWeights(CommandContext& ctx) {
    const TheoryWeights weights = autoWeights(ctx.loadTable());
    if (ctx.json()) {
        printJson(ctx.out(), weightsJson(weights));
    } else {
        ctx.out() << theoryParameterText(weights, true) << '\n';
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
    const NumberListCheck check =
        checkNumberLists(include.value_or(settings.include), exclude.value_or(settings.exclude));
    if (ctx.json()) {
        printJson(ctx.out(), {{"include", check.include},
                              {"exclude", check.exclude},
                              {"conflicts", check.conflicts},
                              {"warnings", check.warnings},
                              {"error", check.error},
                              {"errorField", check.errorField},
                              {"warningField", check.warningField}});
        return 0;
    }
    std::ostream& out = ctx.out();
    out << "必ず含める数字: " << joinNumbers(check.include) << '\n'
        << "使わない数字: " << joinNumbers(check.exclude) << '\n';
    if (!check.conflicts.empty()) {
        out << "両方に書かれた数字 (含める側を優先): " << joinNumbers(check.conflicts) << '\n';
    }
    for (const auto& warning : check.warnings) {
        out << "・" << warning << '\n';
    }
    if (!check.error.empty()) {
        out << check.error << '\n';
    }
    return 0;
}

} // namespace sorabito::cli
