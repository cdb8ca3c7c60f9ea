#include "cli/Commands.h"
#include "cli/JsonConvert.h"
#include "cli/TextFormat.h"
#include "cli/TextTable.h"
#include "data/Format.h"
#include "service/ModelCache.h"
#include "service/PredictionReport.h"
#include "service/ValueService.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <set>
#include <sstream>
#include <unistd.h>

namespace sorabito::cli {

namespace {

// "1,2,3,4,5,6" or "1 2 3 4 5 6" (or a mix): exactly pickCount distinct numbers, sorted.
Pick ticketArgument(const CommandContext& ctx) {
    const GameSpec& spec = gameSpec();
    std::vector<int32_t> numbers;
    for (const auto& arg : ctx.positional()) {
        std::stringstream parts(arg);
        for (std::string part; std::getline(parts, part, ',');) {
            if (part.empty())
                continue;
            const auto n = parseDecimal(part, 1, spec.maxNumber);
            if (!n)
                ctx.usageError(formatText("数字は 1〜%d の整数で指定してください (指定: \"", spec.maxNumber) + part +
                               "\")");
            numbers.push_back(static_cast<int32_t>(*n));
        }
    }
    const std::set<int32_t> distinct(numbers.begin(), numbers.end());
    if (static_cast<int32_t>(numbers.size()) != spec.pickCount || distinct.size() != numbers.size())
        ctx.usageError(formatText("異なる %d 個の数字を指定してください", spec.pickCount));
    Pick pick{};
    std::copy(distinct.begin(), distinct.end(), pick.begin());
    return pick;
}

std::string oneIn(double probability) {
    return probability > 0.0 ? "1/" + formatGrouped(static_cast<int64_t>(std::llround(1.0 / probability))) : "-";
}

// The figures of a round valued with no carry-over go with the ones that assume it; a round with none has only
// the ones it has.
struct CarryFigures {
    int64_t carryOver = 0;
    double payoutWithoutCarry = 0.0;
    double averageWithoutCarry = 0.0;
};

Json ticketValueJson(int32_t round, const TicketValue& value, double averagePayout, const CarryFigures& carry,
                     const PayoutGain& gain) {
    Json tiers = Json::array();
    for (const TierPayout& tier : value.tiers)
        tiers.push_back({{"tier", tier.tier},
                         {"probability", tier.probability},
                         {"expectedOthers", tier.expectedOthers},
                         {"expectedPrize", tier.expectedPrize}});
    Json json = {{"round", round},
                 {"numbers", std::vector<int32_t>(value.numbers.begin(), value.numbers.end())},
                 {"popularity", value.popularity},
                 {"expectedPayout", value.expectedPayout},
                 {"returnRate", value.returnRate},
                 {"withinSupport", value.withinSupport},
                 {"averageTicketPayout", averagePayout},
                 {"carryOver", carry.carryOver},
                 {"gainFromSubsets", gain.subsets},
                 {"gainFromWholeTicket", gain.wholeTicket},
                 {"tiers", tiers}};
    if (carry.carryOver > 0) {
        json["expectedPayoutWithoutCarry"] = carry.payoutWithoutCarry;
        json["returnRateWithoutCarry"] = carry.payoutWithoutCarry / static_cast<double>(kTicketPrice);
        json["averageTicketPayoutWithoutCarry"] = carry.averageWithoutCarry;
    }
    return json;
}

} // namespace

int runValue(CommandContext& ctx) {
    const Pick ticket = ticketArgument(ctx);
    const auto roundOption = ctx.integer("round", 1, std::numeric_limits<int32_t>::max());
    const DrawTable table = ctx.loadTable();
    const std::optional<TicketValuation> valuation =
        valueOneTicket(table, roundOption ? static_cast<int32_t>(*roundOption) : 0, ticket, userCacheFolder());
    if (!valuation)
        throw CommandError{std::string(popularityRefusal())};
    const TicketValue& value = valuation->value;
    const double average = valuation->averagePayout;
    if (ctx.json()) {
        const CarryFigures carry{valuation->carryOver, valuation->payoutWithoutCarry, valuation->averageWithoutCarry};
        printJson(ctx.out(), ticketValueJson(valuation->round, value, average, carry, valuation->gain));
        return 0;
    }
    std::ostream& out = ctx.out();
    out << formatText("第 %d 回  ", valuation->round) << ticketNumbersText(value.numbers.data()) << "  "
        << ticketValueLine(value) << '\n'
        << formatText("人気は平均的な 1 口 = 1.0、期待払戻は 1 口 200 円あたり・1 回の抽せん (還元率 %.1f %%)",
                      value.returnRate * 100.0)
        << '\n'
        << "見込みの売上 " << formatGrouped(std::llround(valuation->expectedSales)) << " 円、キャリーオーバー "
        << formatGrouped(valuation->carryOver) << " 円\n"
        << valuation->carryText << "\n\n";
    TextTable tiers({{"等級", Align::Left},
                     {"確率 (1 回)", Align::Right},
                     {"ほかの当せん口数", Align::Right},
                     {"1 口の払戻の見込み", Align::Right}});
    for (const TierPayout& tier : value.tiers)
        tiers.addRow({formatText("%d等", tier.tier), oneIn(tier.probability), formatText("%.1f", tier.expectedOthers),
                      formatGrouped(std::llround(tier.expectedPrize)) + " 円"});
    tiers.print(out);
    out << '\n'
        << formatText("平均的な 1 口 %.1f 円 (還元率 %.1f %%)", average, average / 2.0) << '\n'
        << valuation->gainText << '\n'
        << wholeTicketGainNote() << '\n';
    if (!value.withinSupport)
        out << outsideSupportNote() << '\n';
    out << payoutCaution() << '\n';
    return 0;
}

void printValueBatch(CommandContext& ctx, const DrawTable& table, const PredictionBatch& batch, const Json& record) {
    const BatchValuation valuation = valueBatch(table, batch);
    const double average = valuation.averagePayout;
    const std::vector<TicketValue>& values = valuation.values;
    if (ctx.json()) {
        Json tickets = Json::array();
        for (size_t k = 0; k < values.size(); ++k) {
            const CarryFigures carry{valuation.carryOver, valuation.payoutWithoutCarry[k],
                                     valuation.averageWithoutCarry};
            tickets.push_back(ticketValueJson(batch.targetRound, values[k], average, carry, valuation.gains[k]));
        }
        Json document = {{"targetRound", batch.targetRound},
                         {"mode", predictionCode(batch.kind)},
                         {"modeName", valuation.modeName},
                         {"parameterText", batch.parameterText},
                         {"averageTicketPayout", average},
                         {"carryOver", valuation.carryOver},
                         {"tickets", tickets}};
        if (valuation.carryOver > 0)
            document["averageTicketPayoutWithoutCarry"] = valuation.averageWithoutCarry;
        document.update(record);
        printJson(ctx.out(), document);
        return;
    }
    std::ostream& out = ctx.out();
    out << valuation.heading << '\n' << batch.parameterText << "\n\n";
    for (size_t k = 0; k < values.size(); ++k)
        out << formatText("%2d: ", static_cast<int>(k + 1)) << ticketNumbersText(values[k].numbers.data()) << "  "
            << ticketValueLine(values[k]) << "  " << gainText(valuation.gains[k]) << '\n';
    out << '\n'
        << formatText("平均的な 1 口 %.1f 円", average) << '\n'
        << valuation.carryText << '\n'
        << wholeTicketGainNote() << '\n';
    if (std::any_of(values.begin(), values.end(), [](const TicketValue& v) { return !v.withinSupport; }))
        out << outsideSupportNote() << '\n';
    out << payoutCaution() << '\n';
}

namespace {

Json intervalJson(const Interval& i) {
    return Json::array({i.low, i.high});
}

Json accuracyJson(const TierAccuracy& a) {
    return {{"r2", a.r2},
            {"r2Interval", intervalJson(a.r2Interval)},
            {"r2Correlation", a.r2Correlation},
            {"spearman", a.spearman},
            {"spearmanInterval", intervalJson(a.spearmanInterval)},
            {"rounds", a.rounds}};
}

Json gainJson(const MeanWithInterval& g) {
    return {{"perRound", g.mean}, {"interval", intervalJson(g.interval)}};
}

Json tiersJson(const std::array<TierAccuracy, 3>& tiers) {
    return {{"tier3", accuracyJson(tiers[0])}, {"tier4", accuracyJson(tiers[1])}, {"tier5", accuracyJson(tiers[2])}};
}

// The figures of a check after the fields that say which rounds it read: per tier, the blocks, the yardstick, the
// resamples and the 1等/2等 gains.
void addScoresJson(Json& checked, const PopularityValidation& validation) {
    checked.update(tiersJson(validation.model));
    Json blocks = Json::array();
    for (const ValidationBlock& b : validation.blocks) {
        Json block = tiersJson(b.model);
        block["firstRound"] = b.firstRound;
        block["lastRound"] = b.lastRound;
        blocks.push_back(block);
    }
    checked["blocks"] = blocks;
    checked["yardstick"] = tiersJson(validation.yardstick);
    checked["resamples"] = validation.resamples;
    const WholeTicketCheck& w = validation.wholeTickets;
    checked["wholeTickets"] = {
        {"rounds", w.rounds}, {"tier1", gainJson(w.first)}, {"tier2", gainJson(w.second)}, {"both", gainJson(w.both)}};
}

constexpr int kMaxThreads = 64;
constexpr auto kQuietRun = std::chrono::seconds(2);

// The walk's progress on standard error while it is a terminal, once the run has taken longer than a short wait;
// the line is cleared at the end.
class WalkProgress {
public:
    WalkProgress(std::ostream& err, bool terminal) : err_(err), terminal_(terminal) {}
    WalkProgress(const WalkProgress&) = delete;
    WalkProgress& operator=(const WalkProgress&) = delete;
    ~WalkProgress() {
        if (shown_)
            err_ << "\r\033[K" << std::flush;
    }
    void operator()(int done, int total) {
        if (!terminal_ || (!shown_ && std::chrono::steady_clock::now() - start_ < kQuietRun))
            return;
        shown_ = true;
        err_ << '\r' << walkForwardProgressText(done, total) << std::flush;
    }

private:
    std::ostream& err_;
    bool terminal_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

int runWalkForward(CommandContext& ctx, const DrawTable& table, int64_t fromRound, int threads) {
    const std::optional<WalkForwardSpan> span = walkForwardRounds(table);
    if (!span)
        throw CommandError{std::string(popularityRefusal())};
    if (fromRound < span->first || fromRound > span->last)
        ctx.usageError(formatText("--walk-forward には第 %d〜%d 回を指定してください (その回より前に、当せん口数と"
                                  "金額のある回が学習に 200 回以上要ります。指定: %lld)",
                                  span->first, span->last, static_cast<long long>(fromRound)));
    WalkForwardReport report;
    {
        WalkProgress progress(ctx.err(), !ctx.json() && isatty(STDERR_FILENO));
        report = walkForwardReport(table, static_cast<int32_t>(fromRound), threads,
                                   [&progress](int done, int total) { progress(done, total); });
    }
    const WalkForwardValidation& walk = report.walk;
    if (ctx.json()) {
        Json checked = {
            {"fromRound", walk.fromRound}, {"toRound", walk.toRound}, {"rounds", walk.scores.heldOutRounds}};
        addScoresJson(checked, walk.scores);
        printJson(ctx.out(), checked);
        return 0;
    }
    std::ostream& out = ctx.out();
    out << report.sentence << "\n\n";
    TextTable(report.table).print(out);
    if (!report.wholeTicketSentence.empty())
        out << '\n' << report.wholeTicketSentence << '\n';
    out << '\n' << report.measureNote << '\n' << payoutCaution() << '\n';
    return 0;
}

} // namespace

int runPopularityModel(CommandContext& ctx) {
    const auto walkFrom = ctx.integer("walk-forward", 1, std::numeric_limits<int32_t>::max());
    const auto threads = ctx.integer("threads", 1, kMaxThreads);
    if (threads && !walkFrom)
        ctx.usageError("--threads は --walk-forward と一緒に指定してください");
    const DrawTable table = ctx.loadTable();
    if (walkFrom)
        return runWalkForward(ctx, table, *walkFrom, static_cast<int>(threads.value_or(0)));
    const std::optional<PopularityReport> report = popularityReport(table);
    if (!report)
        throw CommandError{std::string(popularityRefusal())};
    const PopularityReport& model = *report;
    const PopularityValidation& validation = report->validation;
    if (ctx.json()) {
        Json features = Json::array();
        for (const PopularityFeature& f : model.features)
            features.push_back({{"name", f.name}, {"weight", f.weight}});
        Json checked = {{"cutRound", validation.cutRound}, {"heldOutRounds", validation.heldOutRounds}};
        addScoresJson(checked, validation);
        Json patterns = Json::array();
        for (const PopularityReport::Pattern& p : model.patterns)
            patterns.push_back({{"name", p.name},
                                {"rounds", p.rounds},
                                {"popularity", p.popularity},
                                {"fitted", p.fitted},
                                {"source", p.source}});
        printJson(ctx.out(), {{"fittedThrough", model.fittedThrough},
                              {"machineShare", model.machineShare},
                              {"features", features},
                              {"wholePatterns", patterns},
                              {"validation", checked}});
        return 0;
    }
    std::ostream& out = ctx.out();
    out << formatText("人気のモデル: 第 %d 回までの %d 回の当せん口数から (機械で選ぶ口数の割合 %.0f %%)",
                      model.fittedThrough, model.roundsFitted, model.machineShare * 100.0)
        << "\n\n";
    TextTable features({{"特徴", Align::Left}, {"重み (対数)", Align::Right}});
    for (const PopularityFeature& f : model.features)
        features.addRow({f.name, formatText("%+.3f", f.weight)});
    features.print(out);
    out << '\n';
    TextTable(report->patternTable).print(out);
    out << report->patternNote << '\n';
    out << '\n' << report->validationSentence << "\n\n";
    TextTable(report->validationTable).print(out);
    if (!report->wholeTicketSentence.empty())
        out << '\n' << report->wholeTicketSentence << '\n';
    out << '\n' << report->measureNote << '\n' << payoutCaution() << '\n';
    return 0;
}

} // namespace sorabito::cli
