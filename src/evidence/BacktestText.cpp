/*
 * Turns back-test requests, results and problems into Japanese text. Fixed wording is returned as
 * views of string literals, while sentences with figures are built through formatText.
 * backtestNotes assembles the explanation of a result from the verdict, statistics, return band
 * and prize texts, in that order. The tally titles and cells come from two separate functions that
 * must keep the same column order.
 */
#include "evidence/BacktestText.h"

#include "data/Format.h"
#include "history/HistoryMatching.h"
#include "theory/AutoWeights.h"
#include "theory/PredictionBatch.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace sorabito {

namespace {

// Compared with the Holm-adjusted p-value, not the raw one; a value of exactly 0.05 still counts
// as chance.
constexpr double kSignificance = 0.05;
constexpr const char* kSeedRerun = "同じ抽せんで乱数の種を変えて検証し直しても、新しい証拠にはなりません。";

struct MethodText {
    BacktestMethod method;
    std::string_view code;
    std::string_view name;
};
// Serves lookups in both directions. The entries point to literals, so the views handed out stay
// valid for the whole run; a method without a row here gets an empty code and name.
constexpr std::array<MethodText, 4> kMethodTexts{{
    {BacktestMethod::Parameter, "param", "パラメーターで予想"},
    {BacktestMethod::Automatic, "auto", "おまかせ予想"},
    {BacktestMethod::Statistical, "stat", "統計予想"},
    {BacktestMethod::Random, "random", "ランダム (比較用)"},
}};

} // namespace

std::string_view backtestMethodCode(BacktestMethod method) {
    for (const MethodText& t : kMethodTexts)
        if (t.method == method)
            return t.code;
    return {};
}

std::optional<BacktestMethod> backtestMethodFromCode(std::string_view code) {
    for (const MethodText& t : kMethodTexts)
        if (t.code == code)
            return t.method;
    return std::nullopt;
}

std::string_view backtestMethodName(BacktestMethod method) {
    for (const MethodText& t : kMethodTexts)
        if (t.method == method)
            return t.name;
    return {};
}

std::string backtestProblemText(BacktestProblem problem, const DrawTable& table) {
    switch (problem) {
    case BacktestProblem::None:
        return {};
    case BacktestProblem::TooFewDraws:
        return formatText(
            "当せんデータが %d 回分以上必要です (現在 %d 回分)。検証する回の前に %d 回分のデータを使います。",
            kBacktestEarlierDraws + 1, static_cast<int>(table.size()), kBacktestEarlierDraws);
    case BacktestProblem::EmptyRange: {
        // Asks for the widest testable span, to tell the user which rounds would work. The start
        // must be explicit because 0 stands for the newest default number of rounds, not for the
        // oldest. With 100 earlier draws needed, index 100 is the 101st draw and the first
        // testable one; the size check keeps that index inside the table.
        const auto all = backtestSpan(table,
                                      table.size() > static_cast<size_t>(kBacktestEarlierDraws)
                                          ? table[static_cast<size_t>(kBacktestEarlierDraws)].round
                                          : 0,
                                      0);
        if (!all)
            return "検証できる回がありません。";
        return formatText("指定の範囲に検証できる回がありません。検証できるのは第 %d 回から第 %d 回までです。",
                          table[all->first].round, table[all->second].round);
    }
    case BacktestProblem::NoMethod:
        return "検証する予想方法を 1 つ以上選んでください。";
    case BacktestProblem::TheoryWeightsZero:
        return "理論の重視度がすべて 0 です。少なくとも 1 つは 1 以上にしてください。";
    case BacktestProblem::StatWeightsZero:
        return "重視度がすべて 0 です。少なくとも 1 つは 1 以上にしてください。";
    case BacktestProblem::ListsLeaveTooFew:
        return "使わない数字が多すぎて 6 個そろいません。";
    case BacktestProblem::BadTicketCount:
        return formatText("口数は 1〜%d で指定してください。", kBacktestMaxTickets);
    }
    // Reached only by a value outside the enumerators. Without a default label, compilers that
    // check enum switches can point out a newly added problem that has no text.
    return {};
}

// Three decimals would show 0.0004 as 0.000, so smaller values are given as a bound; 0.001 itself
// still prints as "p = 0.001".
std::string pValueText(double p) {
    return p < 0.001 ? std::string("p < 0.001") : formatText("p = %.3f", p);
}

std::string verdictText(const MethodSummary& method, double expectedMatches) {
    const std::string name(backtestMethodName(method.method));
    if (!method.pValueAdjusted)
        return {};
    const double adjusted = *method.pValueAdjusted;
    const std::string pText = pValueText(adjusted);
    // The unrounded value decides: 0.0496 prints as "p = 0.050" yet goes on to the sentence about
    // an unlikely difference.
    if (adjusted >= kSignificance)
        return formatText(
            "%s: 1 口あたりの平均一致数 %.3f と、ランダムに買ったときの期待値 %.3f との差は偶然の範囲です "
            "(補正後 %s)。当たりやすいとも当たりにくいとも言えません。",
            name.c_str(), method.meanMatches, expectedMatches, pText.c_str());
    // Gives only the direction, since the test is two-sided. The format supplies the closing く, so
    // the stems 多 and 少な become 多く and 少なく.
    const bool more = method.meanMatches > expectedMatches;
    return formatText("%s: 1 口あたりの平均一致数 %.3f は期待値 %.3f より%sく、偶然だけでは起きにくい差です "
                      "(補正後 %s)。ただし方法や範囲を多く試すほど、この程度の差は偶然でも出ます。",
                      name.c_str(), method.meanMatches, expectedMatches, more ? "多" : "少な", pText.c_str());
}

std::string statisticsNotice(size_t testedMethods) {
    // The interval notice contains a bare percent sign, so it has to go in as an argument and not
    // be pasted into the format. Its temporary string lives until the whole call has finished,
    // which keeps the c_str pointer valid.
    return formatText("区間と p 値は抽せん 1 回を単位にしています。同じ回の口は同じ抽せんに当たり、数字を共有するので、"
                      "1 口ずつは独立ではないためです (区間は、各回の口に各数字がいくつ入っているかから、抽せんが一様な"
                      "ときの一致数合計の分散を正確に計算した正規近似、p 値はその合計の正確な分布をたたみ込んで求めた"
                      "もの)。p 値はランダムに買ったときの期待値 36/43 と比べた両側検定で、表示した %d 方法をまとめて "
                      "Holm 法で補正しています。%sランダムな口は目安として並べたもので、検定には使いません。%s",
                      static_cast<int>(testedMethods), std::string(unadjustedIntervalNotice()).c_str(), kSeedRerun);
}

std::string_view unadjustedIntervalNotice() {
    return "表とグラフの 95% 区間は方法ごとに補正せずに求めたもので、判定は Holm 法で補正した p 値によるため、"
           "区間が 36/43 にかからなくても「偶然の範囲」と判定されることがあります。";
}

std::string returnBandText(const ReturnBand& band) {
    // The band holds fractions of the money paid, so 0.463 is shown as 46.3%.
    return formatText(
        "ランダムに同じ口数を買ったときの回収率は期待値 %.1f%%、中央値 %.1f%%、95%% の範囲 %.1f%%〜%.1f%%",
        band.expected * 100.0, band.median * 100.0, band.low * 100.0, band.high * 100.0);
}

std::string_view returnBandNotice() {
    return "ランダムな口は 1 口ずつ独立に当たるので、中央値と範囲は、各口の当せん金の分布をたたみ込んだ正確な分布"
           "から求めています (公表された当せん金のとおりで、丸めていません)。期待値はまれな 1等・2等の大きな当せん金"
           "に引き上げられていて、ふつうの結果は中央値の近くです。";
}

std::string_view prizeNotice() {
    return "当せん金は、その回に公表された当せん者 1 "
           "口あたりの金額で数えています。実際にその口を買っていれば当せん者が "
           "1 口増え、その金額を分け合うので、特に 1等・2等では表示より少なくなります。その回にその等級の当せん者が"
           "いなかった当たりは金額が公表されていないため、等級の当たりには数えますが当せん金には入れず、"
           "「うち金額不明」にも数えます。";
}

std::vector<std::string> backtestNotes(const BacktestResult& result) {
    std::vector<std::string> lines;
    // The random control carries no adjusted p-value and so adds no verdict line.
    for (const MethodSummary& m : result.methods)
        if (m.pValueAdjusted)
            lines.push_back(verdictText(m, result.odds.meanMatches));
    // What the verdicts rest on, said once for all of them, before the figures of random play.
    lines.push_back(statisticsNotice(result.methods.empty() ? 0 : result.methods.size() - 1));
    lines.push_back(returnBandText(result.randomReturn) + "。" + std::string(returnBandNotice()));
    // Tiers are indexed from 0 here. Rounding to whole numbers suits the long odds, such as
    // 6,096,454 / 6 becoming 1,016,076, while the fifth tier is printed with one decimal because
    // 38.8 would visibly change as 39.
    const auto oneIn = [&](size_t tier) { return formatGrouped(std::llround(result.odds.oneInN[tier])); };
    lines.push_back(
        formatText("ランダムに買ったときの期待値は 1 口あたり %.3f 個の一致 (36/43)、当せん確率は 1等 1/%s、"
                   "2等 1/%s、3等 1/%s、4等 1/%s、5等 約 1/%.1f です。",
                   result.odds.meanMatches, oneIn(0).c_str(), oneIn(1).c_str(), oneIn(2).c_str(), oneIn(3).c_str(),
                   result.odds.oneInN[4]));
    lines.push_back(std::string(prizeNotice()));
    return lines;
}

std::string backtestWeightsText(const BacktestRequest& request) {
    const TheoryWeights& w = request.theoryWeights;
    const StatWeights& s = request.statWeights;
    // A pair window of 0 or less is worded as the whole period.
    const std::string pairWindow = s.pairWindow > 0 ? formatText("直近 %d 回", s.pairWindow) : std::string("全期間");
    return formatText("パラメーターで予想: ホット&コールド %d / 奇偶 %d / 大小 %d / 合計 %d / 末尾 %d (直近 %d 回)。"
                      "おまかせ予想は直近 %d 回分から毎回決め直します。統計予想: 出遅れ %d / 相性 %d / 空白ゾーン %d "
                      "(相性の集計 %s)。",
                      w.hotCold, w.oddEven, w.highLow, w.sum, w.tail, w.hotWindow, kAutoWeightsTestedDraws, s.gapWeight,
                      s.pairWeight, s.zoneWeight, pairWindow.c_str());
}

std::string valuationModeName(std::string_view code) {
    const std::optional<PredictionKind> kind = predictionKindOfCode(code);
    // Both an unrecognised code and the code of PredictionKind::Value fall through to the text
    // that quotes the code.
    if (kind && kind != PredictionKind::Value)
        return std::string(modeDisplayName(code));
    return formatText("不明な種類 (%s)", std::string(code).c_str());
}

std::string_view independenceNotice() {
    return "抽せんは毎回独立していて、どの予想方法も当せんの確率を変えられません。"
           "ここの数字は、各方法が過去の抽せんでどうだったかを示すだけで、これからの当たりやすさを示すものではありませ"
           "ん。";
}

std::vector<std::string> tallyColumnTexts() {
    std::vector<std::string> titles{"口数", "購入額", "当せん金", "回収率"};
    for (int t = 1; t <= kPrizeTiers; ++t)
        titles.push_back(formatText("%d等", t));
    titles.push_back("うち金額不明");
    return titles;
}

// Cells must follow tallyColumnTexts: four general columns, one per tier, then the unknown
// amounts. returnRate gives 0 for an empty tally, so the dash is what separates "no tickets" from
// "nothing won": 5 tickets cost 1,000円, and with no win they show 0.0%.
std::vector<std::string> tallyCellTexts(const PrizeTally& tally) {
    std::vector<std::string> cells{formatGrouped(tally.tickets), formatGrouped(tally.cost()) + "円",
                                   formatGrouped(tally.won) + "円",
                                   tally.tickets > 0 ? formatText("%.1f%%", tally.returnRate() * 100.0) : "-"};
    for (int64_t hits : tally.tierHits)
        cells.push_back(formatGrouped(hits));
    cells.push_back(formatGrouped(tally.unknownAmountHits));
    return cells;
}

std::string matchIntervalText(const MethodSummary& method) {
    return formatText("%.3f (%.3f〜%.3f)", method.meanMatches, method.ciLow, method.ciHigh);
}

std::string tierOddsText(const RandomPlayOdds& odds) {
    // Rounds the same way as the odds sentence in backtestNotes; change both together or the two
    // displays will disagree.
    const auto oneIn = [&](size_t tier) { return formatGrouped(std::llround(odds.oneInN[tier])); };
    return formatText("1等 1/%s、2等 1/%s、3等 1/%s、4等 1/%s、5等 約 1/%.1f", oneIn(0).c_str(), oneIn(1).c_str(),
                      oneIn(2).c_str(), oneIn(3).c_str(), odds.oneInN[4]);
}

} // namespace sorabito
