#pragma once

#include "data/DrawRecord.h"
#include "evidence/Backtest.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

// Texts of the back-test shared by the window and the command-line tool (UTF-8).

// "param", "auto", "stat", "random": the command-line names.
std::string_view backtestMethodCode(BacktestMethod method);
std::optional<BacktestMethod> backtestMethodFromCode(std::string_view code);
// "パラメーターで予想", "おまかせ予想", "統計予想", "ランダム (比較用)".
std::string_view backtestMethodName(BacktestMethod method);

// Why a back-test could not run, for a message box or standard error.
std::string backtestProblemText(BacktestProblem problem, const DrawTable& table);

// "p = 0.123" or "p < 0.001".
std::string pValueText(double p);

// A plain sentence on one method against the random control.
std::string verdictText(const MethodSummary& method, const MethodSummary& control);

// What the figures mean and what they do not.
std::string_view independenceNotice();

// The columns of a prize tally: "口数", "購入額", "当せん金", "回収率", "1等" … "5等", "金額不明".
std::vector<std::string> tallyColumnTexts();
// One tally under those columns: counts grouped by three digits, amounts in yen, the return rate in percent.
std::vector<std::string> tallyCellTexts(const PrizeTally& tally);

// "0.851 (0.812〜0.890)": the mean main matches of a method with its 95% interval.
std::string matchIntervalText(const MethodSummary& method);

// "1等 1/6,096,454、2等 1/1,016,076、…、5等 約 1/38.8": the odds of one random ticket per tier.
std::string tierOddsText(const RandomPlayOdds& odds);

} // namespace sorabito
