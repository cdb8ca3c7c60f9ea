#include "service/ValueService.h"

#include "data/Format.h"
#include "data/GameSpec.h"
#include "evidence/PrizeTally.h"
#include "history/HistoryMatching.h"
#include "payout/NumberPopularity.h"
#include "payout/PayoutOutlook.h"
#include "payout/PopularityValidation.h"
#include "payout/ValueSearch.h"
#include "payout/WalkForward.h"
#include "payout/WholePatterns.h"
#include "service/ModelCache.h"
#include "service/PayoutBasis.h"
#include "service/ValuePool.h"
#include "theory/TicketText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sorabito {

class ValueOutlook {
public:
    explicit ValueOutlook(PayoutModel model) : model(std::move(model)) {}
    const PayoutModel model;
};

namespace {

// The combinations the page's walk keeps: as many as the largest run's search starts with.
constexpr size_t kPoolSize = 4096 * 20;

std::string yen(double amount) {
    return formatGrouped(std::llround(amount)) + "円";
}

// "70円" or "70〜75円": the lowest and highest of some figures, each rounded to a whole number.
std::string rangeText(const std::vector<double>& amounts, const char* unit) {
    if (amounts.empty())
        return {};
    const auto [low, high] = std::minmax_element(amounts.begin(), amounts.end());
    const int64_t lo = std::llround(*low), hi = std::llround(*high);
    return lo == hi ? formatGrouped(lo) + unit : formatGrouped(lo) + "〜" + formatGrouped(hi) + unit;
}

double rateOf(double payout) {
    return payout / static_cast<double>(kTicketPrice) * 100.0;
}

std::vector<std::string> bestRow(const TicketValue& v) {
    return {numbersText(v.numbers.data()), formatText("×%.2f", v.popularity), yen(v.expectedPayout),
            formatText("%.1f%%", v.returnRate * 100.0)};
}

} // namespace

std::string carryLiftText(double ratePercent, double fundShare) {
    if (ratePercent <= fundShare * 100.0)
        return {};
    return formatText("還元率がふだんの %.0f %% を超えるのは、この回の 1等にキャリーオーバーが上乗せされるためです。",
                      fundShare * 100.0);
}

std::string_view popularityRefusal() {
    return kPopularityRefusal;
}

std::string_view payoutCaution() {
    return kPayoutCaution;
}

std::string_view outsideSupportNote() {
    return kOutsideSupportNote;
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

namespace {

// "1,000", "20", "0.96": a popularity factor as the tables print it.
std::string multiplierText(double factor) {
    return factor >= 10.0 ? formatGrouped(std::llround(factor)) : formatText("%.2f", factor);
}

std::string percent(double share) {
    return formatText("%.0f %%", share * 100.0);
}

// "72 % (68〜76)": a share with its 95 % interval, in percent.
std::string percentWithInterval(double share, const Interval& interval) {
    return formatText("%.0f %% (%.0f〜%.0f)", share * 100.0, interval.low * 100.0, interval.high * 100.0);
}

std::string verdictOfWholeTickets(const WholeTicketCheck& check) {
    if (check.rounds == 0)
        return {};
    if (check.both.interval.low > 0.0)
        return "1等・2等の当せん口数も、均等な買い方より言い当てます。";
    if (check.both.interval.high < 0.0)
        return "1等・2等の当せん口数は、均等な買い方より外れます。";
    return "1等・2等の当せん口数が均等な買い方と違うかは、データからは見分けられません。";
}

constexpr std::array<const char*, 3> kTierNames{"3等", "4等", "5等"};

void addTierRows(std::vector<std::vector<std::string>>& rows, const std::string& who,
                 const std::array<TierAccuracy, 3>& tiers) {
    for (size_t t = 0; t < tiers.size(); ++t) {
        const TierAccuracy& a = tiers[t];
        rows.push_back({t == 0 ? who : std::string(), kTierNames[t], percentWithInterval(a.r2, a.r2Interval),
                        percent(a.r2Correlation),
                        formatText("%.2f (%.2f〜%.2f)", a.spearman, a.spearmanInterval.low, a.spearmanInterval.high)});
    }
}

} // namespace

std::string validationSentence(const PopularityValidation& v) {
    if (v.heldOutRounds == 0)
        return "人気の見積もりを確かめる回がありません。";
    const int32_t first = v.blocks.empty() ? v.cutRound + 1 : v.blocks.front().firstRound;
    const int32_t last = v.blocks.empty() ? v.cutRound : v.blocks.back().lastRound;
    return formatText("第 %d 回までで学習し、見ていない第 %d〜%d 回 (%d 回) で、当せん口数が売上から見た均等な"
                      "買い方より多いか少ないか (対数) のばらつきを 4等 %s・5等 %s 説明しました (95 %% 区間。"
                      "比較用の単純な回帰を同じ回・同じ目標で学習させると %.0f %%・%.0f %%)。",
                      v.cutRound, first, last, v.heldOutRounds,
                      percentWithInterval(v.model[1].r2, v.model[1].r2Interval).c_str(),
                      percentWithInterval(v.model[2].r2, v.model[2].r2Interval).c_str(), v.yardstick[1].r2 * 100.0,
                      v.yardstick[2].r2 * 100.0) +
           verdictOfWholeTickets(v.wholeTickets);
}

std::string plainValidationSentence(const PopularityValidation& v) {
    if (v.heldOutRounds == 0)
        return "人気の見積もりを確かめる回がありません。";
    const int32_t first = v.blocks.empty() ? v.cutRound + 1 : v.blocks.front().firstRound;
    const int32_t last = v.blocks.empty() ? v.cutRound : v.blocks.back().lastRound;
    std::string text = formatText(
        "確かめ: 第 %d 回までで見積もり、使っていない第 %d〜%d 回 (%d 回) で試すと、4等・5等の当せん口数の回ごとの"
        "多い少ないを %s・%s 言い当てました (かっこは 95 %% の幅。単純な見積もりでは %.0f %%・%.0f %%)。",
        v.cutRound, first, last, v.heldOutRounds, percentWithInterval(v.model[1].r2, v.model[1].r2Interval).c_str(),
        percentWithInterval(v.model[2].r2, v.model[2].r2Interval).c_str(), v.yardstick[1].r2 * 100.0,
        v.yardstick[2].r2 * 100.0);
    const WholeTicketCheck& whole = v.wholeTickets;
    if (whole.rounds == 0)
        return text;
    if (whole.both.interval.low > 0.0)
        return text + "1等・2等の口数も、人気を見ないより当たります。";
    if (whole.both.interval.high < 0.0)
        return text + "1等・2等の口数は、人気を見ないより外れます。";
    return text + "1等・2等の口数が当たるかは、まだ見分けられません。";
}

std::string valueValidationText(const PopularityValidation* validation) {
    return validation ? plainValidationSentence(*validation)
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
    // One walk keeps enough of the best for the largest run without lists; the page's list is its first five,
    // sharing at most as many numbers as the value run's tickets.
    ValueSearchRequest wide;
    wide.tickets = gameSpec().maxTicketCount;
    ValueCandidates candidates = collectValueCandidates(model, wide, kPoolSize);
    ValueSearchRequest request;
    request.tickets = kValueBestShown;
    ValueSearchResult found;
    if (auto answer = proposeFromCandidates(model, candidates, request))
        found = std::move(*answer);
    else
        found = searchBestTickets(model, request);
    const double average = candidates.averagePayout;
    overview.summary = formatText("第%d回の平均的な 1 口: 期待払戻 %s (還元率 %.1f%%)。", overview.round,
                                  yen(average).c_str(), average / static_cast<double>(kTicketPrice) * 100.0);
    overview.summary += formatText("売上 約 %.0f 億円", model.outlook.expectedSales / 1e8);
    if (model.outlook.carryOver > 0) {
        overview.summary += formatText("、キャリーオーバー %s と見込みます。",
                                       yen(static_cast<double>(model.outlook.carryOver)).c_str());
        const PayoutModel none = withoutCarryOver(model);
        const double averageNone = averageTicketPayout(none);
        std::vector<double> bestRates;
        for (const TicketValue& v : found.tickets)
            bestRates.push_back(rateOf(expectedPayout(none, v.numbers)));
        overview.summary +=
            formatText("キャリーオーバーがなければ %s (還元率 %.1f%%)", yen(averageNone).c_str(), rateOf(averageNone));
        overview.summary += bestRates.empty() ? std::string("です。")
                                              : "、下の組み合わせは還元率 " + rangeText(bestRates, "%") + " です。";
        overview.summary += carryLiftText(rateOf(average), model.outlook.fundShare);
    } else {
        overview.summary += "、キャリーオーバーなしと見込みます。";
    }
    const AverageTicket averageTicket = averageTicketValue(model);
    PayoutGain gain;
    for (const TicketValue& v : found.tickets) {
        overview.best.push_back(bestRow(v));
        const PayoutGain g = gainOverAverage(v, averageTicket);
        gain.subsets += g.subsets;
        gain.wholeTicket += g.wholeTicket;
    }
    if (gain.total() > 0.0)
        overview.gainSplit = formatText("平均的な 1 口との差のうち 3等〜5等から %.0f %%、1等・2等から %.0f %%。",
                                        gain.subsets / gain.total() * 100.0, gain.wholeTicket / gain.total() * 100.0) +
                             std::string(wholeTicketGainNote());
    overview.numberPopularity = numberPopularity(model.popularity);
    overview.pool =
        std::make_shared<const ValuePool>(std::make_shared<const PayoutModel>(model), std::move(candidates));
    return overview;
}

bool valuePoolAnswers(const ValuePool& pool, const PredictionRequest& request) {
    if (pool.candidates.round != request.targetRound)
        return false;
    const NumberListCheck check = checkNumberLists(request.includeText, request.excludeText);
    if (!check.error.empty())
        return true;
    return proposeFromCandidates(*pool.model, pool.candidates,
                                 valueSearchRequest(request, check.include, check.exclude))
        .has_value();
}

std::shared_ptr<const ValuePool> widenedValuePool(const ValuePool& pool, const PredictionRequest& request) {
    const NumberListCheck check = checkNumberLists(request.includeText, request.excludeText);
    const ValueSearchRequest search = valueSearchRequest(request, check.include, check.exclude);
    for (size_t keep = kPoolSize;; keep *= 8) {
        ValueCandidates candidates = collectValueCandidates(*pool.model, search, keep + search.skip.size());
        if (proposeFromCandidates(*pool.model, candidates, search))
            return std::make_shared<const ValuePool>(pool.model, std::move(candidates));
    }
}

std::optional<TicketValuation> valueOneTicket(const DrawTable& table, int32_t targetRound, const Pick& numbers,
                                              const std::filesystem::path& cacheFolder) {
    PayoutOutlook outlook;
    if (cacheFolder.empty() || table.empty()) {
        outlook = preparePayoutOutlook(table, targetRound);
    } else {
        const int32_t round = targetRound > 0 ? targetRound : table.back().round + 1;
        const int32_t through = std::min(table.back().round, round - 1);
        outlook = payoutOutlookWith(cachedPopularityModel(table, through, cacheFolder), table, round);
    }
    if (!outlook.fitted())
        return std::nullopt;
    TicketValuation valuation;
    valuation.round = outlook.round;
    valuation.value = valueTicket(outlook.model, numbers);
    const bool carried = outlook.model.outlook.carryOver > 0;
    const PayoutModel none = carried ? withoutCarryOver(outlook.model) : PayoutModel{};
    const auto [average, averageNone] =
        carried ? averageTicketValues(outlook.model, none)
                : std::pair<AverageTicket, AverageTicket>{averageTicketValue(outlook.model), AverageTicket{}};
    valuation.averagePayout = average.payout;
    valuation.expectedSales = outlook.model.outlook.expectedSales;
    valuation.carryOver = outlook.model.outlook.carryOver;
    valuation.gain = gainOverAverage(valuation.value, average);
    valuation.gainText = gainText(valuation.gain);
    valuation.payoutWithoutCarry = valuation.value.expectedPayout;
    valuation.averageWithoutCarry = valuation.averagePayout;
    if (valuation.carryOver <= 0) {
        valuation.carryText = "キャリーオーバーなしの見込みです。";
        return valuation;
    }
    valuation.payoutWithoutCarry = expectedPayout(none, numbers);
    valuation.averageWithoutCarry = averageNone.payout;
    valuation.carryText = formatText(
        "キャリーオーバー %sを含む見込みです。キャリーオーバーがなければ期待払戻 %.0f 円 (還元率 %.1f %%)、"
        "平均的な 1 口 %.1f 円 (還元率 %.1f %%) です。",
        carryOverAmount(valuation.carryOver).c_str(), valuation.payoutWithoutCarry,
        rateOf(valuation.payoutWithoutCarry), valuation.averageWithoutCarry, rateOf(valuation.averageWithoutCarry));
    return valuation;
}

BatchValuation valueBatch(const DrawTable& table, const PredictionBatch& batch) {
    const PayoutOutlook outlook = preparePayoutOutlook(table, batch.targetRound);
    BatchValuation valuation;
    const AverageTicket average = averageTicketValue(outlook.model);
    valuation.averagePayout = average.payout;
    valuation.carryOver = outlook.model.outlook.carryOver;
    const PayoutModel none = withoutCarryOver(outlook.model);
    for (const Ticket& ticket : batch.tickets) {
        Pick pick{};
        std::copy_n(ticket.numbers.begin(), pick.size(), pick.begin());
        valuation.values.push_back(valueTicket(outlook.model, pick));
        valuation.gains.push_back(gainOverAverage(valuation.values.back(), average));
        valuation.payoutWithoutCarry.push_back(valuation.carryOver > 0 ? expectedPayout(none, pick)
                                                                       : valuation.values.back().expectedPayout);
    }
    valuation.averageWithoutCarry = valuation.carryOver > 0 ? averageTicketPayout(none) : valuation.averagePayout;
    valuation.carryText =
        valuation.carryOver > 0
            ? formatText("キャリーオーバー %sを含む見込みです。キャリーオーバーがなければ期待払戻 %s、平均的な"
                         " 1 口 %.1f 円です。",
                         carryOverAmount(valuation.carryOver).c_str(),
                         rangeText(valuation.payoutWithoutCarry, " 円").c_str(), valuation.averageWithoutCarry)
            : std::string("キャリーオーバーなしの見込みです。");
    valuation.modeName = std::string(predictionKindName(batch.kind));
    valuation.heading = batchHeading(batch.targetRound, static_cast<int>(valuation.values.size()), valuation.modeName);
    return valuation;
}

std::string ticketValueLine(const TicketValue& value) {
    return ticketValueText(value);
}

namespace {

// The check in full: a row per predictor or block and tier.
ReportTable validationTable(const PopularityValidation& v) {
    ReportTable table;
    table.columns = {{"見ていない回", CellAlign::Left},
                     {"等級", CellAlign::Left},
                     {"R² (95 % 区間)", CellAlign::Right},
                     {"相関²", CellAlign::Right},
                     {"金額の順位相関 (95 % 区間)", CellAlign::Right}};
    addTierRows(table.rows, formatText("人気のモデル (%d 回)", v.heldOutRounds), v.model);
    addTierRows(table.rows, "比較用の単純な回帰", v.yardstick);
    for (const ValidationBlock& b : v.blocks)
        addTierRows(table.rows, formatText("第 %d〜%d 回", b.firstRound, b.lastRound), b.model);
    return table;
}

std::string wholeTicketSentence(const WholeTicketCheck& w) {
    if (w.rounds == 0)
        return {};
    return formatText("1等・2等 (%d 回): 当せん口数を人気のモデルの見込みを平均とするポアソン分布とみると、均等な"
                      "買い方に比べて 1 回あたりの対数尤度が 1等 %+.3f (95 %% 区間 %+.3f〜%+.3f)・2等 %+.3f "
                      "(%+.3f〜%+.3f) 違います。",
                      w.rounds, w.first.mean, w.first.interval.low, w.first.interval.high, w.second.mean,
                      w.second.interval.low, w.second.interval.high) +
           verdictOfWholeTickets(w);
}

std::string measureNote(int32_t resamples) {
    return formatText(
        "R² は、当せん口数が売上から見た均等な買い方の場合より多いか少ないか (対数) の、平均からのばらつきのうち"
        "説明できた割合。相関² は予想と実際の相関係数の 2 乗、順位相関は 3等・4等は金額、5等は口数の予想と実際の"
        "順位相関。区間は、見ていない回を 1 回の抽せんを単位に選び直した %s 回のブートストラップによる 95 %% 区間。",
        formatGrouped(resamples).c_str());
}

std::string walkForwardSentence(const WalkForwardValidation& walk) {
    const PopularityValidation& v = walk.scores;
    if (v.heldOutRounds == 0)
        return "人気の見積もりを確かめる回がありません。";
    return formatText("第 %d〜%d 回 (%d 回) の各回を、その回より前の回だけで学習し直したモデルで当てました。当せん"
                      "口数が売上から見た均等な買い方より多いか少ないか (対数) のばらつきを 3等 %s・4等 %s・5等 %s "
                      "説明しました (95 %% 区間。比較用の単純な回帰も同じく各回の前の回だけで学習させると "
                      "%.0f %%・%.0f %%・%.0f %%)。",
                      walk.fromRound, walk.toRound, v.heldOutRounds,
                      percentWithInterval(v.model[0].r2, v.model[0].r2Interval).c_str(),
                      percentWithInterval(v.model[1].r2, v.model[1].r2Interval).c_str(),
                      percentWithInterval(v.model[2].r2, v.model[2].r2Interval).c_str(), v.yardstick[0].r2 * 100.0,
                      v.yardstick[1].r2 * 100.0, v.yardstick[2].r2 * 100.0) +
           verdictOfWholeTickets(v.wholeTickets);
}

} // namespace

std::string carryOverAmount(int64_t carryOver) {
    if (carryOver < 10000)
        return formatGrouped(carryOver) + "円";
    const int64_t man = (carryOver + 5000) / 10000;
    std::string text;
    if (man >= 10000)
        text += formatGrouped(man / 10000) + "億";
    if (man % 10000 > 0)
        text += formatGrouped(man % 10000) + "万";
    return text + "円";
}

std::string gainText(const PayoutGain& gain) {
    return formatText("平均との差 %+.0f円 (3等〜5等 %+.0f円、1等・2等 %+.0f円)", gain.total(), gain.subsets,
                      gain.wholeTicket);
}

std::string_view wholeTicketGainNote() {
    return "1等・2等の分は組み合わせ全体の人気の見積もりによるもので、3等〜5等ほど検証で確かめられていません。";
}

std::string carryOverNote(const RoundValues& values) {
    if (values.values.empty())
        return {};
    if (values.carryOver <= 0)
        return "キャリーオーバーなしの見込みです。";
    const std::string assumed = "キャリーオーバー " + carryOverAmount(values.carryOver) + "を含む見込み";
    if (values.payoutWithoutCarry.size() != values.values.size())
        return assumed + "です。";
    return assumed + "で、なければ " + rangeText(values.payoutWithoutCarry, "円") + "です。";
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
    report.patternTable.columns = {{"丸ごとの形", CellAlign::Left},
                                   {"その形が出た回", CellAlign::Right},
                                   {"人気", CellAlign::Right},
                                   {"根拠", CellAlign::Left}};
    for (int k = 0; k < kWholePatterns; ++k) {
        const auto pattern = static_cast<WholePattern>(k);
        const size_t i = static_cast<size_t>(k);
        PopularityReport::Pattern row;
        row.name = std::string(wholePatternName(pattern));
        row.rounds = model.patternSupport[i];
        row.popularity = model.machineShare + (1.0 - model.machineShare) * std::exp(model.patternLog[i]);
        row.fitted = row.rounds > 0;
        row.source = row.fitted ? formatText("その %d 回の 1等の口数から学習 (事前の仮定 ×%s)", row.rounds,
                                             multiplierText(wholePatternPrior(pattern).popularity).c_str())
                                : std::string(wholePatternPrior(pattern).source);
        report.patternTable.rows.push_back({row.name, formatText("%d 回", row.rounds),
                                            "×" + multiplierText(row.popularity) + (row.fitted ? "" : " (仮定)"),
                                            row.source});
        report.patterns.push_back(std::move(row));
    }
    report.patternNote = formatText(
        "丸ごとの形の人気は、平均的な 1 口と比べた、その形の組み合わせを買う人の多さです。当せん数字がその形だった"
        "回の 1等の口数から学習し、そういう回がなければ他国の公表値からの仮定のままにします。その形の回が %d 回に"
        "満たない形を含む組み合わせは「推定の範囲外」とし、払戻の多い組み合わせには選びません。",
        kPatternSupportRounds);
    report.validation = validatePopularityModel(table, validationCut(table));
    const PopularityValidation& v = report.validation;
    report.validationSentence = validationSentence(v);
    report.validationTable = validationTable(v);
    report.wholeTicketSentence = wholeTicketSentence(v.wholeTickets);
    report.measureNote = measureNote(v.resamples);
    return report;
}

std::optional<WalkForwardSpan> walkForwardRounds(const DrawTable& table) {
    return walkForwardSpan(table);
}

WalkForwardReport walkForwardReport(const DrawTable& table, int32_t fromRound, int threads,
                                    const WalkForwardProgress& progress) {
    WalkForwardReport report;
    report.walk = walkForwardPopularity(table, fromRound, 0, threads, progress);
    const PopularityValidation& v = report.walk.scores;
    report.sentence = walkForwardSentence(report.walk);
    report.table = validationTable(v);
    report.wholeTicketSentence = wholeTicketSentence(v.wholeTickets);
    report.measureNote = measureNote(v.resamples);
    return report;
}

std::string walkForwardProgressText(int done, int total) {
    return formatText("人気のモデルを学習し直しています… %d / %d 回", done, total);
}

} // namespace sorabito
