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

// A plain sentence on one method, read from its Holm-adjusted p-value against the expectation of any ticket;
// empty for the random control. What holds for every verdict is said once, in statisticsNotice.
std::string verdictText(const MethodSummary& method, double expectedMatches);

// The unit of the interval and the p-values, the test and its adjustment over `testedMethods` methods, and that
// a run with another seed on the same draws is no new evidence.
std::string statisticsNotice(size_t testedMethods);

// That the 95 % intervals are each method's own while the verdicts use the Holm-adjusted p-values (one sentence,
// part of statisticsNotice).
std::string_view unadjustedIntervalNotice();

// "ランダムに同じ口数を買ったときの回収率は期待値 46.3%、中央値 18.7%、95% の範囲 …〜…".
std::string returnBandText(const ReturnBand& band);
// How the band is counted (exactly, the ticket as the unit) and why the mean sits above the typical play.
std::string_view returnBandNotice();

// How a won prize is credited, and the hits of a tier without winners ("うち金額不明").
std::string_view prizeNotice();

// "パラメーター・おまかせ: ホット&コールド 50 / 奇偶 50 / 大小 50 / 合計 50 / 末尾 50 (直近 10 回)  統計予想: 出遅れ
// 50 / 相性 50 / 空白ゾーン 50 (相性の集計 300 回)": what a run replays the methods with (おまかせ chooses its own
// five weights each round).
std::string backtestWeightsText(const BacktestRequest& request);

// The name of a recorded mode code; a code this program does not know is named as such, with the code.
std::string valuationModeName(std::string_view code);

// The sentences that go with a result: each method's verdict, the unit and test of the figures, random play's
// return band and odds, and how prizes are credited.
std::vector<std::string> backtestNotes(const BacktestResult& result);

// What the figures mean and what they do not.
std::string_view independenceNotice();

// The columns of a prize tally: "口数", "購入額", "当せん金", "回収率", "1等" … "5等", "うち金額不明" (the hits of
// the tier columns whose tier had no winners that round, so no published amount: counted in their tier, not in yen).
std::vector<std::string> tallyColumnTexts();
// One tally under those columns: counts grouped by three digits, amounts in yen, the return rate in percent
// ("-" without tickets).
std::vector<std::string> tallyCellTexts(const PrizeTally& tally);

// "0.851 (0.812〜0.890)": the mean main matches of a method with its 95% interval.
std::string matchIntervalText(const MethodSummary& method);

// "1等 1/6,096,454、2等 1/1,016,076、…、5等 約 1/38.8": the odds of one random ticket per tier.
std::string tierOddsText(const RandomPlayOdds& odds);

} // namespace sorabito
