#include "evidence/BacktestText.h"

#include "data/Format.h"

#include <cmath>

#include <array>
#include <cstdio>

namespace sorabito {

namespace {

constexpr double kSignificance = 0.05;

struct MethodText {
    BacktestMethod method;
    std::string_view code;
    std::string_view name;
};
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
    return {};
}

std::string pValueText(double p) {
    return p < 0.001 ? std::string("p < 0.001") : formatText("p = %.3f", p);
}

std::string verdictText(const MethodSummary& method, const MethodSummary& control) {
    const std::string name(backtestMethodName(method.method));
    const double p = method.pValueVsRandom.value_or(1.0);
    const std::string pText = pValueText(p);
    if (p >= kSignificance)
        return formatText("%s: ランダムに選んだ番号との差は偶然の範囲です (%s)。ほかより当たりやすいとは言えません。",
                          name.c_str(), pText.c_str());
    const bool more = method.meanMatches > control.meanMatches;
    return formatText("%s: 一致数はランダムより%sく、偶然だけでは起きにくい差です (%s)。"
                      "ただし方法や範囲を多く試すほど、この程度の差は偶然でも出ます。",
                      name.c_str(), more ? "多" : "少な", pText.c_str());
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
    titles.push_back("金額不明");
    return titles;
}

std::vector<std::string> tallyCellTexts(const PrizeTally& tally) {
    std::vector<std::string> cells{formatGrouped(tally.tickets), formatGrouped(tally.cost()) + "円",
                                   formatGrouped(tally.won) + "円", formatText("%.1f%%", tally.returnRate() * 100.0)};
    for (int64_t hits : tally.tierHits)
        cells.push_back(formatGrouped(hits));
    cells.push_back(formatGrouped(tally.unknownAmountHits));
    return cells;
}

std::string matchIntervalText(const MethodSummary& method) {
    return formatText("%.3f (%.3f〜%.3f)", method.meanMatches, method.ciLow, method.ciHigh);
}

std::string tierOddsText(const RandomPlayOdds& odds) {
    const auto oneIn = [&](size_t tier) { return formatGrouped(std::llround(odds.oneInN[tier])); };
    return formatText("1等 1/%s、2等 1/%s、3等 1/%s、4等 1/%s、5等 約 1/%.1f", oneIn(0).c_str(), oneIn(1).c_str(),
                      oneIn(2).c_str(), oneIn(3).c_str(), odds.oneInN[4]);
}

} // namespace sorabito
