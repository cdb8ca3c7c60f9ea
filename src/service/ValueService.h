#pragma once

#include "data/DrawRecord.h"
#include "payout/PayoutTypes.h"
#include "payout/WalkForward.h"
#include "service/PredictionService.h"
#include "service/ReportTable.h"
#include "theory/PredictionBatch.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorabito {

struct PayoutBasis;

// What both front ends show of the expected payout: the 期待値 page's figures, one ticket valued, a value run's
// tickets valued and the popularity model with its check, as plain values and texts (UTF-8).

// Too few rounds with prizes to fit the popularity model: the one refusal of the page and the command line.
std::string_view popularityRefusal();
// What every screen that shows an expected payout says with it.
std::string_view payoutCaution();
// What the mark of a ticket rated by extrapolation means; said wherever such a ticket is valued.
std::string_view outsideSupportNote();

// The 期待値 page's texts: before there is a table, while the model is fitted, the caution with how the run
// picks its tickets, and the columns of its best tickets.
std::string_view valueNoDataText();
std::string_view valueFittingText();
std::string valuePageNote();
std::vector<std::string> valueBestColumns();
// The check of the model on rounds it never saw, or that it is still being worked out (null).
std::string valueValidationText(const PopularityValidation* validation);
// One sentence with the validation figures of 4等 and 5等 and their intervals beside the yardstick's, naming the
// rounds and what is measured, and whether 1等/2等 can be told from uniform play.
std::string validationSentence(const PopularityValidation& validation);
// The same check as a player reads it (the 期待値 page): what was fitted on which rounds, which rounds it was
// tried on, and how much of the round-to-round difference it told.
std::string plainValidationSentence(const PopularityValidation& validation);

// Why the average ticket's return rate (percent) stands above the share of sales paid out as prizes, said only
// when it does (the carry-over added to this round's 1等 pool lifts it).
std::string carryLiftText(double ratePercent, double fundShare);

// The best tickets the page lists: as many as the value run's smallest list entry.
inline constexpr int32_t kValueBestShown = 5;

// The next round's valuation, readied from the fitted model and the table (cheap; reads the table, so on the
// thread that owns it). Null when the model could not be fitted.
class ValueOutlook;
std::shared_ptr<const ValueOutlook> nextRoundOutlook(const PayoutBasis& basis, const DrawTable& table);

// The page's figures for that round: the summary line (the average ticket's expected payout and return, the
// expected sales and carry-over, and with a carry-over the average's and the best tickets' return without it),
// the best tickets as rows under valueBestColumns, the line under them saying how much of their gain over the
// average ticket comes from 3等〜5等 and from 1等・2等, and each number's popularity (index 1..maxNumber).
// Searches every combination once: run it on a worker. The walk's best combinations are kept in
// `pool`: the page's command is answered from them.
class ValuePool;
struct ValueOverview {
    int32_t round = 0;
    std::string summary;
    std::vector<std::vector<std::string>> best;
    std::string gainSplit; // empty when the best tickets pay no more than the average
    std::vector<double> numberPopularity;
    std::shared_ptr<const ValuePool> pool;
};
ValueOverview valueOverview(const ValueOutlook& outlook);

// Whether a value run of this request is answered from the pool without a walk (its round, lists, count and the
// sets shown before); true as well when the lists cannot be read, for the run to say why.
bool valuePoolAnswers(const ValuePool& pool, const PredictionRequest& request);
// A pool that answers the request: walks honouring its lists, wider until one answers. Run it on a worker.
std::shared_ptr<const ValuePool> widenedValuePool(const ValuePool& pool, const PredictionRequest& request);

// One ticket valued for a round (0: the round after the newest) from the draws before it; none when the model
// cannot be fitted (popularityRefusal).
struct TicketValuation {
    int32_t round = 0;
    TicketValue value;
    double averagePayout = 0.0; // of a ticket chosen at random
    double expectedSales = 0.0;
    int64_t carryOver = 0;
    // The same round with no carry-over (and the sales expected at none); the figures above when it has none.
    double payoutWithoutCarry = 0.0;
    double averageWithoutCarry = 0.0;
    PayoutGain gain;       // over the random ticket, by where it comes from
    std::string carryText; // the carry-over the figures assume, and with one what they would be without it
    std::string gainText;
};
// cacheFolder: where the fitted model is kept between runs (ModelCache.h); empty: fitted here.
std::optional<TicketValuation> valueOneTicket(const DrawTable& table, int32_t targetRound, const Pick& numbers,
                                              const std::filesystem::path& cacheFolder = {});

// The tickets of a run valued for its round, in order, with the random ticket's average, the run's heading and
// the name of its mode.
struct BatchValuation {
    std::vector<TicketValue> values;
    double averagePayout = 0.0;
    std::string heading;
    std::string modeName;
    int64_t carryOver = 0;
    // Each ticket's and the random ticket's expected payout with no carry-over; the figures above when none.
    std::vector<double> payoutWithoutCarry;
    double averageWithoutCarry = 0.0;
    std::vector<PayoutGain> gains; // each ticket's over the random ticket
    std::string carryText;
};
BatchValuation valueBatch(const DrawTable& table, const PredictionBatch& batch);

// "人気 ×0.6  期待払戻 86円": a valued ticket as the result lines say it.
std::string ticketValueLine(const TicketValue& value);

// "1億3,140万円": a carry-over as the return texts name it, to the nearest 万円.
std::string carryOverAmount(int64_t carryOver);

// "平均との差 +30円 (3等〜5等 +11円、1等・2等 +19円)": a ticket's gain over the random ticket by where it comes from.
std::string gainText(const PayoutGain& gain);
// What the 1等・2等 part of a gain rests on, said once under the tickets.
std::string_view wholeTicketGainNote();

// The result window's note on a run's valued tickets: the carry-over their expected payouts assume, and with one
// what they would be without it. Empty when the tickets were not valued.
std::string carryOverNote(const RoundValues& values);

// The popularity model fitted on the whole table, its features and its check on held-out rounds; none when it
// cannot be fitted (popularityRefusal).
struct PopularityReport {
    int32_t fittedThrough = 0;
    int32_t roundsFitted = 0;
    double machineShare = 0.0;
    std::vector<PopularityFeature> features;
    PopularityValidation validation;
    std::string validationSentence;
    // The check in full: a row per predictor or block and tier, the 1等/2等 line and what each figure measures.
    ReportTable validationTable;
    std::string wholeTicketSentence;
    std::string measureNote;
    // The whole-ticket patterns: a row each (the pattern, the fitted rounds whose six had it, the popularity it
    // gives a ticket, where that comes from) and what the table means.
    struct Pattern {
        std::string name;
        int32_t rounds = 0;
        double popularity = 1.0; // of a ticket otherwise average
        bool fitted = false;     // from the 1等 winners; else held at the prior
        std::string source;
    };
    std::vector<Pattern> patterns;
    ReportTable patternTable;
    std::string patternNote;
};
std::optional<PopularityReport> popularityReport(const DrawTable& table);

// The check run forward: every round from a given one on predicted by the model fitted on the rounds before it
// alone, beside the yardstick refitted the same way, with the same figures, table, 1等/2等 line and note as the
// single split. The rounds it may start from; none when the model cannot be fitted (popularityRefusal).
std::optional<WalkForwardSpan> walkForwardRounds(const DrawTable& table);
struct WalkForwardReport {
    WalkForwardValidation walk;
    std::string sentence;
    ReportTable table;
    std::string wholeTicketSentence;
    std::string measureNote;
};
// Fits the model once a round (a fraction of a second each): run it on a worker, or show progress. threads 0 =
// the machine's cores; the figures do not depend on it.
WalkForwardReport walkForwardReport(const DrawTable& table, int32_t fromRound, int threads = 0,
                                    const WalkForwardProgress& progress = {});
// "人気のモデルを学習し直しています… 120 / 285 回": the walk's progress line.
std::string walkForwardProgressText(int done, int total);

} // namespace sorabito
