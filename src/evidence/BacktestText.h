#pragma once

#include "data/DrawRecord.h"
#include "evidence/Backtest.h"

#include <optional>
#include <string>
#include <string_view>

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

} // namespace sorabito
