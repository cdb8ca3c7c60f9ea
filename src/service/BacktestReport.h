#pragma once

#include "data/DrawRecord.h"
#include "evidence/BacktestTypes.h"
#include "evidence/HistoryValuation.h"
#include "history/HistoryEntry.h"
#include "payout/BacktestPayout.h"
#include "service/ReportTable.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

// The back-test as both front ends show it: the run, its table of methods, its sentences, and the recorded
// predictions valued with the real payouts, as plain rows and texts (UTF-8).

// Replays the methods (see runBacktest); from the window's worker thread with its stop token, or the command
// line's thread.
BacktestResult runMethodBacktest(const DrawTable& table, const BacktestRequest& request,
                                 const BacktestProgress& progress = {}, std::stop_token stop = {});
// Why a back-test could not run, for a message box or standard error.
std::string backtestRefusal(BacktestProblem problem, const DrawTable& table);

// The method a command-line name ("param", "auto", "stat", "random") stands for.
std::optional<BacktestMethod> backtestMethodNamed(std::string_view code);
// Every ticket of a run as CSV, so that anyone can recount its figures (see backtestTicketsCsv).
std::string backtestTicketsText(const BacktestResult& result);

// The table of methods, the popularity model's mean expected payout with its interval as its last column.
enum class ReportView { Window, CommandLine };
// Titles of two words the window sets on two lines; the tally's columns hold one figure each (right-aligned).
std::vector<ListColumn> backtestMethodColumns(ReportView view);

// What a run shows once it is done. `methods` holds one row per method of the result, in its order, under
// backtestMethodColumns(view); `verdicts` the sentence on each method ("" for the random control).
struct BacktestReport {
    std::string heading; // the rounds, tickets and seed of the run
    ReportTable methods;
    std::vector<std::string> methodCodes; // "param", "auto", "stat", "random"
    std::vector<std::string> methodNames; // "パラメーターで予想" …
    std::vector<std::string> verdicts;
    std::vector<std::string> notes; // the verdicts, then what the figures rest on, random play's figures
    // The window splits the notes: what to read at once beside the table (the verdicts, that the intervals are
    // unadjusted, random play's return, how to read the payout column) and what the figures rest on, in a tab of
    // its own.
    std::vector<std::string> verdictLines;
    std::vector<std::string> explanationLines;
    std::string statisticsNotice;
    // Each method's tickets valued with the popularity model (empty without one), and what that column means.
    std::vector<MethodPayout> payouts;
    std::string payoutNotice;
    // The charts' lines of random play: its expected return, the median and the 95 % band of its return over the
    // whole run, its expected matches.
    std::string randomReturnLabel;
    std::string randomMedianLabel;
    std::string randomBandLabel;
    std::string randomMatchesLabel;
};
// The report values every method's tickets with the popularity model ("-" without one), whose fit is kept in
// the user's cache folder: the first run on new draws takes a moment, so the window shows its wait cursor.
BacktestReport backtestReport(const BacktestResult& result, const DrawTable& table, ReportView view);

// A seed of its own for a run that names none.
uint32_t freshBacktestSeed();

// "使う重視度: …" while a run works, "使った重視度: …" once it is done: the weights the methods replay with.
std::string backtestWeightsLine(const BacktestRequest& request, bool done);
// The window's status while a run works, while it stops, and once it stopped.
std::string backtestRunningText(uint32_t seed);
std::string_view backtestCancellingText();
std::string_view backtestCancelledText();
// The window's seed box holds neither nothing nor a decimal 0..4294967295.
std::string_view backtestSeedRefusal();

// What the figures mean and what they do not; how a won prize is credited.
std::string_view backtestIndependenceNotice();
std::string_view backtestPrizeNotice();

// The rule that keeps hindsight out: what counts as recorded before the draw (18:00:00 Japan time on the draw day)
// and how the stored local times are read.
std::string_view recordedPredictionsRule();

// The recorded predictions valued with their rounds' real payouts: a row per mode, the total, the ones recorded
// after the draw and the ones whose time cannot be read; the note says how prizes are credited and what was left
// out.
// The recorded predictions valued (see valueHistory), for the command line's JSON.
HistoryValuation valueRecordedPredictions(const HistoryList& history, const DrawTable& table);
// Where one recorded ticket falls against its round's close of sales; none while its round is not drawn.
std::optional<RecordTiming> recordedTiming(const HistoryEntry& entry, const DrawTable& table);
// " (抽せん後に記録)", " (記録時刻を読めない)", or nothing for a ticket recorded in time or not yet drawn.
std::string_view recordedTimingMark(std::optional<RecordTiming> timing);

std::vector<ListColumn> recordedPredictionColumns();
struct RecordedReport {
    ReportTable table;
    std::string note;
};
RecordedReport recordedPredictionsReport(const HistoryList& history, const DrawTable& table);

} // namespace sorabito
