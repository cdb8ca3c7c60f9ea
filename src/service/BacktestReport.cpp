/*
 * Turns back-test results and recorded predictions into the table rows and Japanese sentences that
 * the window and the command line show. Running, tallying and valuing are left to the evidence and
 * payout code, which several functions here simply call through to. backtestReport does most of
 * the work: it fits or fetches the popularity model, builds one row per method, and then sorts the
 * sentences into those shown beside the table and those that explain it. recordedPredictionsReport
 * does the like for the user's own history. Nothing is kept between calls except the model's fit
 * in the cache folder.
 */
#include "service/BacktestReport.h"

#include "data/Format.h"
#include "evidence/Backtest.h"
#include "evidence/BacktestCsv.h"
#include "evidence/BacktestText.h"
#include "evidence/HistoryValuation.h"
#include "payout/BacktestPayout.h"
#include "service/ModelCache.h"
#include "theory/RunSeed.h"

#include <algorithm>

namespace sorabito {

namespace {

// The cells must keep the order of backtestMethodColumns: name, tally, then the four statistics.
// The last column, the payout, is missing here and is appended by backtestReport.
std::vector<std::string> methodCells(const MethodSummary& m) {
    std::vector<std::string> row{std::string(backtestMethodName(m.method))};
    for (std::string& cell : tallyCellTexts(m.tally))
        row.push_back(std::move(cell));
    // The bounds are fractions: 0.25 is shown as 25.0%.
    row.push_back(formatText("%.1f%%〜%.1f%%", m.luck.low * 100.0, m.luck.high * 100.0));
    row.push_back(matchIntervalText(m));
    // A method without a p-value gets "-", so the row keeps its full number of cells.
    row.push_back(m.pValue ? pValueText(*m.pValue) : "-");
    row.push_back(m.pValueAdjusted ? pValueText(*m.pValueAdjusted) : "-");
    return row;
}

// "88.3円 (85.1〜91.5)": the mean expected payout per ticket and its 95 % interval over rounds.
std::string payoutCellText(const MethodPayout& payout) {
    return formatText("%.1f円 (%.1f〜%.1f)", payout.mean, payout.low, payout.high);
}

std::string_view payoutNotice() {
    return "期待払戻 (人気モデル) は、各方法の口を、検証した回より前の回だけで学習した人気のモデルで見積もった、"
           "200 円の口 1 口あたりの期待払戻の平均です。当せんの確率はどの口も同じで、違うのは当たったときに"
           "同じ数字を買った人と分け合うかどうかだけです。かっこ内は抽せん 1 回を単位にした 95% 区間 (回ごとの"
           "平均のばらつきから) で、区間が重なる方法の差は本当の差とは言えません。";
}

constexpr const char* kPayoutShortNotice =
    "期待払戻 (人気モデル) は 200 円の口 1 口あたりの見込みで、かっこ内の 95% 区間 (抽せん 1 回が単位) が重なる差は"
    "本当の差とは言えません (くわしくは「数字の読み方」)。";

constexpr const char* kNoPayoutNotice =
    "期待払戻 (人気モデル) は、検証した回より前に当せん口数と金額のある回が足りず、人気のモデルを学習できない"
    "ため「-」です。";

std::vector<std::string> tallyRow(std::string name, const PrizeTally& tally) {
    std::vector<std::string> row{std::move(name)};
    for (std::string& cell : tallyCellTexts(tally))
        row.push_back(std::move(cell));
    return row;
}

} // namespace

BacktestResult runMethodBacktest(const DrawTable& table, const BacktestRequest& request,
                                 const BacktestProgress& progress, std::stop_token stop) {
    return runBacktest(table, request, progress, std::move(stop));
}

std::string backtestRefusal(BacktestProblem problem, const DrawTable& table) {
    return backtestProblemText(problem, table);
}

std::optional<BacktestMethod> backtestMethodNamed(std::string_view code) {
    return backtestMethodFromCode(code);
}

std::string backtestTicketsText(const BacktestResult& result) {
    return backtestTicketsCsv(result);
}

// Only the first title depends on the view. A column added here needs its cell at the same place
// in methodCells or, for the end of the row, in backtestReport.
std::vector<ListColumn> backtestMethodColumns(ReportView view) {
    std::vector<ListColumn> columns{{view == ReportView::Window ? "予想方法" : "方法", CellAlign::Left}};
    for (std::string& title : tallyColumnTexts())
        columns.push_back({std::move(title), CellAlign::Right});
    for (const char* title : {"ランダムなら (95%)", "平均一致数 (95%区間)", "p値", "補正後 p値"})
        columns.push_back({title, CellAlign::Left});
    columns.push_back({"期待払戻 (人気モデル)", CellAlign::Left});
    return columns;
}

BacktestReport backtestReport(const BacktestResult& result, const DrawTable& table, ReportView view) {
    BacktestReport report;
    const int rounds = static_cast<int>(result.testedRounds.size());
    report.heading =
        view == ReportView::Window
            ? formatText("第 %d 回〜第 %d 回の %d 回分を、各回より前のデータだけで予想しました "
                         "(各方法 1 回 %d 口、乱数の種 %u)。",
                         result.fromRound, result.toRound, rounds, result.ticketsPerRound, result.seed)
            : formatText(
                  "第 %d 回〜第 %d 回の %d 回分を、各回の前までのデータだけで予想して検証 (各 %d 口、乱数の種 %u)",
                  result.fromRound, result.toRound, rounds, result.ticketsPerRound, result.seed);
    report.methods.columns = backtestMethodColumns(view);
    // The one figure in which methods may really differ: what their tickets would be paid if they won. The fit
    // on the rounds before the test is kept in the user's cache, as the command-line tool's value keeps its own.
    std::optional<std::vector<MethodPayout>> payouts;
    // Without a tested round there is no front() to take and nothing to value; payouts then stays
    // empty, as it does when backtestPayouts returns none.
    if (!result.testedRounds.empty()) {
        // A folder of its own: the cache keeps one fit a folder, and the value page's fit reads further.
        const std::filesystem::path folder = userCacheFolder();
        // The fit ends at the round before the first tested one, so a test starting at round 101
        // learns from rounds up to 100 and sees none of the results it is judged by. An empty
        // cache folder is passed on as it is, because appending "backtest" to it would name a
        // folder relative to the working directory.
        const PopularityModel fitted = cachedPopularityModel(table, result.testedRounds.front() - 1,
                                                             folder.empty() ? folder : folder / "backtest");
        payouts = backtestPayouts(table, result, &fitted);
    }
    report.payouts = payouts.value_or(std::vector<MethodPayout>{});
    // Each round appends one element to the rows, codes, names and verdicts, so one index means
    // the same method in all of them. A method without an adjusted p-value therefore gets an empty
    // verdict instead of being skipped. The payouts are read by that index too and must follow the
    // result's order.
    for (size_t i = 0; i < result.methods.size(); ++i) {
        const MethodSummary& m = result.methods[i];
        report.methods.rows.push_back(methodCells(m));
        report.methods.rows.back().push_back(payouts ? payoutCellText((*payouts)[i]) : std::string("-"));
        report.methodCodes.emplace_back(backtestMethodCode(m.method));
        report.methodNames.emplace_back(backtestMethodName(m.method));
        report.verdicts.push_back(m.pValueAdjusted ? verdictText(m, result.odds.meanMatches) : std::string());
    }
    report.notes = backtestNotes(result);
    report.payoutNotice = payouts ? std::string(payoutNotice()) : std::string(kNoPayoutNotice);
    // Appended last, so the payout notice also closes explanationLines, which is cut from the
    // notes below.
    report.notes.push_back(report.payoutNotice);
    for (const std::string& verdict : report.verdicts)
        if (!verdict.empty())
            report.verdictLines.push_back(verdict);
    // From here exactly three general lines follow the verdicts. The count of verdicts below
    // subtracts that 3, so the two must change together.
    report.verdictLines.push_back(std::string(unadjustedIntervalNotice()));
    report.verdictLines.push_back(returnBandText(result.randomReturn) + "。");
    report.verdictLines.push_back(payouts ? std::string(kPayoutShortNotice) : std::string(kNoPayoutNotice));
    // The notes open with the verdicts (one a tested method); what follows is what the figures rest on.
    const size_t verdictCount = report.verdictLines.size() - 3;
    // Relies on backtestNotes opening with the same verdicts. With three of them, verdictLines
    // holds 6 lines, 6 - 3 = 3, and the explanation starts at notes[3].
    report.explanationLines.assign(report.notes.begin() + static_cast<std::ptrdiff_t>(verdictCount),
                                   report.notes.end());
    // One method fewer than the result holds, so four give 3. The check for an empty list keeps
    // the unsigned size from wrapping round to a huge number.
    report.statisticsNotice = statisticsNotice(result.methods.empty() ? 0 : result.methods.size() - 1);
    report.randomReturnLabel = formatText("ランダムの期待値 %.1f%%", 100.0 * result.randomReturn.expected);
    report.randomMedianLabel = formatText("ランダムの中央値 %.1f%%", 100.0 * result.randomReturn.median);
    report.randomBandLabel = "ランダムの 95% 範囲";
    // The fraction 36/43 is fixed text, about 0.837; only the decimal comes from the result's
    // odds.
    report.randomMatchesLabel = formatText("ランダムに買ったときの期待値 %.3f (36/43)", result.odds.meanMatches);
    return report;
}

uint32_t freshBacktestSeed() {
    return freshRunSeed();
}

std::string backtestWeightsLine(const BacktestRequest& request, bool done) {
    return (done ? "使った重視度: " : "使う重視度: ") + backtestWeightsText(request);
}

std::string backtestRunningText(uint32_t seed) {
    return formatText("検証しています (乱数の種 %u)…", seed);
}

std::string_view backtestCancellingText() {
    return "中止しています…";
}

std::string_view backtestCancelledText() {
    return "中止しました。この検証の結果はありません。";
}

std::string_view backtestSeedRefusal() {
    return "乱数の種は 0〜4294967295 の整数で入力してください。";
}

std::string_view backtestIndependenceNotice() {
    return independenceNotice();
}

std::string_view backtestPrizeNotice() {
    return prizeNotice();
}

std::string_view recordedPredictionsRule() {
    return "記録した予想のうち、その回の販売の締め切り (抽せん日の 18 時 00 分、日本時間) より前に記録したものを、"
           "その回に公表された当せん金で数えました (1 口 200 円)。18 時 00 分 00 秒ちょうどとそれより後に記録した"
           "ものは「抽せん後に記録」として別に示し、合計には入れません。記録時刻はこのコンピューターの時計の時刻"
           "として保存されているので、いまのコンピューターのタイムゾーンで日本時間に直して比べます。";
}

HistoryValuation valueRecordedPredictions(const HistoryList& history, const DrawTable& table) {
    return valueHistory(history, table);
}

std::optional<RecordTiming> recordedTiming(const HistoryEntry& entry, const DrawTable& table) {
    // The binary search needs the table in ascending order of rounds. It finds the first round not
    // below the entry's, so with rounds 1, 2 and 4 an entry for 3 lands on 4, and the comparison
    // below turns that into no timing.
    const auto found = std::lower_bound(table.begin(), table.end(), entry.round,
                                        [](const DrawRecord& d, int32_t round) { return d.round < round; });
    if (found == table.end() || found->round != entry.round)
        return std::nullopt;
    return recordTiming(entry.dateTime, found->date);
}

// An empty optional equals neither value, so a ticket whose round is not drawn gets no mark. The
// marks begin with a space, ready to be put straight after other text.
std::string_view recordedTimingMark(std::optional<RecordTiming> timing) {
    if (timing == RecordTiming::AfterClose)
        return " (抽せん後に記録)";
    if (timing == RecordTiming::Unreadable)
        return " (記録時刻を読めない)";
    return {};
}

std::vector<ListColumn> recordedPredictionColumns() {
    std::vector<ListColumn> columns{{"予想の種類", CellAlign::Left}};
    for (std::string& title : tallyColumnTexts())
        columns.push_back({std::move(title), CellAlign::Right});
    return columns;
}

RecordedReport recordedPredictionsReport(const HistoryList& history, const DrawTable& table) {
    const HistoryValuation valuation = valueHistory(history, table);
    RecordedReport report;
    report.table.columns = recordedPredictionColumns();
    for (const ModeValuation& mode : valuation.modes)
        report.table.rows.push_back(tallyRow(valuationModeName(mode.mode), mode.tally));
    report.table.rows.push_back(tallyRow("合計", valuation.total));
    // The rows after the total are not part of it, and they appear only when they hold at least
    // one ticket.
    if (valuation.afterDraw.tickets > 0)
        report.table.rows.push_back(tallyRow("抽せん後に記録", valuation.afterDraw));
    if (valuation.unreadableTime.tickets > 0)
        report.table.rows.push_back(tallyRow("記録時刻を読めない", valuation.unreadableTime));
    report.note = std::string(prizeNotice());
    if (valuation.unreadableTime.tickets > 0)
        report.note += formatText("記録時刻 (またはその回の抽せん日) を読めない予想 %lld 口は、抽せんの前か後か"
                                  "決められないので「記録時刻を読めない」として別に示し、合計には入れません。",
                                  static_cast<long long>(valuation.unreadableTime.tickets));
    // These tickets have no row of their own, so this sentence is the only place where the report
    // mentions them.
    if (valuation.undrawnTickets > 0)
        report.note += formatText("まだ抽せんされていない回などの予想 %lld 口は含みません。",
                                  static_cast<long long>(valuation.undrawnTickets));
    return report;
}

} // namespace sorabito
